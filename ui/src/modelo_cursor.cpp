/*
 * Presents a zv::Cursor to Qt views as a table. The model holds the cursor: set_cursor() and
 * modificar() change it as a whole and reset the views, while setData() writes one cell and
 * announces only that one. Decimals, check boxes and editing are kept by column number and survive
 * a new cursor, so they must be set again when the columns differ.
 */
#include "ui/modelo_cursor.h"

#include <QColor>

namespace ui {

ModeloCursor::ModeloCursor(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloCursor::set_cursor(zv::Cursor c) {
    beginResetModel();
    cursor_ = std::move(c);
    endResetModel();
}

void ModeloCursor::modificar(const std::function<void(zv::Cursor&)>& cambio) {
    // The change may add or remove rows, so the whole model is reset; views lose their selection
    // and current cell, and persistent indexes become invalid.
    beginResetModel();
    cambio(cursor_);
    endResetModel();
}

void ModeloCursor::set_encabezados(const QStringList& e) {
    encabezados_ = e;
    // Without columns the last section would be -1; qMax keeps it at 0.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

void ModeloCursor::set_decimales(int columna, int decimales) {
    decimales_.insert(columna, decimales);
    // Without rows there is no valid index to announce.
    if (rowCount() > 0) emit dataChanged(index(0, columna), index(rowCount() - 1, columna));
}

// The box is shown in either case; editable decides whether the user can tick it. A later call
// with false leaves the box visible but fixed.
void ModeloCursor::set_columna_check(int columna, bool editable) {
    checks_.insert(columna);
    if (editable) checks_editables_.insert(columna);
    else checks_editables_.remove(columna);
}

void ModeloCursor::set_columna_editable(int columna, bool editable) {
    if (editable) editables_.insert(columna);
    else editables_.remove(columna);
}

void ModeloCursor::set_fila_roja(std::function<bool(const zv::Cursor&, int)> roja) {
    roja_ = std::move(roja);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

// Zero under a valid parent, because the cells of a table have no children.
int ModeloCursor::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cursor_.num_filas(); }

int ModeloCursor::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : cursor_.num_columnas();
}

QString ModeloCursor::texto(int fila, int columna) const {
    if (columna < 0 || columna >= cursor_.num_columnas()) return QString();
    const zv::Valor& v = cursor_.valor(fila, columna);
    if (v.es_numero()) {
        // Decimals set for the column win over the cursor's own. If that gives none but the value
        // has a fraction, two are shown: with 0 decimals, 12.5 is shown with two and 12 with none.
        int d = decimales_.value(columna, cursor_.columna(columna).decimales);
        if (d <= 0 && !v.numero().fraccion().es_cero()) d = 2;
        return d > 0 ? v.numero().texto_miles(d) : v.mostrar(0);
    }
    return v.mostrar();
}

QVariant ModeloCursor::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= cursor_.num_filas() || i.column() >= cursor_.num_columnas()) return {};
    const bool check = checks_.contains(i.column());
    switch (rol) {
        case Qt::DisplayRole:
            // A check column shows its box only, without the number beside it.
            return check ? QVariant() : QVariant(texto(i.row(), i.column()));
        case Qt::EditRole: {
            // The plain value, without thousands separators, as it is typed.
            const zv::Valor& v = cursor_.valor(i.row(), i.column());
            if (!v.es_numero()) return v.mostrar();
            const int d = decimales_.value(i.column(), cursor_.columna(i.column()).decimales);
            return v.numero().texto(qMax(0, d));
        }
        case Qt::ForegroundRole:
            // Views ask this for each cell they paint, so roja_ should be quick.
            if (roja_ && roja_(cursor_, i.row())) return QColor(Qt::red);
            return {};
        case Qt::CheckStateRole:
            if (!check) return {};
            // Whatever is not zero shows as ticked, so a 5 does too; ticking by hand writes 1.
            return cursor_.valor(i.row(), i.column()).numero().es_cero() ? Qt::Unchecked : Qt::Checked;
        case Qt::TextAlignmentRole: {
            const zv::Columna& c = cursor_.columna(i.column());
            if (check) return QVariant(Qt::AlignCenter);
            // A number is aligned right even in a column whose type is not Numero.
            const bool numero = c.tipo == zv::TipoColumna::Numero || cursor_.valor(i.row(), i.column()).es_numero();
            return numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

bool ModeloCursor::setData(const QModelIndex& i, const QVariant& v, int rol) {
    if (i.isValid() && rol == Qt::EditRole && editables_.contains(i.column())) {
        const zv::Valor& antes = cursor_.valor(i.row(), i.column());
        // The column type counts too, so a cell that holds no number yet is still read as one in a
        // numeric column.
        const bool numero = antes.es_numero() || cursor_.columna(i.column()).tipo == zv::TipoColumna::Numero;
        const QString t = v.toString().trimmed();
        if (numero) {
            // Blank text counts as 0 and commas are dropped, so "1,234.50" goes in as 1234.50.
            // Text that is not a number returns false and leaves the cell as it was.
            const auto d = zv::Decimal::desde_texto(t.isEmpty() ? QStringLiteral("0") : QString(t).remove(u','));
            if (!d) return false;
            cursor_.set_valor(i.row(), i.column(), zv::Valor(*d));
        } else {
            cursor_.set_valor(i.row(), i.column(), zv::Valor(t));
        }
        emit dataChanged(i, i);
        return true;
    }
    // Ticks depend on checks_editables_ alone; editables_ governs typed values.
    if (!i.isValid() || rol != Qt::CheckStateRole || !checks_editables_.contains(i.column())) return false;
    const bool marcado = v.toInt() == Qt::Checked;
    cursor_.set_valor(i.row(), i.column(), zv::Valor(marcado ? 1 : 0));
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
}

QVariant ModeloCursor::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || seccion < 0 || seccion >= cursor_.num_columnas()) return {};
    if (rol == Qt::DisplayRole) {
        // With two titles set, the third column falls back to its name in the cursor.
        return seccion < encabezados_.size() ? encabezados_.at(seccion) : cursor_.columna(seccion).nombre;
    }
    return {};
}

Qt::ItemFlags ModeloCursor::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checks_editables_.contains(i.column())) f |= Qt::ItemIsUserCheckable;
    if (editables_.contains(i.column())) f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace ui
