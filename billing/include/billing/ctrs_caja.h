#pragma once
// Lookup lists over the billing data service, of the family of the registers' lists
// (members/ctrs_especificos.h): they fill themselves on first need and keep only their rows.
#include <QString>

#include "members/ctrs_especificos.h"

namespace billing {

// Active concepts showing desc_corta, bound to id_concepto, in desc_larga order. `tipo` "I"
// income concepts, "E" expense concepts, "T" (or empty) every active concept.
class cmbconceptos : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbconceptos(const QString& tipo = QString(), QWidget* padre = nullptr);
    const QString& tipo() const { return tipo_; }

private:
    QString tipo_;
};

// Active operating funds in the server's order, showing descripcion, bound to id_fondo; when any
// is listed it stands on the default fund of parameter cja34 (no choice when that fund is not listed).
class cmbfonop : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbfonop(QWidget* padre = nullptr);
};

}  // namespace billing
