#pragma once
// The documents booked to a fund's cash sessions (frm_movimientos_en_caja_x_cierre): income in
// blue, outflow in red, the balance from 0.00 in the server's order shown last first, a file
// mark where the document has stored files; a document's lines (frm_detalle_documento), the
// range picker of the two range exports (frm_periodo) and the three exports to PlCaja.xlsx and
// PlCaja_Concepto.xlsx.
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {
class cmbfonop;
}
namespace excel {
class Libro;
}
namespace ui {
class btn;
class chk;
class cntfecha;
class grddatos;
}  // namespace ui

namespace cashdesk {

inline const QColor kAzulIngreso{0, 128, 192};
inline const QColor kRojoEgreso{255, 0, 0};
inline const QColor kGrisDocumento{191, 191, 191};

class frm_movimientos_en_caja_x_cierre : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movimientos_en_caja_x_cierre(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the rows again; false when the read failed (the grid is then empty).
    bool cargar();
    void detalle_documento();
    void archivos_adjuntos();
    void excel_todos();
    void excel_periodo();
    void excel_detalle();

    // One row per source row (ctrcaja_movimientos_x_control) whose opera is "I" or "E": fecha,
    // documento, razon_social, ingreso, egreso, saldo, archivo ("2" with stored files, else a
    // blank), id_control, id_documento, cuenta (the source position), opera, doc_emitido,
    // ser_doc, cor_doc; balanced from 0.00 by cuenta and shown by cuenta descending.
    static zv::Cursor filas(const zv::Cursor& origen);
    // The colour of every cell of a row: blue for income, red for outflow.
    static QColor color_fila(const zv::Cursor& filas, int fila);
    // The rows dated within [desde, hasta], balances untouched.
    static zv::Cursor en_rango(const zv::Cursor& filas, const QDate& desde, const QDate& hasta);
    // A5 and F5 and the kept rows from row 8 (A to I), each row's font in its colour.
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, const QString& fondo, const QString& titulo);
    // A5 and E5; from row 9 each document's grey merged row and then its lines, read by `lineas`
    // (nullopt stops the export).
    using LectorLineas = std::function<std::optional<zv::Cursor>(const QString& id_documento)>;
    static bool escribir_detalle(excel::Libro& libro, const zv::Cursor& filas, const QString& fondo, const QString& titulo,
                                 const LectorLineas& lineas);

    billing::cmbfonop* cmbfondo;
    ui::grddatos* grdmovimientos;
    ui::btn* btndetalle;
    ui::btn* btnarchivos;
    ui::btn* btntodos;
    ui::btn* btnperiodo;
    ui::btn* btnconceptos;

private:
    QString texto_fondo() const;
    // The chosen range ("DESDE: ... HASTA: ..." in *titulo); nullopt when none was chosen.
    std::optional<zv::Cursor> elegir_rango(QString* titulo);
};

class frm_detalle_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_detalle_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    ui::grddatos* grdlineas;
};

class frm_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_periodo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void seleccionar();

    QDate fecha_minima;
    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::chk* chkrango;
    ui::btn* btnseleccionar;
};

}  // namespace cashdesk
