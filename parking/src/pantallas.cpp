#include "parking/pantallas.h"

namespace parking {

// The parking screens register here as they are built; their prints are programs of reports.
void registrar_pantallas() {}

}  // namespace parking
