#pragma once
// Monthly reading entry: a whole period stall by stall from the server's template, electricity
// (frm_ingreso_medida_luz), water (frm_ingreso_medida_agua) and table rental
// (frm_ingreso_alquiler_mesas). Modeless. The template's `editable` keeps the meaning of the
// registers' procedures that give it ("1": the row may still be entered); every other row is
// locked, and no cell takes an entry while the date is empty.
#include <QString>

#include "members/ctrs_especificos.h"
#include "metering/lectura.h"
#include "ui/cntfecha.h"
#include "ui/grdeditable.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace metering {

class frm_ingreso_base : public ui::form_base {
    Q_OBJECT
public:
    frm_ingreso_base(const QString& titulo, const QString& etiqueta_fecha, QWidget* padre);

    members::cmbperiodo* cmbperiodo1;
    ui::cntfecha* cntfecha1;
    ui::grdeditable* grdhoja;

    const QString& periodo_hoja() const { return periodo_hoja_; }
    bool hay_hoja() const { return !periodo_hoja_.isEmpty(); }
    bool hay_marcas() const;
    // A pick of the period list (the screen's reaction to a choice).
    void elegir_periodo(const QString& id_periodo);

protected:
    // Reads the period's template into the sheet; an unreadable one leaves the grid empty.
    void mostrar(const QString& id_periodo);
    virtual std::optional<zv::Cursor> plantilla(const QString& id_periodo) const = 0;
    virtual void preparar(zv::Cursor& hoja) const = 0;  // the sheet's own columns and order
    // Writes the marked rows; false when a write failed (the gateway has shown its message).
    virtual bool escribir_marcadas() = 0;
    virtual void cambiar_periodo(const QString& id_periodo) = 0;
    // Escape, the close box and "Cerrar" ask about the marked rows (a cell still being typed in
    // counts): Yes saves them (grabar_al_cerrar), No drops them, Cancel keeps the screen open.
    bool confirmar_cierre() override;
    virtual void grabar_al_cerrar() = 0;
    bool entrada_permitida(int fila) const;
    void marcar(int fila);

    QString periodo_hoja_;
    QStringList encabezados_;
};

// Electricity and water.
class frm_ingreso_medida : public frm_ingreso_base {
    Q_OBJECT
public:
    frm_ingreso_medida(Servicio s, QWidget* padre);
    bool init(const ui::Argumentos& args) override;

    ui::btn* btngrabar;
    ui::btn* btncerrar;

    void grabar();

protected:
    std::optional<zv::Cursor> plantilla(const QString& id_periodo) const override;
    void preparar(zv::Cursor& hoja) const override;
    bool escribir_marcadas() override;
    void cambiar_periodo(const QString& id_periodo) override;
    void grabar_al_cerrar() override { guardar(); }

private:
    void guardar();
    Servicio servicio_;
};

class frm_ingreso_medida_luz : public frm_ingreso_medida {
    Q_OBJECT
public:
    explicit frm_ingreso_medida_luz(QWidget* padre = nullptr) : frm_ingreso_medida(Servicio::Luz, padre) {}
};

class frm_ingreso_medida_agua : public frm_ingreso_medida {
    Q_OBJECT
public:
    explicit frm_ingreso_medida_agua(QWidget* padre = nullptr) : frm_ingreso_medida(Servicio::Agua, padre) {}
};

class frm_ingreso_alquiler_mesas : public frm_ingreso_base {
    Q_OBJECT
public:
    explicit frm_ingreso_alquiler_mesas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::btn* btngrabar;  // "Grabar y Cerrar"
    const zv::Decimal& precio() const { return precio_; }
    void grabar_y_cerrar();

protected:
    std::optional<zv::Cursor> plantilla(const QString& id_periodo) const override;
    void preparar(zv::Cursor& hoja) const override;
    bool escribir_marcadas() override;
    void cambiar_periodo(const QString& id_periodo) override;
    void grabar_al_cerrar() override { escribir_marcadas(); }

private:
    zv::Decimal precio_;
};

}  // namespace metering
