#pragma once
// The second per-stall reading screen (modal; the stall's identifier): the period rows of
// medidas_x_puesto, the services the list says are read, previous readings shown whole and never
// edited, amounts of readings not rounded, and an update written whole from the screen and row.
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

class QGroupBox;

namespace metering {

class frm_regmedidaserv : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regmedidaserv(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    struct Panel {
        QGroupBox* grupo = nullptr;
        ui::cntfecha* fecha = nullptr;
        ui::txtnumdec* txtmedant = nullptr;
        ui::txtnumdec* txtmedida = nullptr;
    };
    ui::grddatos* grdperiodos;
    Panel luz, agua;
    QGroupBox* grpmesas;
    ui::cont* spndias;
    ui::cont* spnmesas;
    ui::btn* btnactualizar;

    const zv::Cursor& periodos() const { return periodos_; }
    void mostrar(int fila);
    void actualizar();

private:
    void cargar();
    void elegir_periodo(const QString& id_periodo);

    QString id_puesto_;
    zv::Cursor periodos_;
};

}  // namespace metering
