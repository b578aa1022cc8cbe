#include "cashdesk/ctrs_cajas.h"

#include "billing/caja.h"

namespace cashdesk {

cmbfondosop::cmbfondosop(QWidget* padre)
    : members::cmb_lista({[] { return datos::Caja().fondos_aperturados(); }, nullptr, QString(), false,
                          QStringLiteral("desc_fondo"), QStringLiteral("id_ctrlfondo"), QString()},
                         padre) {}

void cmbfondosop::llenar() {
    cargar_datos();
    if (count() == 0) {
        setEnabled(false);
    } else if (count() == 1) {
        setCurrentIndex(0);
        emit click();
        setEnabled(false);
    }
}

QString cmbfondosop::id_control() const { return value().section(u'|', 0, 0).trimmed(); }
QString cmbfondosop::id_fondo() const { return value().section(u'|', 1, 1).trimmed(); }

}  // namespace cashdesk
