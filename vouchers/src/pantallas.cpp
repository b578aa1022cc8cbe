#include "vouchers/pantallas.h"

#include "ui/pantallas.h"

namespace vouchers {

// The payment desk's screens register here as they are built; the data service DocEmitir needs
// no registration.
void registrar_pantallas() {}

}  // namespace vouchers
