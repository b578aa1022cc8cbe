#pragma once
// Registers the screens of the general registers in the screen registry; the program calls it
// once at start-up, with every library's.
namespace members {
void registrar_pantallas();
}
