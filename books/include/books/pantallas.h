/*
 * Declares the no-argument call meant to register this module's screens.
 */
#pragma once
namespace books {
void registrar_pantallas();
}
