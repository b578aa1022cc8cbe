#pragma once
// Registers the report service's programs in the screen registry ("DO plan_cuentas"), so that
// screens of other libraries run them by name without linking this one.
namespace reports {
void registrar_pantallas();
}
