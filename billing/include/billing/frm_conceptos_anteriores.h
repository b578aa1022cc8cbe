#pragma once
// The older concept screens, which write the older nine-value layout through Caja: the catalogue
// frm_concepto_listado (a menu entry) with its editor frm_concp_datos, the editor the income and
// expense pickers open (frm_concepto_datos) and the menu's typed editor frm_concep_datos.
#include <QString>
#include <vector>

#include "accounting/cnt_contables.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {

// "Set de Montos" of the older catalogues on a concept row (ingreso, tipo_calculo, id_concepto):
// an expense shows "No se configuran los egresos", a manual income "Los ingresos manuales no se
// pueden editar"; any other income opens frm_set_conceptos.
void set_de_montos_anterior(const zv::Cursor& c, int fila, QWidget* padre);

// The common frame of the three older editors: id, descriptions, calculation kind, refundable,
// active, "Grabar" and "Cancelar". Each editor says its captions, options, checks and type rule.
class frm_editor_anterior : public ui::form_base {
    Q_OBJECT
public:
    ui::txt* txtid;
    ui::cmb* cmbtipo;  // "I"/"E"; hidden where the type comes from the opening argument
    ui::txt* txtdesclarga;
    ui::txt* txtdesccorta;
    ui::opts* optcalculo;
    ui::chk* chkahorro;
    ui::chk* chkestado;
    ui::btn* btngrabar;
    ui::btncancelar* btncancelar;

protected:
    struct Diseno {
        QStringList calculos;       // option captions, in order
        QStringList codigos;        // their tipo_calculo codes
        QString caption_tipo, caption_ahorro;
        bool con_tipo = true;       // the type list is shown
        bool orden_entrada = true;  // each box opens once the one before is filled
        bool sin_cierre = true;     // only its buttons close it
    };
    frm_editor_anterior(QWidget* padre, const Diseno& d);

    // Loads a concept through Caja; false when it does not exist.
    bool cargar(const QString& id_concepto);
    // The calculation code chosen; empty for none.
    QString calculo() const;
    void set_calculo(const QString& codigo);
    // Writes the older layout with ingreso/egreso from `tipo`; a new concept draws its id first.
    // The id on success, empty after a failure (the gateway has shown it).
    QString escribir(const QString& tipo);
    void actualizar_bloqueos();

    Diseno d_;
    bool nuevo_ = true;
};

class frm_concp_datos : public frm_editor_anterior {
    Q_OBJECT
public:
    explicit frm_concp_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

private:
    void grabar();
};

class frm_concepto_datos : public frm_editor_anterior {
    Q_OBJECT
public:
    explicit frm_concepto_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

private:
    void grabar();
};

class frm_concep_datos : public frm_editor_anterior {
    Q_OBJECT
public:
    explicit frm_concep_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

private:
    void grabar();
    QString tipo_;
};

// The older account link of a concept: a detail ledger account and the entry side.
class frm_concepto_ctactb : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_concepto_ctactb(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdescripcion;
    accounting::cntctacont* cntcuenta;
    ui::cmb* cmbasiento;  // "D" DEBE, "H" HABER, "X" NINGUNO
    ui::btn* btnregistrar;

private:
    void registrar();
    QString id_concepto_;
};

class frm_concepto_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_concepto_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grdlista* grdconceptos;
    ui::btn* btnnuevo;
    ui::btn* btneditar1;
    ui::btn* btnset;

private:
    void leer(const QString& posicion = QString());
    void editar(const ui::Argumentos& args);
    zv::Cursor qconceptos_;
};

}  // namespace billing
