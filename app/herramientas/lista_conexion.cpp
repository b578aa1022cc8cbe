// Writes a connection list (Soporte/SetEmpresa.txt) of one default entry, its credentials
// scrambled as the program reads them, readable by the owner only.
//   zentavo-lista-conexion <file>   (stdin: name, driver, server, database, user, password; one a line)
#include <sys/stat.h>

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "zentavo/conexion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: zentavo-lista-conexion <archivo>\n");
        return 2;
    }
    QString v[6];
    for (auto& campo : v) {
        std::string linea;
        if (!std::getline(std::cin, linea)) return 2;
        campo = QString::fromStdString(linea).trimmed();
    }
    // Created private before anything is written into it.
    umask(077);
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream salida(&f);
    salida << conexion::FileConexion::linea(v[0], v[1], v[2], v[3], v[4], v[5], 1) << "\r\n";
    return salida.status() == QTextStream::Ok ? 0 : 1;
}
