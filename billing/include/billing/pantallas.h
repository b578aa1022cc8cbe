#pragma once
// Registers the billing screens in the screen registry. app::registrar_todo() calls it (found by
// its path: include/<carpeta>/pantallas.h declaring <carpeta>::registrar_pantallas()).
namespace billing {
void registrar_pantallas();
}
