#pragma once
// Registers the loan and aid screens and the start-of-day instalment job. app::registrar_todo()
// calls it (found by its path: include/<carpeta>/pantallas.h declaring <carpeta>::registrar_pantallas()).
namespace loans {
void registrar_pantallas();
}
