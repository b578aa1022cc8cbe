// Reads one password from standard input and prints its Argon2id hash (the installer sets the
// demonstration users' first passwords with it; a password never travels on a command line).
#include <cstdio>
#include <iostream>
#include <string>

#include <QString>

#include "zentavo/seguridad.h"

int main() {
    std::string linea;
    if (!std::getline(std::cin, linea)) return 2;
    const QString hash = seguridad::hash_clave(QString::fromStdString(linea));
    if (hash.isEmpty()) return 1;
    std::printf("%s\n", qPrintable(hash));
    return 0;
}
