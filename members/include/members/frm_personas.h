#pragma once
// The person register: the list frm_personas_listado (not modal) and the modal editor
// frm_personas_datos, which answers the saved person's id or "X". A new member's id is drawn from
// GEN01 while saving; anybody else's id is the DNI. The tax-portal key travels scrambled
// (Sistema::encriptar) and is unscrambled only into a masked box that offers no copy.
#include <QString>

#include <optional>

#include "members/generales.h"
#include "plataforma/apis.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class frm_personas_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_personas_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads every person again; `actual` becomes the current row when listed.
    void actualizar_grilla(const QString& actual = QString());
    // The id of the current row, or empty.
    QString id_actual() const;
    void buscar(const QString& texto);

    ui::txt* txtbuscar;
    ui::grddatos* grdpersonas;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;
    ui::btn* btnliquidar;

private:
    void abrir_editor(const QString& id);
};

class frm_personas_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_personas_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();
    // The DNI box's leaving step: in a new record with a number, the outside lookup.
    void consultar_dni();
    // The attachments button: refused while the person has no id.
    void abrir_archivos();

    // The lookup service's settings; the installation's (Soporte/servicios.ini) when not given.
    std::optional<datos::AjustesApis> ajustes_apis;

    ui::txt* txtid_persona;
    ui::txt* txtnumdni;
    ui::txt* txtnumruc;
    ui::txt* txtapepat;
    ui::txt* txtapemat;
    ui::txt* txtnombres;
    ui::opts* optsexo;  // 1 "Masculino", 2 "Femenino"
    ui::cntfecha* cntfecnac;
    ui::txt* txtfolio;
    ui::txt* txtuser_sol;
    ui::txt* txtclave_user;  // masked, case kept, no copy
    ui::chk* chksocio;
    ui::chk* chkinquilino;
    ui::chk* chktercero;
    ui::chk* chkreporte_deuda;
    ui::btn* btnarchivos;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    bool cargar_registro(const QString& id);
    bool validar();
    void datos_a_objeto(zv::Registro& r) const;
    zv::Valor fecregistro_;
    QString user_registra_;
    QString id_estado_;
};

}  // namespace members
