#pragma once
// The screens that tie a concept to the ledger:
//   frm_ctb_configuracion_conceptos / frm_add_config_ctb  rules by concept and entry type
//       (ctb_config_conceptos, read by the period posting);
//   frm_cnfctbconc / frm_cnfctbconc_recibo / frm_config_concepto  rules by concept, entry type and
//       document type, "XXX" for the rules that post collection orders (ctb_cnfconceptos);
//   frm_vinc_concepto_contab  the six account links kept on the concept itself;
//   frm_config_ctb_conceptos  the fifteen fixed account slots of a concept (ctb_confg_conceptos).
// Rules are only added and deleted; a rule is deleted by its identifier, and a delete the server
// refuses shows the gateway's message and leaves the rule listed.
#include <QString>
#include <vector>

#include "accounting/cnt_contables.h"
#include "accounting/ctrs_contables.h"
#include "members/ctrs_personas.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace accounting {

// ---------------------------------------------------------------- rules by entry type

// Answers the concept once a rule was added or deleted while it was open, else "X".
class frm_ctb_configuracion_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctb_configuracion_conceptos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void cargar();
    void agregar();
    void eliminar();

    ui::grddatos* grdreglas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;

private:
    QString id_concepto_;
};

// Answers the concept after a rule was saved; "Cancelar" and the window's close answer "X".
class frm_add_config_ctb : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_config_ctb(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The check run when the account box is left holding a value and after a pick.
    bool comprobar_cuenta();
    void buscar();
    void grabar();

    ui::txt* txtdescripcion;
    members::txtvalida* txtid_cuenta;
    ui::btn* btnbuscar;
    ui::txt* txtdesc_cuenta;
    cmbtasiento* cmbtipo_asiento;
    ui::cmb* cmbcolumna;  // "D" / "H"
    ui::cmb* cmbvalor;    // "T" / "A" / "I"
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    QString id_concepto_;
};

// ---------------------------------------------------------------- rules by document type

// The rules of one concept for the chosen document type; always answers "X".
class frm_cnfctbconc : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cnfctbconc(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The chosen document type ("XXX" in the order screen); empty while none is chosen.
    QString documento() const;
    void cargar();
    void agregar();
    void eliminar();

    ui::lst* lstdocumentos;  // "descripcion [cod_sunat]" / id_doctrib
    ui::grddatos* grdreglas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;

protected:
    frm_cnfctbconc(bool recibo, QWidget* padre);

private:
    void llenar_documentos();
    const bool recibo_;
    QString id_concepto_;
};

// The same for collection orders: no document list, rules of document type "XXX".
class frm_cnfctbconc_recibo : public frm_cnfctbconc {
    Q_OBJECT
public:
    explicit frm_cnfctbconc_recibo(QWidget* padre = nullptr) : frm_cnfctbconc(true, padre) {}
};

// One new rule: answers "entry type|account|column|value kind", or "X".
class frm_config_concepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_config_concepto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    bool comprobar_cuenta();
    void buscar();
    void grabar();

    cmbtasiento* cmbtipo_asiento;
    members::txtvalida* txtid_cuenta;
    ui::btn* btnbuscar;
    ui::txt* txtdescripcion;
    ui::cmb* cmbcolumna;  // "D" / "H"
    ui::cmb* cmbvalor;    // "T" / "A" / "I"
    ui::btngrabar* btngrabar;

private:
    // Each field becomes usable once the one before it holds a value.
    void habilitar();
};

// ---------------------------------------------------------------- the concept's own accounts

// The six links of the concept; answers the concept after a save, else "X".
class frm_vinc_concepto_contab : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_vinc_concepto_contab(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void registrar();

    // db_provic, hb_provic, db_movcja, hb_movcja, db_reconoc, hb_reconoc.
    cntctacont* cuentas[6];
    ui::btngrabar* btnregistrar;

private:
    QString id_concepto_;
};

// The fifteen fixed slots of a concept; answers the concept after a save, else "X".
class frm_config_ctb_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_config_ctb_conceptos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // Double click: a detail account from frm_plctas_seleccion for that row.
    void elegir_cuenta(int fila);
    // F4: empties the row's account after its question.
    void quitar_cuenta(int fila);
    void registrar();
    // The grid's rows: label, account, description, and the column each writes (hidden).
    const zv::Cursor& filas() const { return filas_; }

    ui::txt* txtconcepto;
    ui::grddatos* grdcuentas;
    ui::btngrabar* btnregistrar;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void mostrar(int fila_actual);
    QString descripcion(const QString& cuenta) const;
    QString id_concepto_;
    bool existe_ = false;
    zv::Cursor filas_;
    zv::Cursor plan_;
};

}  // namespace accounting
