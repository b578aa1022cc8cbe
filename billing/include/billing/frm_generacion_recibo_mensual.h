#pragma once
// frm_generacion_recibo_mensual (modeless): a period's stalls with a picture of their state, one
// stall's order or every pending stall's by this screen's own charge rules (each stall's lines,
// header and control row in one server transaction), and the delete of an unpaid order (header,
// lines and control row together, for a user with the attribute cja05).
#include <QString>

#include "billing/frm_ordenes_mensuales.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

class QProgressBar;

namespace billing {

class frm_generacion_recibo_mensual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generacion_recibo_mensual(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbperiodo;
    ui::opts* optorden;  // 1 id_puesto, 2 desc_puesto, 3 apenom_persona
    ui::lstplus* lstpuestos;
    ui::btn* btngenerar;
    ui::btn* btneliminar;
    ui::btn* btntodos;
    QProgressBar* pgbavance;
    // Set during the run over all stalls: refusals and the success message stay silent.
    bool masivo = false;

    // Refills the period list and chooses its newest period.
    void actualizar_grilla();
    void cargar_puestos();
    void ordenar();
    // The chosen stall's identifier (empty when none).
    QString puesto_elegido() const;
    void elegir_puesto(const QString& id_puesto);
    const zv::Cursor& puestos() const { return puestos_; }

    Generacion genera_orden(const QString& id_puesto, const QString& id_periodo);
    void generar_seleccionado();
    void generar_todos();
    void eliminar_orden();

private:
    zv::Cursor puestos_;
};

}  // namespace billing
