#pragma once
// "Generación de Cierre Periodo": several closed sessions of one fund (for instance a month) into
// plCierrePer.xlsx: the first session's opening amount, the last one's closing amount, the income
// and expense in between, one line per document and a total per document type.
#include <QDate>

#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace billing {
class cmbfonop;
}
namespace ui {
class btn;
class cntfecha;
}  // namespace ui

namespace cashdesk {

class txtimporte;

class frm_cierres_x_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cierres_x_periodo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar_fondo();
    // The leaving steps of the two date boxes.
    void salir_inicio();
    void salir_cierre();
    void generar();

    // Totals of the document rows: income ("I"), expense ("E") and, per Tipo_Documento in its
    // order, Doc_Emitido with the sum of every kind.
    struct Totales {
        zv::Decimal ingresos, egresos;
        zv::Cursor por_tipo;
    };
    static Totales totales(const zv::Cursor& documentos);

    billing::cmbfonop* cmbfondo;
    ui::cntfecha* txtinicio;
    ui::cntfecha* txtcierre;
    txtimporte* txtmonto_apertura;
    txtimporte* txtmonto_cierre;
    ui::btn* btngenerar;

private:
    void habilitar();
    void limpiar_fechas();
    zv::Cursor cerradas_;
};

}  // namespace cashdesk
