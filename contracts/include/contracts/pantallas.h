#pragma once
// The contracts' screens and start-of-day jobs, registered by the program at start-up.
namespace contracts {
void registrar_pantallas();
}
