#pragma once
// Monthly reading sheets: all readings of one period keyed in as one sheet, electricity
// (frm_registro_medida_electricidad) and water (frm_registro_medida_agua). Modeless. Rows of a stall
// whose previous period has no reading are red and take no reading; "Med Anterior" is editable on
// the sheet of "202501" alone. A sheet is open or closed for saving; a closed sheet takes no entry.
// Readings are priced at the value in force; the previous reading carried back to the previous
// period's record re-works that record's consumption and amount at its own tariff.
#include <QString>

#include "members/ctrs_contenedores.h"
#include "metering/lectura.h"
#include "ui/cntfecha.h"
#include "ui/grdeditable.h"
#include "ui/form_base.h"

namespace metering {

class frm_registro_medida : public ui::form_base {
    Q_OBJECT
public:
    frm_registro_medida(Servicio s, QWidget* padre);
    bool init(const ui::Argumentos& args) override;

    members::cntperiodo* cntperiodo1;
    ui::cntfecha* fecmedida;
    ui::btn* btnmostrar;
    ui::btn* btngrabar;
    ui::grdeditable* grdhoja;

    const QString& periodo_hoja() const { return periodo_hoja_; }
    bool abierta() const { return abierta_; }
    void mostrar();
    void grabar();

private:
    enum class Guardado { Nada, Parado, Hecho };
    Guardado guardar();
    void leer(const QString& id_periodo);
    void salir_celda(int fila, int columna, const zv::Valor& antes);
    // Carries the sheet's previous reading into the previous period's record.
    bool corregir_anterior(const QString& id_reganterior, const QString& id_puesto, const zv::Decimal& medida);

    Servicio servicio_;
    QString periodo_hoja_;
    bool abierta_ = false;
};

class frm_registro_medida_electricidad : public frm_registro_medida {
    Q_OBJECT
public:
    explicit frm_registro_medida_electricidad(QWidget* padre = nullptr) : frm_registro_medida(Servicio::Luz, padre) {}
};

class frm_registro_medida_agua : public frm_registro_medida {
    Q_OBJECT
public:
    explicit frm_registro_medida_agua(QWidget* padre = nullptr) : frm_registro_medida(Servicio::Agua, padre) {}
};

}  // namespace metering
