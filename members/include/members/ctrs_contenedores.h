#pragma once
// Compound controls for a recurring choice: a billing period (cntperiodo), an accounting period
// (cntctbperiodo), an order series with its number (cntserie), a free stall with its description
// (cntdtpuesto), and two that no screen places (cntbarrasup, cntcontacto). A period is always
// the six characters "yyyymm". A failed data-service call leaves the control empty after the
// gateway's message.
#include <QString>

#include "members/ctrs_especificos.h"
#include "ui/controles_genericos.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"

class QSpinBox;

namespace members {

// Month and year up to the workstation's month; a later period is refused with a message.
class cntperiodo : public ui::cnt {
    Q_OBJECT
public:
    static constexpr int kPrimerAnio = 2020;
    explicit cntperiodo(QWidget* padre = nullptr);
    QString id_periodo;
    ui::cmb* CmbMes;
    ui::cmb* CmbAnio;

    // The reaction to a choice of month or year (screens that set the combos call it).
    void elegir();

private:
    void elegir_actual();
};

// Month and year 2017-2032; every period is accepted here.
class cntctbperiodo : public ui::cnt {
    Q_OBJECT
public:
    explicit cntctbperiodo(QWidget* padre = nullptr);
    QString id_periodo;
    ui::cmb* CmbPeriodo;
    QSpinBox* SpnAnio;

    void actualizar();  // id_periodo from the spinner's year and the month chosen
};

// The series of one kind of collection order ("I" income, "E" expense) and its number.
class cntserie : public ui::cnt {
    Q_OBJECT
public:
    // Without a kind: "Debe de determinar el tipo de recibo ..." and no control.
    static cntserie* crear(const QString& tipo, QWidget* padre = nullptr);
    const QString& tipo() const { return tipo_; }

    ui::cmb* CmbSerie;
    ui::txt* TxtNumero;

    // Draws the next number of the chosen series from the server into TxtNumero, when the screen
    // saves. Empty text without a series or after a failed call (the gateway's message).
    QString generar_correlativo();
    // The reaction to a choice: the last number plus one as a preview.
    void elegir();

  signals:
    void serie_elegida();

private:
    cntserie(const QString& tipo, QWidget* padre);
    void cargar();
    QString tipo_;
    zv::Cursor qseries_;
};

// A stall without a current holder and its description.
class cntdtpuesto : public ui::cnt {
    Q_OBJECT
public:
    explicit cntdtpuesto(QWidget* padre = nullptr);
    ui::cmb* CmbPuesto;
    // The twelve read-only boxes, in the order of their labels.
    ui::txt *txtcategoria, *txtmts2, *txtambientes, *txtcnxelect, *txttipomedluz, *txtfuncluz, *txtcnxagua,
        *txttipomedagua, *txtfuncagua, *txtpuerta, *txtpisos, *txtparedes;

    // Fills the boxes for the chosen stall; runs when a stall is chosen.
    void cargar_datos();

private:
    void vaciar();
};

// A label reading "99:99:99" beside a timer; nothing more.
class cntbarrasup : public ui::cnt {
    Q_OBJECT
public:
    explicit cntbarrasup(QWidget* padre = nullptr);
    ui::lbtexto* lblhora;
    ui::crono* tmrhora;
};

// The required version (prg01) and the support contact lines (prg03, prg05, prg06, prg07).
class cntcontacto : public ui::cnt {
    Q_OBJECT
public:
    explicit cntcontacto(QWidget* padre = nullptr);
    ui::lbtexto* lblcontacto;
};

}  // namespace members
