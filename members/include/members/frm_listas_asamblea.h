#pragma once
// The lists printed before an assembly: frm_lista_socios_asamb (the entitled and not entitled
// members of one assembly, opened by name from the assembly list) and frm_generar_citacion (a
// numbered signature list of members and tenants under a free title). Both print through the
// report builders of reports/, run as programs of the screen registry.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace members {

class frm_lista_socios_asamb : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_lista_socios_asamb(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    // The assembly identifier; without it, or when the assembly or its members can't be read,
    // the screen does not open.
    bool init(const ui::Argumentos& args) override;

    ui::pf_gen* pgfsocios;
    ui::grddatos* grdhabilitados;
    ui::grddatos* grdinhabilitados;
    ui::btn* btnimprimir_h;
    ui::btn* btnimprimir_i;

    // "H" or "I" to the builder imprimir_lista_asamblea.
    void imprimir(const QString& tipo);

private:
    QString id_asamblea_;
    QString idperiodo_;
};

class frm_generar_citacion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generar_citacion(QWidget* padre = nullptr);

    ui::txt* txttitulo;
    ui::chk* chksocios;
    ui::chk* chkinquilinos;
    ui::btn* btngenerar;

    void generar();
};

}  // namespace members
