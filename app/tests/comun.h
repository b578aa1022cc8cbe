#pragma once
// Shared set-up of the program's tests: a test database with two users, their staff and posts,
// the required version, and the screen answers.
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/cursor.h"
#include "zentavo/valor.h"

// Readable failures for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace app::prueba {

class BaseApp : public zv::prueba::PruebaBD {
protected:
    void SetUp() override;
    void TearDown() override;

    // A literal statement on the test database (values bound).
    long long sql(const QString& sentencia, const std::vector<zv::Valor>& valores = {});
    zv::Cursor consulta(const QString& sentencia, const std::vector<zv::Valor>& valores = {});
    // A user with a password hashed as the program stores it.
    void crear_usuario(const QString& id, const QString& nombre, const QString& clave, const QString& id_personal,
                       int super, int cambia_clave, int estado = 1);
    void fijar_hora(int hora, int minuto);

    std::shared_ptr<ui::GuionPantallas> pantallas_;
};

}  // namespace app::prueba
