#pragma once
// Registers the metering screens in the screen registry; the program (app/registro_subsistemas)
// and the tests call it.
namespace metering {
void registrar_pantallas();
}
