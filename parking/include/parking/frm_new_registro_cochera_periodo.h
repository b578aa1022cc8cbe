#pragma once
// The older model's period sheet: lines of several days under one number, each entered through
// the line dialog with its own date, shift, payment form and amount, no attendant ("XXXXXXXX")
// and kind "P"; no limit per plate. Returns "X" until the user loads a sheet or writes a line.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_new_registro_cochera_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_new_registro_cochera_periodo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    void salir_numero();
    void agregar_item();
    void editar_linea();
    void eliminar_linea();
    void exportar();

    ui::txt* txtnumplantilla;
    ui::btn* btnagregar;
    ui::grddatos* grddetalle;
    ui::btn* btneliminar;
    ui::btn* btnresumen;
    ui::btn* btnimprimir;
    ui::btn* btnexportar;

private:
    bool cargar(const QString& numero);
    QString numero() const { return txtnumplantilla->text().trimmed(); }
};

}  // namespace parking
