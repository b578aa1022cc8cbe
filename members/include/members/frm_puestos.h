#pragma once
// The stall register: the stall list frm_puestos_listado (not modal) and the modal stall editor
// frm_puestos_dato, which answers the saved stall's identifier or "X". The editor writes only its
// own columns (Generales::puesto_dato_*): the active flag and the meter codes, which it does not
// show, keep their stored values, and a new stall starts active.
#include <QString>
#include <functional>

#include "members/ctrs_especificos.h"
#include "members/generales.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class QSpinBox;

namespace members {

// What gen_puestos.descripcion holds: the description box of both stall editors takes no more.
inline constexpr int kDescripcionPuesto = 240;

class frm_puestos_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_puestos_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the list again in the chosen order; `actual` becomes the current row when listed.
    void actualizar_grilla(const QString& actual = QString());

    ui::cmb* cmbordenar;
    ui::grddatos* grdpuestos;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

private:
    void abrir_editor(const QString& id);
};

class frm_puestos_dato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_puestos_dato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_puesto;
    ui::txt* txtcodinterno;
    cmbcategoria* cmbcategoria1;
    ui::txtnumdec* txtnummet2;
    ui::chk* chkcnxelect;
    ui::cmb* cmbmedluz;
    ui::opts* optmlfunciona;  // 1 "Funcional", 2 "No Funcional"
    ui::chk* chkcnxagua;
    ui::cmb* cmbmedagua;
    ui::opts* optmafunciona;
    ui::edtlargo* edtdescripcion;
    ui::cmb* cmbtipo_puerta;
    cmbestpared* cmbestparedes;
    cmbpisos* cmbestpiso;
    ui::chk* chkcnxcable;
    ui::chk* chkalqmesa;
    QSpinBox* spnnumpuesto;
    ui::cmb* cmbtgrasa;
    ui::cont* spnnumambientes;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void nuevo_registro();
    bool cargar_registro(const QString& id);
    bool validar();
    void datos_a_objeto(zv::Registro& r) const;
};

// What both stall screens share.
template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}
// A check of "Grabar": when it fails, its message and the focus on the field; true then.
bool falta_dato(bool falla, QWidget* campo, const char* mensaje);
// Saves a stall: a new one draws its identifier (GEN04) into `id` at each attempt, so a failed
// insert uses its identifier up; `llenar` fills the record object. True after a positive write.
bool grabar_puesto(bool nuevo, ui::txt* id, const std::function<void(zv::Registro&)>& llenar,
                   int (datos::Generales::*insertar)(const zv::Registro&) const,
                   int (datos::Generales::*modificar)(const zv::Registro&) const);

// The three rows of a meter kind list ("MP", "ME", "SM"); the catalogue leaves out "ME".
void llenar_medidores(ui::cmb* c, bool con_externo);
// The door and grease-trap lists.
void llenar_puertas(ui::cmb* c);
void llenar_trampa_grasa(ui::cmb* c);
// The most units a stall may count as (parameter gen10; 99 when it is not set).
int maximo_puestos();

}  // namespace members
