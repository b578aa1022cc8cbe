#pragma once
// The three small editors of parameter subsets: the company data (frm_pargenerales, with the
// names of the geographic code taken from gen_ubigeo), the officers (frm_parcargos) and the
// concepts of the automatic charges (frm_parconcepauto). Each shows this workstation's values,
// writes the codes the user changed in its own order and loads the parameters anew.
#include <QString>

#include "admin/editor_parametros.h"

namespace admin {

class frm_pargenerales : public frm_editor_parametros {
    Q_OBJECT
public:
    explicit frm_pargenerales(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The leaving step of "Ubigeo": department, province and district of the code typed.
    void resolver_ubigeo();
    bool grabar() override;
    ui::txt* caja(const QString& codigo) const;
};

class frm_parcargos : public frm_editor_parametros {
    Q_OBJECT
public:
    explicit frm_parcargos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool grabar() override;
};

class frm_parconcepauto : public frm_editor_parametros {
    Q_OBJECT
public:
    explicit frm_parconcepauto(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool grabar() override;
};

}  // namespace admin
