#pragma once
// The older single-page editor of 35 parameters. It reads the values fresh from the server, writes
// the changed codes in its own fixed order with a status line for each, numbers in fixed widths,
// and loads the parameters anew. Modeless; its close box leaves everything as it was.
#include <QString>

#include "admin/editor_parametros.h"

namespace admin {

class frm_parametros : public frm_editor_parametros {
    Q_OBJECT
public:
    explicit frm_parametros(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The save of "Actualizar Parametros".
    bool grabar() override;
};

}  // namespace admin
