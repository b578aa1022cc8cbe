#pragma once
// The person histories and management comparisons of this library, registered by name.
namespace reports {
void registrar_pantallas_historial();
}
