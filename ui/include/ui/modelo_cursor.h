#pragma once
// The one Qt model over a zv::Cursor, behind every grid. The model owns its cursor; a screen
// changes the rows through cursor_editable() (or set_cursor) and the grid follows.
// Shows dates dd/MM/yyyy (blank for the empty date), numbers with their column's places
// (amounts with two decimals and thousands separators) right-aligned, texts as they are; columns marked as checks show the
// flag 0/1 as a check box (and take a click when marked editable). Columns marked editable take a
// typed value (a number column a number; a text that is no number leaves the cell as it was), and a
// screen may draw some rows red.
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>

#include "zentavo/cursor.h"

namespace ui {

class ModeloCursor : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloCursor(QObject* padre = nullptr);

    void set_cursor(zv::Cursor c);
    const zv::Cursor& cursor() const { return cursor_; }
    // Changes the rows in place; the views are told once the change is done.
    void modificar(const std::function<void(zv::Cursor&)>& cambio);

    // Headers shown in place of the column names (by position; missing ones show the name).
    void set_encabezados(const QStringList& e);
    // Places shown for a number column, over its cursor column's. A column without places shows
    // whole numbers whole and any other number with two decimals, never rounded to a whole.
    void set_decimales(int columna, int decimales);
    void set_columna_check(int columna, bool editable = false);
    void set_columna_editable(int columna, bool editable = true);
    bool columna_editable(int columna) const { return editables_.contains(columna); }
    // Rows for which `roja` holds are drawn in red.
    void set_fila_roja(std::function<bool(const zv::Cursor&, int)> roja);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

    // The text a cell shows.
    QString texto(int fila, int columna) const;

private:
    zv::Cursor cursor_;
    QStringList encabezados_;
    QHash<int, int> decimales_;
    QSet<int> checks_, checks_editables_, editables_;
    std::function<bool(const zv::Cursor&, int)> roja_;
};

}  // namespace ui
