#include "loans/pantallas.h"

#include "loans/tareas.h"
#include "zentavo/tareas_inicio.h"

namespace loans {

void registrar_pantallas() {
    zv::inicio::registrar_tarea(zv::inicio::orden_cuota_prestamo, QStringLiteral("genera_cuota_prestamo"),
                                &genera_cuota_prestamo);
}

}  // namespace loans
