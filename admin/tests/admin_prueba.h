#pragma once
// Base of the administration tests: the shared test database, the screens registered, literal
// reads and writes for checking what the server holds.
#include <QString>

#include "admin/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace admin::prueba {

class BaseAdmin : public zv::prueba::PruebaBD {
protected:
    void SetUp() override {
        PruebaBD::SetUp();
        admin::registrar_pantallas();
    }
    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // A literal statement: the rows it touched, or -1.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

}  // namespace admin::prueba
