/*
 * Runs one of five reports chosen by a three-letter code, through a table of member pointers.
 */
#include "reports/prgreportes.h"

#include <utility>

#include "reports/reportes.h"

namespace reports {

// Case and outer spaces do not matter: " dxp " runs deudas_acumuladas. False means a blank code;
// the report's own result is not passed on.
bool prgreportes(const QString& codigo) {
    const QString c = codigo.trimmed().toUpper();
    if (c.isEmpty()) return false;
    using Metodo = bool (datos::Reportes::*)() const;
    static const std::pair<const char*, Metodo> tabla[] = {
        {"DXP", &datos::Reportes::deudas_acumuladas},
        {"DXC", &datos::Reportes::deudas_acumuladas_x_concepto},
        {"CCT", &datos::Reportes::lista_contratos_activos},
        {"CHC", &datos::Reportes::lista_contratos_x_personas},
        {"PPT", &datos::Reportes::padron_puestos},
    };
    for (const auto& [nombre, metodo] : tabla) {
        if (c == QLatin1String(nombre)) {
            (datos::Reportes().*metodo)();
            break;
        }
    }
    return true;
}

}  // namespace reports
