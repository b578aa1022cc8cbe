#pragma once
// The day's exchange rate: the start-of-day job that stores it once per day from the outside
// lookup, and the browser of the stored rates by period.
#include <QDate>

#include "plataforma/apis.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace accounting {

// Stores the rates of `fecha` with the logged-in user unless the day has a row already. A lookup
// without both rates stores nothing and says nothing (the next start asks again); a second
// workstation storing the same day meanwhile leaves the first row and shows nothing.
void act_tcambio(const QDate& fecha, datos::Apis& apis);
void act_tcambio(const QDate& fecha);  // with the installation's lookup

// Fills every day of January 2025 that has no row yet, in date order.
void tcambio2024();

class frm_tcambio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tcambio(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Shows the days of the period in `fila` of the period grid, latest first.
    void mostrar_periodo(int fila);

    ui::grddatos* grdperiodos;
    ui::grddatos* grddias;

private:
    zv::Cursor tasas_;
};

}  // namespace accounting
