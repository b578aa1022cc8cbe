#pragma once
// The older sheet screen frm_registro_cochera: every vehicle ever registered on one grid, the
// ones present ticked, and the sheet saved whole. A ticked line is saved when it has a
// registration id; unticking a saved line deletes its registration at once. A save writes every
// ticked line or none (one transaction), so a failed save leaves the grid as it was and the next
// one writes each line once.
#include <QDate>
#include <optional>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace parking {

class frm_registro_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_cochera(QWidget* padre = nullptr);
    int num_argumentos() const override { return 0; }
    bool init(const ui::Argumentos& args) override;

    // The sheet number box's leaving step: pads the number and builds the sheet.
    void salir_numero();
    void buscar(const QString& texto);
    // Double-click on a line: ticks, unticks or deletes it.
    void marcar(int fila);
    void agregar_vehiculo();
    void editar_linea();
    // Saves the ticked lines; true when written (also with none ticked).
    bool grabar();
    void generar_comprobante();
    void resumen();
    void imprimir();
    void exportar();

    ui::txt* txtnumplantilla;
    ui::cntfecha* cntfecha1;
    ui::cmb* cmbresponsable;
    ui::txt* txtbuscar;
    ui::grddatos* grddetalle;
    ui::btn* btnagregar;
    ui::btn* btneditar;
    ui::btn* btngrabar;
    ui::btn* btncomprobante;
    ui::btn* btnresumen;
    ui::btn* btnimprimir;
    ui::btn* btnexportar;

private:
    void construir();
    bool completa() const;
    QString numero() const;
    zv::Cursor lineas_vacias() const;
    QString construida_;  // the number the grid was built for
};

}  // namespace parking
