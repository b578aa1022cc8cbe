#pragma once
// The account pickers: each reads the chart afresh when it opens and answers the chosen account's
// code, or "X" when closed without a choice.
// - frm_plctas_seleccion: a filtered list (by description or by code, at every keystroke) that
//   accepts detail accounts only;
// - frm_seleccion_ctacontable: the plain list, any account;
// - frm_selcuentas: the chart as a tree, detail accounts only, chosen by a double click.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace accounting {

class frm_plctas_seleccion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_plctas_seleccion(QWidget* padre = nullptr) : frm_plctas_seleccion(true, padre) {}
    bool init(const ui::Argumentos& args) override;
    // Shows the accounts that pass the filter as typed now.
    void filtrar();
    void seleccionar();

    ui::cmb* cmbcriterio;  // "D" Descripción, "C" Id. Cuenta
    ui::txt* txtfiltro;
    ui::grddatos* grdcuentas;
    ui::btn* btnseleccionar;

protected:
    frm_plctas_seleccion(bool con_filtro, QWidget* padre);

private:
    void cambiar_criterio();
    bool solo_detalle_;
    zv::Cursor plan_;  // the chart read at opening
};

class frm_seleccion_ctacontable : public frm_plctas_seleccion {
    Q_OBJECT
public:
    explicit frm_seleccion_ctacontable(QWidget* padre = nullptr) : frm_plctas_seleccion(false, padre) {}
};

class frm_selcuentas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_selcuentas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // A double click on a node: a detail account answers its code, another shows why not.
    void elegir(QTreeWidgetItem* nodo);

    QTreeWidget* twvcuentas;
};

}  // namespace accounting
