#pragma once
// What the cooperative holds about one person, read-only: the status screen frm_hist_persona
// (member or not, stall assignments, contributions, rental contracts) and the history screen
// frm_histpersona (every order line issued to the person, by concept and one by one). Both are
// modeless and write nothing.
#include <QString>
#include <optional>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace persons {

// The places of the amount boxes and columns: parameter set01 (2 when it is not set).
int decimales_montos();

// ---------------------------------------------------------------- status

class frm_hist_persona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_hist_persona(QWidget* padre = nullptr);

    // "Buscar por": 1 by id, 2 by identity number; empties the boxes and enables that one.
    void elegir_busqueda(int opcion);
    // The enabled box's leaving step: loads when its trimmed text is exactly 8 characters.
    void salir_busqueda();
    // Fills the month grid with the chosen contract's lines.
    void mostrar_contrato(int fila);

    ui::opts* optbuscar;
    ui::txt* txtid_persona;
    ui::txt* txtnumdni;
    ui::txt* txtnombres;
    ui::txt* txtstatus;
    ui::grddatos* grdpuestos;
    ui::txt* txtgeneradas;
    ui::txtnumdec* txtmonto_generadas;
    ui::txt* txtpagadas;
    ui::txtnumdec* txtmonto_pagadas;
    ui::txt* txtadeudadas;
    ui::txtnumdec* txtmonto_adeudadas;
    ui::grddatos* grdcontratos;
    ui::grddatos* grddetalle;

private:
    void limpiar();
    void cargar(bool por_id, const QString& valor);
    void mostrar_puestos(const QString& id);
    void mostrar_aportaciones(const QString& id);
    void mostrar_contratos(const QString& id);
};

// ---------------------------------------------------------------- history

class frm_histpersona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_histpersona(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Moves the list to the first name beginning with the trimmed text, else to the first name.
    void buscar(const QString& texto);
    // Loads the person of the list's current name.
    void cargar_actual();
    // Opens frm_rptresumenpersona for the loaded person; nothing without one.
    void imprimir();
    const QString& id_cargado() const { return id_cargado_; }
    // Fills the summary by concept and the detail from the person's order lines (none: empty).
    void mostrar_lineas(const std::optional<zv::Cursor>& lineas);

    ui::txt* txtbuscar;
    ui::lst* lstpersonas;
    ui::txt* txtid_persona;
    ui::txt* txtnumdni;
    ui::txt* txtnumruc;
    ui::txt* txtapenom;
    ui::chk* chksocio;
    ui::grddatos* grdresumen;
    ui::grddatos* grddetalle;
    ui::btn* btnimprimir;

private:
    void cargar(const QString& id);
    QString id_cargado_;
};

}  // namespace persons
