#pragma once
// The day sheets of the parking lot: the sheet list frm_cochera_listado (a menu entry) and the
// modal sheet frm_cochera_datos, on which attendants register each day's plates by shift. The
// first registration of a plate on a date is the night shift, the second the day shift, over
// every sheet; a third is refused. A sheet is stored when its first plate is entered.
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <initializer_list>
#include <utility>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

// A plate or a sheet number as stored: trimmed, capitals, left-padded with "0".
QString rellenar(const QString& valor, int ancho);

// An icon button with its tooltip.
ui::btn* boton_icono(QWidget* padre, const char* nombre, const QString& consejo, QStyle::StandardPixmap icono);

// A failed check of a screen: shows the message and puts the focus on the field; true when it failed.
bool falta(bool falla, QWidget* campo, const QString& mensaje);

// The layout of a small dialog: one row per field under its caption, then the buttons at the right.
void campos_y_botones(QWidget* pantalla, std::initializer_list<std::pair<const char*, QWidget*>> campos,
                      std::initializer_list<QPushButton*> botones);

class frm_cochera_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cochera_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads every sheet again, chooses `periodo` (the newest when empty or gone) and moves to
    // `plantilla` when it is listed.
    void actualizar(const QString& periodo = QString(), const QString& plantilla = QString());
    // The sheets of the chosen period, latest date first.
    void mostrar_periodo();

    ui::cmb* cmbperiodo;
    ui::grddatos* grdplantillas;
    ui::btn* btnnuevo;
    ui::btn* btneditar;
    ui::btn* btncomprobante;
    ui::btn* btnimprimir;
    ui::btn* btnresumen;

private:
    QString plantilla_actual() const;
    void abrir_plantilla(const QString& id);
    zv::Cursor todas_;
};

class frm_cochera_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cochera_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    // The sheet number box's leaving step: pads the number and loads a stored sheet.
    void salir_numero();
    // Registers the plate in the plate box (its leaving step and Enter); nothing when empty.
    void registrar_placa();
    void eliminar_registro();
    void editar_registro();
    void buscar_vehiculo();

    ui::txt* txtid_plantilla;
    ui::cntfecha* cntfecha1;
    ui::cmb* cmbresponsable;
    ui::txt* txtplaca;
    ui::btn* btnbuscar;
    ui::grddatos* grddetalle;
    ui::btn* btnresumen;
    ui::btn* btnimprimir;
    ui::btn* btneliminar;

private:
    bool cargar_plantilla(const QString& id);
    bool grabar_cabecera();
    void mostrar_detalle(const QString& id_regitro = QString());
    void aplicar_habilitacion();
    std::optional<QDate> fecha() const;
    bool cerrada_ = false;
    bool en_registro_ = false;  // the plate box's Enter and leaving step both end here
};

}  // namespace parking
