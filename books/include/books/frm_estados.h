#pragma once
// The financial statement screens: profit and loss by year and by period, the balance sheet on
// its fixed layout, the configurable balance sheet (its assignments, the account picker and the
// yearly balance with its workbook), and the three the server computes (changes in equity, cash
// flow, entry summary).
#include <QString>
#include <functional>

#include "books/estados.h"
#include "members/ctrs_especificos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace books {

// A list whose rows a function adds (shown text, bound value) on first need; a failed read leaves
// it empty.
class cmb_filas : public ui::cmb {
    Q_OBJECT
public:
    using Llenado = std::function<void(cmb_filas&)>;
    explicit cmb_filas(Llenado llenado, QWidget* padre = nullptr);

protected:
    void llenar() override;

private:
    Llenado llenado_;
};

// The years of the journal, each shown as `prefijo` + year and bound to the year.
class cmbanios : public cmb_filas {
    Q_OBJECT
public:
    explicit cmbanios(const QString& prefijo = QString(), QWidget* padre = nullptr);
};

// The periods that have journal lines, shown by name and bound to the period, oldest or newest
// first.
class cmbperiodos_asientos : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbperiodos_asientos(bool recientes_primero, QWidget* padre = nullptr);
};

// ---------------------------------------------------------------- profit and loss

// "Generación de Estado Pérdida y Ganacia por Año": choosing a year computes the statement.
class frm_ctb_estado_per_gan : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctb_estado_per_gan(QWidget* padre = nullptr);
    void generar();
    // "rpt_ctb_ppgg" straight to the preview with lcanio; nothing before a statement.
    void imprimir();

    ui::cmb* CmbAnios;
    ui::grddatos* GrdResumen;
    ui::btn* btnimprimir;
    zv::Cursor qResultado;

protected:
    frm_ctb_estado_per_gan(bool mensual, QWidget* padre);

private:
    bool mensual_;
    bool calculado_ = false;
    QString lcanio_;
};

// "Generación de Estado Pérdida y Ganacia por Mes": one period, newest first, no warning.
class frm_ctb_estado_per_gan_mensual : public frm_ctb_estado_per_gan {
    Q_OBJECT
public:
    explicit frm_ctb_estado_per_gan_mensual(QWidget* padre = nullptr);
};

// ---------------------------------------------------------------- fixed balance sheet

// "Generación Balance General", modal: the 37 lines over the movements of a range of periods.
class frm_ctb_balance_general : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctb_balance_general(QWidget* padre = nullptr);
    void generar();
    void imprimir();

    cmbperiodos_asientos* CmbDesde;
    cmbperiodos_asientos* CmbHasta;
    ui::grddatos* GrdResultado;
    ui::btn* btngenerar;
    ui::btn* btnimprimir;
    zv::Cursor qResultado;

private:
    bool calculado_ = false;
};

// ---------------------------------------------------------------- configurable balance sheet

// Assigns title accounts to the balance-sheet lines (base caption "Formulario Base").
class frm_configbgen : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_configbgen(QWidget* padre = nullptr);
    // The assignments of the chosen line.
    void cargar_cuentas();
    void agregar_cuenta();
    void quitar_cuenta();

    cmb_filas* CmbLineas;
    ui::grddatos* GrdConfig;
    ui::btn* btnagregar;
    ui::btn* btnquitar;
};

// "Seleccione Cuentas ": the title accounts not left out, ticked by a click; "Cargar" answers the
// ticked codes each followed by "|", closing otherwise answers "X".
class sel_config_cuenta : public ui::form_base {
    Q_OBJECT
public:
    explicit sel_config_cuenta(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void marcar(int fila);
    void cargar();

    ui::grddatos* grdCuentas;
    ui::btn* btncargar;
};

// "Generacón de Balance General": the balance of a year in five grids and its workbook.
class frm_bgen_generar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_bgen_generar(QWidget* padre = nullptr);
    void generar_balance();
    // plBalcGeneral.xlsx filled into OutFile/Pdr*.xlsx, saved and opened.
    void exportar_excel();

    cmbanios* CmbAnio;
    ui::grddatos* grids[5];
    ui::txt* totales[5];
    ui::txt* txttotal_activo;
    ui::txt* txttotal_pasivo;
    ui::btn* btnexcel;
    BalanceConfigurable balance;
    QString anio;  // the year last computed
};

// ---------------------------------------------------------------- statements of the server

// "Estado de Cambios en el Patrimonio" and "Flujo Efectivo": a year chosen shows the server's
// statement; "Imprimir" goes through the print dialog.
class frm_estado_anual : public ui::form_base {
    Q_OBJECT
public:
    void generar();
    void imprimir();

    cmbanios* CmbAnios;
    ui::grddatos* GrdReporte;
    ui::btn* btnimprimir;
    zv::Cursor qReporte;

protected:
    frm_estado_anual(const QString& titulo, const QString& reporte, QWidget* padre);
    virtual std::optional<zv::Cursor> leer(const QString& anio) const = 0;

private:
    QString reporte_;
    bool calculado_ = false;
};

class frm_cmabios_patrimonio : public frm_estado_anual {
    Q_OBJECT
public:
    explicit frm_cmabios_patrimonio(QWidget* padre = nullptr);

protected:
    std::optional<zv::Cursor> leer(const QString& anio) const override;
};

class frm_flujo_efectivo : public frm_estado_anual {
    Q_OBJECT
public:
    explicit frm_flujo_efectivo(QWidget* padre = nullptr);

protected:
    std::optional<zv::Cursor> leer(const QString& anio) const override;
};

// "Resumen de Asientos": the totals per account between two posted periods, narrowed to a
// numeric range of two-digit classes and optionally to the accounts that moved; printed only.
class frm_resumen_asientos_x_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resumen_asientos_x_periodo(QWidget* padre = nullptr);
    // The rows that would print; nullopt after a refused choice or a failed read.
    std::optional<zv::Cursor> resumen();
    void imprimir();

    members::cmb_lista* cmbDesde;
    members::cmb_lista* cmbHasta;
    cmb_filas* CmbCtaDesde;
    cmb_filas* CmbCtaHasta;
    ui::cmb* CmbMostrar;
    ui::btn* btnimprimir;
    zv::Cursor qResultado;
};

}  // namespace books
