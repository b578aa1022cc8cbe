#pragma once
// Registers the parking screens and programs in the screen registry; the program
// (app/registro_subsistemas) and the tests call it.
namespace parking {
void registrar_pantallas();
}
