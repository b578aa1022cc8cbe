#pragma once
// Orders raised by hand for persons and stalls.
//
//   frm_addingreso (modal, with a line object Id_Concepto, DescripcioN, Monto, Proceso): composes
//       one concept line; "Registrar" fills the object and sets Proceso "S". Any amount but 0.00,
//       negative ones too, is accepted.
//   frm_genorden_masiva ("Generación de Orden de Cobro Multiple", menu entry): the same income
//       order, with the lines composed, for every ticked person; each server call writes a
//       block of persons' headers and lines in one transaction.
//   frm_ocobro_adelantado ("Registro de Orden de Cobro por Adelantado", modal, by stall and
//       person): one order of fixed monthly concepts for several future periods, with one
//       monthly-order control row per period, in one transaction; answers the order's id or "X".
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace billing {

class frm_addingreso : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_addingreso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;  // its object: objeto_en_curso()

    // A fresh line object as the callers build it.
    static zv::Registro nuevo_item();

    ui::txt* txtid_concepto;
    ui::txt* txtdescripcion;
    ui::txt* txtmonto;  // signed amount, two decimals
    ui::btn* btnbuscar;
    ui::btn* btnregistrar;

    void buscar_concepto();  // the code box's lost-focus step
    void buscar();           // the search button
    void registrar();

private:
    zv::Registro* objeto_ = nullptr;
};

class frm_genorden_masiva : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genorden_masiva(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Persons sent to the server in one call (and one transaction) at most.
    static constexpr int kPersonasPorLlamada = 250;

    ui::opts* optmostrar;  // 1 all, 2 members, 3 tenants
    ui::chk* chktodos;
    ui::grddatos* grdpersonas;
    ui::grddatos* grddetalle;
    ui::txtnumdec* txttotal;
    ui::btn* btnagregar;
    ui::btn* btngenerar;

    void cargar(int filtro);
    void marcar(int fila);  // double click on a person
    void seleccionar_todos(bool si);
    void agregar_concepto();
    void generar();

    // qLista: sel, id_persona, apenom ("APEPAT APEMAT, NOMBRES"), by apenom; filtro 1 all, 2
    // members (socio 1), 3 tenants (inquilino 1).
    static zv::Cursor lista_personas(const zv::Cursor& personas, int filtro);

private:
    void mostrar_detalle();
};

class frm_ocobro_adelantado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ocobro_adelantado(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtpuesto;
    ui::txt* txtresponsable;
    // The concept boxes in the order of their lines within a period, and the parameter of each.
    std::vector<ui::chk*> chkconceptos;
    static const QStringList& parametros_conceptos();
    ui::grddatos* grdperiodos;
    ui::btn* btngenerar;

    void marcar(int fila);  // a click on the period grid
    void generar();

private:
    QString id_puesto_, id_persona_;
};

}  // namespace billing
