#pragma once
// Registers the electronic-invoicing screens in the screen registry; the program
// (app/registro_subsistemas) and the tests call it.
namespace einvoice {
void registrar_pantallas();
}
