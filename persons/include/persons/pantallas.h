#pragma once
// Registers the person status, history and current-account amount screens.
// app::registrar_todo() calls it (found by its path: include/<carpeta>/pantallas.h).
namespace persons {
void registrar_pantallas();
}
