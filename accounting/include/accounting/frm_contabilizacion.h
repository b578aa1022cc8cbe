#pragma once
// The posting screens: the period posting frm_generar_asientos (one entry type or all of them,
// held by one user at a time through the screen lock CTB01), and the postings by collection order
// (frm_contabilizar_x_recibo) and by issued document (frm_contabilizar_x_documento). Each one
// computes a preview and writes exactly the lines of that preview, for the period and entry type
// it was computed for, through escribir_asientos (all or nothing).
#include <QString>
#include <optional>

#include "accounting/contabilizacion.h"
#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace accounting {

class frm_generar_asientos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generar_asientos(QWidget* padre = nullptr);
    // Takes the lock (or refuses the screen with the holder's name) and lists the entry types.
    bool init(const ui::Argumentos& args) override;

    members::cntctbperiodo* cntperiodo;
    ui::cmb* cmbtipo;
    ui::grddatos* grdresumen;
    ui::grddatos* grdnocontab;
    ui::btn* btncontabilizar;
    ui::btn* btnprocesar;
    ui::cnt* cntprogreso;
    ui::etiqueta* lblprogreso;

    // The lines of the chosen period and type, the grids and the not-posted concepts.
    void calcular();
    // Writes the computed lines; false when nothing was ready or the writing failed.
    bool contabilizar(bool preguntar_otro = true);
    void procesar_todos();
    // Lines computed to the end for the period and type now chosen.
    bool listo() const;
    const std::optional<Calculo>& calculo() const { return calculo_; }

protected:
    void paso_cierre() override;

private:
    QString periodo_elegido() const;
    void liberar();
    std::optional<Calculo> calculo_;
    QString listo_periodo_, listo_tipo_;
    bool bloqueo_ = false;
};

// What the postings by collection order and by issued document share: a period list, an entry
// type list, the preview grids with their four counters and "Generar Asientos".
class frm_contabilizar_previa : public ui::form_base {
    Q_OBJECT
public:
    ui::lst* lstperiodo;
    ui::cmb* cmbtipo;
    ui::grddatos* grdresumen;
    ui::grddatos* grdnocontab;
    ui::txt* txtcuentas;     // "Cuentas Afectadas"
    ui::txt* txtasientos;    // "Asientos en total a generar"
    ui::txt* txtconceptos;   // "Conceptos sin Configurar"
    ui::txt* txtsincontab;   // "Asientos sin Contabilizar"
    ui::btn* btngenerar;
    ui::etiqueta* lblprogreso;

    bool init(const ui::Argumentos& args) override;
    void previa();
    // The run: false when no preview was ready, the replacement was declined or the writing failed.
    bool generar();
    bool listo() const;
    const std::optional<Calculo>& calculo() const { return calculo_; }

protected:
    struct Forma {
        QString periodos;       // the letter of periodos_para_contabilizar
        QString origen_tipos;   // "R" or empty for every origin
        QStringList encabezados_resumen, encabezados_sin_regla;
        QString etiqueta_sin_regla;  // empty: none
        QString pantalla_regla;      // opened by a double click on a concept without rules
        bool previa_tras_regla;      // the preview is built again when that screen closes
        CorridaAsientos::Numeracion numeracion;
    };
    frm_contabilizar_previa(const Forma& forma, QWidget* padre);
    virtual std::optional<Calculo> calcular(const QString& periodo, const QString& id_tipo) const = 0;

private:
    void configurar_concepto();
    Forma forma_;
    std::optional<Calculo> calculo_;
    QString listo_periodo_, listo_tipo_;
};

class frm_contabilizar_x_recibo : public frm_contabilizar_previa {
    Q_OBJECT
public:
    explicit frm_contabilizar_x_recibo(QWidget* padre = nullptr);

protected:
    std::optional<Calculo> calcular(const QString& periodo, const QString& id_tipo) const override;
};

class frm_contabilizar_x_documento : public frm_contabilizar_previa {
    Q_OBJECT
public:
    explicit frm_contabilizar_x_documento(QWidget* padre = nullptr);

protected:
    std::optional<Calculo> calcular(const QString& periodo, const QString& id_tipo) const override;
};

}  // namespace accounting
