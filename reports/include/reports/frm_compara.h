#pragma once
// "Reporte Comparativo de Ingresos | Egresos": month by month over up to twelve periods, the cash
// income and expense of members, tenants and external clients with the totals and each kind's
// difference, into PltCiompara.xlsx. Not modal; reached from the menu.
#include <QDate>
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace members {
class cntperiodo;
}

namespace reports {

class frm_compara : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_compara(QWidget* padre = nullptr);
    void generar();

    // The first day of `desde`'s month and the last day of `hasta`'s (yyyymm texts).
    static QDate primer_dia(const QString& periodo);
    static QDate ultimo_dia(const QString& periodo);
    // The periods (id_periodo, nomperiodo) whose number lies between the two, in the given order.
    static zv::Cursor periodos_del_rango(const zv::Cursor& periodos, const QString& desde, const QString& hasta);
    // One row per period (id_periodo, descperiodo and the twelve amounts isocio .. dtotal) from
    // the movements dated between `inicio` and `fin` whose idperiodo has a row; `total` with the
    // tax, `subtotal` without.
    static zv::Cursor comparar(const zv::Cursor& periodos, const zv::Cursor& movimientos, const QDate& inicio,
                               const QDate& fin, bool con_impuesto);

    members::cntperiodo* cntdesde;
    members::cntperiodo* cnthasta;
    ui::chk* chkimpuesto;
    ui::btn* btngenerar;
};

}  // namespace reports
