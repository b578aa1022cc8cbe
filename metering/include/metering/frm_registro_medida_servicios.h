#pragma once
// One stall period by period: its electricity and water readings and its table rental, entered or
// corrected under the rules of a reading (metering/lectura.h). Modeless; opened with the stall's
// identifier; answers nothing.
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

class QGroupBox;

namespace metering {

// The five controls of a reading service.
struct PanelLectura {
    QGroupBox* grupo = nullptr;
    ui::txtnumdec* txtmedant = nullptr;
    ui::txtnumdec* txtmedper = nullptr;
    ui::cntfecha* fecha = nullptr;
    ui::txt* txtrecibo = nullptr;
    ui::chk* chkcambio = nullptr;
    void habilitar(bool si);
};

class frm_registro_medida_servicios : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_medida_servicios(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdperiodos;
    PanelLectura luz, agua;
    QGroupBox* grpmesas;
    ui::cont* spnmesas;
    ui::cont* spndias;
    ui::txt* txtrecibo_alq;
    ui::btngrabar* btngrabar;

    const zv::Cursor& periodos() const { return periodos_; }
    // Shows a period row in the boxes.
    void mostrar(int fila);
    void grabar();

private:
    void cargar();
    void elegir_periodo(const QString& id_periodo);

    QString id_puesto_;
    zv::Registro puesto_;
    zv::Cursor periodos_;
    bool con_luz_ = false, con_agua_ = false, con_mesas_ = false;
};

}  // namespace metering
