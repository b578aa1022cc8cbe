#pragma once
// Registers the screens of the general registers in the screen registry. app::registrar_todo()
// calls it (found by its path: include/<carpeta>/pantallas.h declaring <carpeta>::registrar_pantallas()).
namespace members {
void registrar_pantallas();
}
