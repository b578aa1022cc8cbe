#pragma once
// The older model's daily sheet frm_new_registro_cochera and its vehicle-line dialog
// frm_addvehicplant. A sheet has no header row: it is the registrations sharing its eight-digit
// number, and takes its date and attendant from the first one. A known plate enters at night
// first, then by day, at its type's tariffs; a plate without data goes through the dialog.
#include <QDate>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace parking {

// The sheets' count and print buttons, over the trimmed sheet number (nothing without one).
void conectar_resumen_e_impresion(QWidget* pantalla, QPushButton* resumen, QPushButton* imprimir,
                                  std::function<QString()> numero);

// The dialog's answer: ten fields joined by "|" (date, plate, type description, colour, owner,
// shift, payment form, amount, type id, registration id). A "|" or "\" inside a field travels
// escaped with "\", so a typed owner never shifts the fields after it.
QString unir_campos_linea(const QStringList& campos);
QStringList partir_campos_linea(const QString& texto);
// The dialog's answer written over a registration (date, plate, type, colour, owner, shift,
// payment form, amount); the other columns stay as they are.
void aplicar_campos(zv::Registro& reg, const QStringList& campos);

// What both sheets do with a grid line (the columns of registros_x_plantilla). The edit opens the
// line dialog with `fecha` and writes its answer over the stored registration; true when written.
bool editar_registro(const zv::Cursor& lineas, int fila, const QDate& fecha, QWidget* padre);
// Deletes an unbilled line with its message: true deleted, false refused, nullopt nothing done.
std::optional<bool> eliminar_registro(const zv::Cursor& lineas, int fila);
// Fills a copy of Plantillas/pltCochera.xlsx: C4 the number, C6 the date and C8 the attendant
// when given, from row 11 plate, type, colour, owner and amount; saves and opens it.
void exportar_plantilla(const QString& numero, const std::optional<QDate>& fecha, const QString& responsable,
                        const zv::Cursor& lineas);

class frm_addvehicplant : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_addvehicplant(QWidget* padre = nullptr);
    int num_argumentos() const override { return 3; }  // date, plate, registration id; each optional
    bool init(const ui::Argumentos& args) override;
    // The plate box's leaving step: a known plate of six characters fills the vehicle's data.
    void salir_placa();
    // The type's tariff for the chosen shift, once both are chosen.
    void proponer_monto();
    void confirmar();

    ui::cntfecha* cntfecha1;
    ui::txt* txtplaca;
    ui::cmb* cmbtipo;
    ui::txt* txtcolor;
    ui::txt* txtchofer;
    ui::cmb* cmbturno;
    ui::cmb* cmbfpago;
    ui::txtnumdec* txtmonto;
    ui::btn* btnagregar;

private:
    void habilitar();
    QString id_registro_;
};

class frm_new_registro_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_new_registro_cochera(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    // The sheet number box's leaving step: pads the number and loads a sheet that has lines.
    void salir_numero();
    void registrar_placa();
    void editar_linea();
    void eliminar_linea();
    void exportar();

    ui::txt* txtnumplantilla;
    ui::cntfecha* cntfecha1;
    ui::cmb* cmbresponsable;
    ui::txt* txtplaca;
    ui::btn* btnregistrar;
    ui::grddatos* grddetalle;
    ui::btn* btneliminar;
    ui::btn* btnresumen;
    ui::btn* btnimprimir;
    ui::btn* btnexportar;
    ui::btn* btnremplazar;

private:
    void cargar(const QString& numero);
    void nueva();
    void habilitar();
    QString numero() const { return txtnumplantilla->text().trimmed(); }
    std::optional<QDate> fecha() const;
    bool cargada_ = false;
};

}  // namespace parking
