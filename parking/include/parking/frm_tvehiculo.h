#pragma once
// The older model's vehicle types and their tariffs: the list frm_tvehiculo_listado (a menu entry)
// and the modal edit screen frm_tvehiculo_datos (no close box; answers the saved id or "X").
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_tvehiculo_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tvehiculo_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void actualizar();
    // Opens the edit screen for `id_tipo` (a new type when empty) and reads the list again after a save.
    void abrir(const QString& id_tipo);

    ui::grddatos* grdtipos;
    ui::btnnuevo* btnnuevo;
    ui::btneditar* btneditar;
};

class frm_tvehiculo_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tvehiculo_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_tipo;
    ui::txt* txtdescripcion;
    ui::txtnumdec* txttarif_noct;
    ui::txtnumdec* txttarif_diur;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;
};

}  // namespace parking
