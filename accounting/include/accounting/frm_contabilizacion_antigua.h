#pragma once
// The older posting screens and the provisions:
//   contabilizar_periodo  one entry type by its concept rules, the discount concept in a second
//       pass through the rules of the concept it lowers with the sides swapped;
//   frm_contabilización_asientos  one of the fixed kinds "RB", "MV", "RC" from the concepts' links;
//   frm_procesar_asientos / frm_procesar_provision  "MV" / "RB" of a closed period;
//   frm_provicion  the provisions of a period range into Plantillas/plProvision.xlsx.
// Each posting replaces its lines in one run of the journal write step (escritura_asientos.h):
// all or nothing, however many workstations post the same period and kind at once. A posting
// acts only on what was computed or previewed for the period (and kind) chosen now; changing the
// period empties the preview.
#include <QDate>
#include <QString>
#include <vector>

#include "accounting/escritura_asientos.h"
#include "members/ctrs_contenedores.h"
#include "members/ctrs_especificos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace accounting {

// "Contabilización y Generación de Asientos".
class contabilizar_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit contabilizar_periodo(QWidget* padre = nullptr);
    void calcular();
    void contabilizar();
    void detalle();
    void configurar_concepto();

    members::cntctbperiodo* cntperiodo;
    ui::cmb* cmbtipo;
    ui::grddatos* grdresumen;
    ui::grddatos* grdnocontab;
    ui::btn* btndetalle;
    ui::btn* btncontabilizar;

    // The computed lines, in the order they were made.
    const std::vector<LineaAsiento>& lineas() const { return lineas_; }

private:
    void vaciar();
    std::vector<LineaAsiento> lineas_;
    QString listo_periodo_, listo_tipo_;  // what the lines were computed for
};

// "Contabilización de Periodo" of the fixed kinds.
class frm_contabilizacion_asientos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_contabilizacion_asientos(QWidget* padre = nullptr);
    void visualizar();
    void contabilizar();
    void vincular();

    members::cntctbperiodo* cntperiodo;
    ui::cmb* cmbtipo;  // "RB", "MV", "RC"
    ui::btn* btnvisualizar;
    ui::grddatos* grdvinculados;
    ui::grddatos* grdsinvincular;
    ui::btn* btncontabilizar;

private:
    void vaciar();
    zv::Cursor filas_;
    QString listo_periodo_, listo_tipo_;
};

// The twins "Contabilización de Movimientos" ("MV") and "Provisión por Periodo" ("RB").
class frm_procesar_base : public ui::form_base {
    Q_OBJECT
public:
    void previsualizar();
    void contabilizar();
    void vincular();

    members::cntctbperiodo* cntperiodo;
    ui::btn* btnprevisualizar;
    ui::grddatos* grddetalle;
    ui::grddatos* grdresumen;
    ui::btn* btncontabilizar;

protected:
    frm_procesar_base(bool provision, QWidget* padre);
    void vaciar();
    const bool provision_;
    zv::Cursor filas_;  // id_cuenta, descripcion, debe, haber, id_concepto, id_registro, fecha, contabilizar
    QString listo_periodo_;
    ui::txt* txtse_contabilizan = nullptr;
    ui::txt* txtno_contabilizan = nullptr;
    ui::txt* txttotal_registros = nullptr;

public:
    ui::txt* se_contabilizan() const { return txtse_contabilizan; }
    ui::txt* no_contabilizan() const { return txtno_contabilizan; }
    ui::txt* total_registros() const { return txttotal_registros; }
};

class frm_procesar_asientos : public frm_procesar_base {
    Q_OBJECT
public:
    explicit frm_procesar_asientos(QWidget* padre = nullptr) : frm_procesar_base(false, padre) {}
};

class frm_procesar_provision : public frm_procesar_base {
    Q_OBJECT
public:
    explicit frm_procesar_provision(QWidget* padre = nullptr) : frm_procesar_base(true, padre) {}
};

// "Proyección de Provisión", modal.
class frm_provicion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_provicion(QWidget* padre = nullptr);
    void generar();

    members::cmbperiodo* cmbdesde;
    members::cmbperiodo* cmbhasta;
    ui::btn* btngenerar;
};

}  // namespace accounting
