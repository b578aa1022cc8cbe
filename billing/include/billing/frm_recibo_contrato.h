#pragma once
// frm_recibo_contrato ("Generación de Orden de Cobro y Registro de Pago", modal, by contract id): the
// order of a rental contract's opening charges (guarantee, then the month's rent), paid at once into
// a fund when the box is ticked. Its result object is the caller's (abrir_con_objeto) or its own:
// Procesado 0, then 1 with Id_CabRec, Id_DetRec (the rent line) and, when paid, Id_Dinero and
// Id_CabRecibo; Id_MovCja stays empty. The whole save is one server step.
#include <QString>

#include "billing/ctrs_caja.h"
#include "members/ctrs_contenedores.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

class frm_recibo_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_recibo_contrato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;  // an empty contract id refuses to open

    QString id_contrato;

    members::cntserie* cntserie1;
    ui::grddatos* grdconceptos;  // qConceptos, its last row the total
    ui::cntfecha* cntfecha;
    ui::chk* chkrecibe;
    cmbfonop* cmbfondo;
    ui::txtnumdec* txtrecibido;
    ui::txtnumdec* txtvuelto;
    ui::btn* btnregistrar;

    zv::Decimal total() const { return total_; }
    void marcar_recibe();
    void calcular_vuelto();
    void registrar();
    const zv::Registro& objeto() const { return *objeto_; }

private:
    zv::Decimal total_;
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
};

}  // namespace billing
