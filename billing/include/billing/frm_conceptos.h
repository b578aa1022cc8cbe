#pragma once
// The concept catalogue: the tree of the income and expense groups with their concepts
// (frm_conceptos_listado, a menu entry), its search dialog (frm_filtro_concepto), the concept
// editor over the catalogue's eleven columns (frm_conp_datos) and the newer value-set screen
// (frm_setconcepto), which adds a set through the server's new-value-set step.
#include <QDate>
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace billing {

class frm_conceptos_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conceptos_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    QTreeWidget* treeconceptos;
    ui::btn* btnnuevo;
    ui::btn* btneditar;
    ui::btn* btnset;
    ui::btn* btnbuscar;
    ui::btn* btnconfig;
    ui::btn* btnimprimir;
    ui::btn* btnimprimirconfig;

    // The tag (id_concepto, or "I0000"/"E0000" for a group) of the selected node; empty for none.
    QString seleccionado() const;
    // Selects the node of a concept; nothing when it is not in the tree.
    void seleccionar_concepto(const QString& id_concepto);

private:
    void construir();
    void editar(const ui::Argumentos& args);

    zv::Cursor qarbol_;  // the tree's rows
};

class frm_filtro_concepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_filtro_concepto(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbfiltro;
    ui::txt* txtcriterio;
    ui::lst* lstconceptos;

private:
    void filtrar();
    zv::Cursor qconceptos_;
};

class frm_conp_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conp_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid;
    ui::txt* txtdesclarga;
    ui::txt* txtdesccorta;
    ui::chk* chkestado;
    ui::cmb* cmbtipo;
    ui::cmb* cmbcalculo;
    ui::chk* chkahorro;
    ui::chk* chkrecargo;
    ui::opts* optasignacion;  // 1 "Afecto", 2 "Inafecto", 3 "Exonerado"
    ui::btngrabar* btngrabar;

private:
    void grabar();
};

class frm_setconcepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_setconcepto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdsets;
    ui::cntfecha* cntfecha;
    ui::txtnumdec* txtmonto;
    ui::btn* btnhabilitar;
    ui::btn* btngrabar;

private:
    void leer_sets();
    void modo_actualizacion(bool si);
    void grabar();

    QString id_concepto_;
};

}  // namespace billing
