#pragma once
// frm_emision_recibo ("Generación de Recibo de Ingreso", modal, by concept, person and amount): one
// concept's income order for one person in a chosen income series, with its payment into a fund
// when the money is received at once. Its result object is the caller's (abrir_con_objeto) or its
// own: obtenido "N" until the order exists, then "S" with Id_RecCab and Id_Recdet, and when paid
// Id_FonDet, Id_MovCajaCab and Id_FonCab. The whole save is one server step.
#include <QString>

#include "billing/ctrs_caja.h"
#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

class frm_emision_recibo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emision_recibo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 3; }
    // Concept (required: empty refuses to open), person, amount (missing means 0.00).
    bool init(const ui::Argumentos& args) override;

    QString id_concepto, id_persona;

    ui::txt* txtconcepto;
    ui::txtnumdec* txtmonto;
    members::cntserie* cntserie1;
    ui::chk* chkrecibe;
    cmbfonop* cmbfondo;
    ui::txtnumdec* txtrecibido;
    ui::txtnumdec* txtvuelto;
    ui::btn* btngenerar;

    void marcar_recibe();
    void calcular_vuelto();
    void generar();
    const zv::Registro& objeto() const { return *objeto_; }

private:
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
};

}  // namespace billing
