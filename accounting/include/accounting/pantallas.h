#pragma once
// Registers the accounting screens in the screen registry; the program calls it once at
// start-up, with every library's.
namespace accounting {
void registrar_pantallas();
}
