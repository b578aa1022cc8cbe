#include "reports/pantallas.h"

#include "reports/reportes.h"
#include "ui/pantallas.h"

namespace reports {

void registrar_pantallas() {
    ui::registrar_programa(QStringLiteral("plan_cuentas"), [](const ui::Argumentos&) { datos::Reportes().plan_cuentas(); });
}

}  // namespace reports
