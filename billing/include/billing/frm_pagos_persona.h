#pragma once
// Taking cash for a person's collection orders without a tax voucher.
//
//   frm_personas_deudas ("Control de Pagos de Recibos Generados", menu, modeless): a person found
//       by id or DNI, the person's orders (all, or only those with a balance), the chosen order's
//       lines and the payments taken for it; the whole balance or some lines paid through the
//       payment step (Caja::pagar_lineas: one server transaction, refused when a line was paid
//       meanwhile, after which the person is loaded again), the order's negative lines settled
//       with the first payment and the net collected; a line's amount corrected on a
//       double click by a user whose cja01 is 1; the income receipt of a payment printed again;
//       the person's charges per period as a spreadsheet (billing/cuadro_comparativo.h), saved
//       under OutFile/ and opened.
//   frm_recep_dinero ("Registro de Ingreso de Dinero", modal, by the amount to collect): fund,
//       amount received, change and date, into the caller's value object (Procesado, Por_Cobrar,
//       Recibido, Vuelto, Fondo, Fecha), all in cents: the amount passed is shown, demanded and
//       answered rounded to two places. A zero amount keeps it from opening.
#include <QDate>
#include <QString>
#include <QStringList>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

class frm_recep_dinero : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_recep_dinero(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    cmbfonop* cmbfondo;
    ui::txtnumdec* txtporcobrar;
    ui::txtnumdec* txtrecibido;
    ui::txtnumdec* txtvuelto;
    ui::cntfecha* cntfecha;
    ui::btn* btnconfirmar;

    void confirmar();
    const zv::Registro& objeto() const { return *objeto_; }

private:
    void actualizar();
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
    zv::Decimal por_cobrar_;
};

class frm_personas_deudas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_personas_deudas(QWidget* padre = nullptr);

    ui::txt* txtcriterio;
    ui::btn* btncargar;
    ui::btn* btnbuscar;
    ui::etiqueta* lblnombre;
    ui::grddatos* grdrecibos;
    ui::chk* chkpendientes;
    ui::btn* btnimprimir;
    ui::grddatos* grddetalle;
    ui::etiqueta* lblrecibo;
    ui::btn* btnpagototal;
    ui::btn* btnpagoparcial;
    ui::btn* btncomparativo;
    ui::grddatos* grdpagos;

    const QString& id_persona() const { return id_persona_; }
    int socio() const { return socio_; }

    void cargar();                        // the load button
    void buscar();                        // the search button
    void filtrar();                       // the filter box
    void mostrar_recibo();                // the chosen order's lines and payments
    void imprimir_recibo();
    void pago_total();
    void pago_parcial();
    void corregir_monto(int fila);        // double click on a line
    void imprimir_ingreso(int fila);      // double click on a payment
    void comparativo();                   // the comparison sheet

private:
    void limpiar();
    // The cash dialog for `monto`; the filled object, or nullopt when not confirmed.
    std::optional<zv::Registro> recibir_dinero(const zv::Decimal& monto);
    // Pays `lineas` of the chosen order through the payment step; the CJA09 id, or empty.
    QString pagar(const std::vector<datos::Caja::LineaPago>& lineas, const zv::Registro& dinero);
    int fila_recibo() const;
    QString id_persona_, numdni_, numruc_;
    int socio_ = 0;
    zv::Cursor qrecibos_;
};

}  // namespace billing
