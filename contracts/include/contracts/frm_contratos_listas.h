#pragma once
// The contract lists: the control list grouped by holder and the active-contract list (working
// lists with actions), the contracting persons, one contract's detail, the state review of every
// month, and the active contracts with their spreadsheet export.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace contracts {

// "Control de Contratos de Arriendo": every contract, by holder.
class frm_contratos_lista : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_contratos_lista(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the contracts again and selects the holder of that person id (the first when empty
    // or gone).
    void cargar(const QString& id_persona = QString());
    void elegir_titular();
    QString contrato_actual() const;  // the selected contract's id, empty when none

    ui::grddatos* grdtitulares;
    ui::grddatos* grdcontratos;
    ui::btn *btnnuevo, *btndetalle, *btnfinalizar, *btnarchivo, *btnrenovar;

private:
    QString titular_actual() const;
    zv::Cursor todos_;
};

// "Contratos de Alquiler": the active contracts.
class frm_contratos_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_contratos_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar(const QString& id_contrato = QString());
    // The double click: the change screen, for a user with the right.
    void editar();
    QString contrato_actual() const;

    ui::grddatos* grdcontratos;
    ui::btn *btnnuevo, *btnarchivo, *btnfinalizar, *btndetalle, *btnrenovar;
};

// The contracting persons and, for the one chosen, their contracts (no caption of its own).
class frm_control_contratos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_control_contratos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_persona();

    ui::grddatos* grdcontratantes;
    ui::grddatos* grdcontratos;
};

// "Detalle de Contrato" (modal): argument the contract id.
class frm_detalle_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_detalle_contrato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt *txtidcontrato, *txttitular, *txtdni, *txtruc, *txtdireccion;
    ui::txtnumdec *txtalquiler, *txtgarantia, *txtdeuda;
    ui::grddatos* grdmeses;
};

// "Revision de Infromación de Contratos": holders, their contracts, each contract's months.
class frm_estado_contratros : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_estado_contratros(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_titular();
    void elegir_contrato();

    ui::grddatos* grdtitulares;
    ui::grddatos* grdcontratos;
    ui::grddatos* grdmeses;

private:
    zv::Cursor todos_;
};

// "Listado de Contartos Alquilados Vigentes", with "Generar Excel".
class frm_contratos_activos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_contratos_activos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Fills a copy of Plantillas/Cont_Activos.xlsx in TmpFiles/, saves and opens it; its path.
    std::optional<QString> generar_excel();

    ui::grddatos* grdcontratos;
    ui::btn* btnexcel;
};

}  // namespace contracts
