#pragma once
// Registers the cash-desk screens and the two open-cash checks of start-up and shutdown.
// app::registrar_todo() calls it (found by its path: include/<carpeta>/pantallas.h).
namespace cashdesk {
void registrar_pantallas();
}
