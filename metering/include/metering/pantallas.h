#pragma once
// Registers the metering screens in the screen registry; the program calls it once at start-up,
// with every library's.
namespace metering {
void registrar_pantallas();
}
