#pragma once
// Registers the payment desk's screens and programs in the screen registry; the program
// (app/registro_subsistemas) and the tests call it.
namespace vouchers {
void registrar_pantallas();
}
