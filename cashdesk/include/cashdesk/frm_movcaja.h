#pragma once
// "Generar Reporte de Caja" and its results: the movements of one fund by document or by
// concept, with the running balance from the fund's opening amount, optionally narrowed to a
// date range after the balance (so the first row shown carries everything before it); previewed
// straight away through rpt_movcaja and exported to PlMovCaja.xlsx.
#include <QDate>

#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace billing {
class cmbfonop;
}
namespace excel {
class Libro;
}
namespace ui {
class btn;
class chk;
class grddatos;
class opts;
class txt;
class cntfecha;
}  // namespace ui

namespace cashdesk {

class txtimporte;

class frm_gencaja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_gencaja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void generar();

    billing::cmbfonop* cmbfondo;
    ui::opts* optmostrar;
    ui::chk* chkrango;
    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;

private:
    void cambiar_rango();
};

class frm_movcaja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movcaja(QWidget* padre = nullptr);
    int num_argumentos() const override { return 5; }
    bool init(const ui::Argumentos& args) override;
    void imprimir();
    void generar_excel();

    // The result rows (fecemision, descripcion, id_persona, razon_social, ingreso, egreso, saldo,
    // nomdocumento, serie, correlativo) of the fund's movement lines: by document (vista 1) or
    // by line (2), ordered by issue date and document, balanced from `apertura`, then narrowed
    // to [desde, hasta] when `rango`.
    static zv::Cursor filas(const zv::Cursor& movimientos, int vista, const zv::Decimal& apertura, bool rango,
                            const QDate& desde, const QDate& hasta);
    // A2, B4, B6, B8 and the rows from row 11 (A to J), dates as dates and amounts as numbers.
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, const QString& titulo, const QString& fondo,
                               const QString& responsable, const QString& periodo);
    // The period of the print (con_hasta: " HASTA " for a range) and of B8 (" AL ").
    QString periodo(const QString& union_rango) const;

    QString id_fondo;
    QString tipo;  // "DOC" or "CON"
    int rango = 0;
    QDate desde, hasta;
    ui::txt* txtfondo;
    ui::txt* txtresponsable;
    txtimporte* txtapertura;
    txtimporte* txtsaldo;
    ui::grddatos* grdmovimientos;
    ui::btn* btnimprimir;
    ui::btn* btnexcel;

private:
    QString descripcion_, responsable_;
};

}  // namespace cashdesk
