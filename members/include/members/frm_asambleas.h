#pragma once
// The assembly register: the list frm_asamblea_listado (not modal), the hub from which an open
// assembly's member lists are printed, its attendance marked and its fines run, and the modal
// editor frm_regasamblea, which answers the saved assembly's identifier or "X". The editor
// writes back the state it loaded; the server keeps a closed assembly closed.
#include <QString>

#include "members/ctrs_especificos.h"
#include "ui/cntfecha.h"
#include "ui/controles_genericos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class frm_asamblea_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_asamblea_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void actualizar_grilla(const QString& actual = QString());

    ui::grddatos* grdasambleas;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;
    ui::btn* btnimprimir;
    ui::btn* btnasistencia;
    ui::btn* btncerrar;

private:
    // The current row's identifier and state; an empty identifier when the list is empty.
    QString id_actual() const;
    bool abierta_actual() const;
    void abrir_editor(const QString& id);
};

class frm_regasamblea : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regasamblea(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_asamblea;
    ui::opts* opttipo;  // 1 "Ordinaria", 2 "Extraordinaria", 3 "Charla", 4 "Otros"
    ui::txt* txtdescripcion;
    ui::cntfecha* cntfecasamblea;
    ui::txthora* txthoraasamble;
    ui::chk* chkobligaasist;
    ui::txtnumdec* txtmontomulta;
    cmbperiodo* cmbperiodo1;
    ui::cntfecha* cntfeclimpago;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void nuevo_registro();
    bool cargar_registro(const QString& id);
    void aplicar_obligatoria();
    bool validar();
    int estado_ = 1;
};

}  // namespace members
