#pragma once
// What posting produced, read only: the three journal reports of a period range (run as the
// report service's programs asientos_x_periodo, asientos_detallado_por_periodo and
// asientos_documentos_periodo), one issued document's entry with its totals at the day's
// exchange rate, the postings made, and a concept's documents left unposted.
#include <QString>

#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace accounting {

// The period range "Desde" / "Hasta" of the report screens and its checks.
class frm_rango_asientos : public ui::form_base {
    Q_OBJECT
public:
    members::cntctbperiodo* cntdesde;
    members::cntctbperiodo* cnthasta;
    ui::btn* btngenerar;

protected:
    frm_rango_asientos(const QString& titulo, QWidget* padre);
    // "Error de Seleccione del Periodo a mostrar" and "No puede Reportar a futuro", in this order.
    bool periodo_valido() const;
    bool periodo_ordenado() const;
    bool periodo_no_futuro() const;
    class QVBoxLayout* cuerpo_;
};

// "Asientos Contables por Periodo": the trial balance by account level, optionally for a range of
// titles.
class frm_asientos_periodo : public frm_rango_asientos {
    Q_OBJECT
public:
    explicit frm_asientos_periodo(QWidget* padre = nullptr);
    void todo_el_plan();
    void generar();

    ui::cmb* cmbcta_desde;
    ui::cmb* cmbcta_hasta;
    ui::chk* chktodo;
};

// "Asientos Contables Detallado por Periodo": every journal line of the range.
class frm_asientos_detallado_x_periodo : public frm_rango_asientos {
    Q_OBJECT
public:
    explicit frm_asientos_detallado_x_periodo(QWidget* padre = nullptr);
    void generar();
};

// "Asientos Contables Detallado Documento en Periodo": the entries by document, printed.
class frm_asientos_detalle_x_documento_periodo : public frm_rango_asientos {
    Q_OBJECT
public:
    explicit frm_asientos_detalle_x_documento_periodo(QWidget* padre = nullptr);
    void generar();
};

// "Asiento de Documento", modeless, with an issued document's id: its lines summed by account,
// the totals, and the totals divided by the buying ("C") or selling ("V") rate of the issue date.
// Not opened without an id or for a document never posted. A rate record with a rate of 0.000
// counts as none: the list is emptied and disabled and the converted totals stay 0.00.
class frm_asiento_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_asiento_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void convertir();

    ui::txt* txtid_documento;
    ui::txt* txtdocumento;
    ui::txt* txtcontabilizado;
    ui::txt* txtoperacion;
    ui::txt* txtfec_documento;
    ui::txt* txtfec_actualizacion;
    ui::grddatos* grdasiento;
    ui::txt* txtdebe;
    ui::txt* txthaber;
    ui::cmb* cmbtcambio;
    ui::txt* txtdebe_me;
    ui::txt* txthaber_me;

private:
    zv::Decimal debe_, haber_, compra_, venta_;
};

// "Control de Procesos Cobtabilización": the postings made, read only.
class frn_control_contabilizacion : public ui::form_base {
    Q_OBJECT
public:
    explicit frn_control_contabilizacion(QWidget* padre = nullptr);
    ui::grddatos* grdcontrol;
};

// "Ver Documentos", modal, with a concept id and a period: the documents of the concept in the
// period that have no journal entry.
class frm_ver_documentos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ver_documentos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;
    ui::grddatos* grddocumentos;
};

}  // namespace accounting
