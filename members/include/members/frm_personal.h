#pragma once
// The staff register (the list frm_personal_listado and the modal editor frm_personal_datos,
// which answers the saved DNI or "X") and the staff attendance screens: frm_regasistper (daily
// use, also from the login screen), frm_regasistencia and frm_registro_asistencia (from the menu,
// with a way to correct the date or time) and the older frm_reg_asistencia, which records
// nothing. One gen_regasistencia row per staff member and day: the first mark inserts it with the
// arrival time, a later one writes the leaving time. Dates and times come from the workstation's
// clock (zv::ahora_estacion).
#include <QString>

#include "ui/controles_genericos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/registro.h"

namespace members {

class frm_personal_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_personal_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void actualizar_grilla(const QString& actual = QString());

    ui::grddatos* grdpersonal;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

private:
    void abrir_editor(const QString& dni);
};

class frm_personal_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_personal_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtnumdni;
    ui::txt* txtapepat;
    ui::txt* txtapemat;
    ui::txt* txtnombres;
    ui::cmb* cmbcargo;
    ui::chk* chkestado;
    ui::chk* chkregasistencia;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    bool llenar_cargos();
};

// What the attendance screens share: the staff record and the day's row.
struct DiaAsistencia {
    // The staff record of a DNI; nullopt after a failed read, an invalid record when there is none.
    static std::optional<zv::Registro> personal(const QString& dni);
    // The day's row (key DNI + yyyymmdd); invalid when there is none.
    static std::optional<zv::Registro> fila(const QString& dni, const QDate& dia);
    static QString nombre(const zv::Registro& personal);
    // Event I inserts the row with the arrival time, S writes the leaving time into it.
    static bool registrar(const QString& dni, const QDate& dia, bool ingreso, const QString& hora);
};

class frm_regasistper : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regasistper(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void salir_dni();      // the DNI box's leaving step
    void hora_manual();    // F3 / F12
    void tic();            // the clock's second
    void registrar();

    ui::txt* txtdni;
    ui::txt* txtnombre;
    ui::txt* txtevento;
    ui::txt* txthora;
    ui::txt* txtfecha;
    ui::btn* btnregistrar;
    ui::crono* reloj;

private:
    bool cargar();
    QString evento_;  // "I", "S" or empty
};

class frm_registro_asistencia : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_asistencia(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void salir_dni();
    void correccion();  // F3
    void tic();
    void registrar();
    void cargar_evento();

    ui::txt* txtdni;
    ui::etiqueta* lblnombre;
    ui::etiqueta* lblevento;
    ui::txt* txtfecha;  // dd/MM/yyyy
    ui::txthora* txthora;
    ui::etiqueta* lblreloj;
    ui::etiqueta* lblfecha;
    ui::btn* btnregistrar;
    ui::crono* reloj;

private:
    bool manual_ = false;
    bool encontrado_ = false;
    QString evento_;
};

class frm_regasistencia : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regasistencia(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void salir_dni();
    void correccion();  // F3 in the date box
    void mover_fecha(int dias);
    void registrar();

    ui::txt* txtdni;
    ui::txt* txtnombres;
    ui::txt* txtfecha;
    ui::cmb* cmbhora;
    ui::cmb* cmbminuto;
    ui::cmb* cmbevento;
    ui::btn* btnanterior;
    ui::btn* btnsiguiente;
    ui::btn* btnregistrar;

private:
    void decidir_evento();
    QDate dia_;
    bool cargado_ = false;
};

class frm_reg_asistencia : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reg_asistencia(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void salir_dni();
    void tic();

    ui::txt* txtdni;
    ui::txt* txtnombre;
    ui::txt* txtevento;
    ui::txt* txtfecha;
    ui::txt* txthora;
    ui::btn* btnregistrar;
    ui::crono* reloj;
};

}  // namespace members
