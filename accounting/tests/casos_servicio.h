#pragma once
// The table of cases of the accounting data service's tests: each method's captured call (the
// procedure with its values in order, or for a record write the number of values) and the shape
// of its answer (the leading columns in order, a positive result for a write).
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "accounting/contabilidad.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"

namespace accounting::prueba {

using RespuestaServicio = std::variant<std::optional<zv::Cursor>, int>;

struct CasoServicio {
    const char* metodo;
    const char* llamada;   // the captured call; for a record write only its procedure
    int valores_registro;  // > 0: a record write with that many values
    std::function<RespuestaServicio(const datos::Contabilidad&)> correr;
    QStringList columnas;  // leading result columns, in order (queries)
    std::function<void(const zv::Cursor&)> revisar = nullptr;
};

inline zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, zv::Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

// Runs every case with the gateway capturing the text of each call; no case may show a box.
inline void comprobar_casos(const std::vector<CasoServicio>& casos, zv::MensajesGuion& msg) {
    zv::ctx().lproduccion = false;
    const datos::Contabilidad g;
    for (const CasoServicio& c : casos) {
        SCOPED_TRACE(c.metodo);
        msg.limpiar();
        const RespuestaServicio r = c.correr(g);
        EXPECT_TRUE(msg.cajas().empty()) << msg.textos().join(u'\n').toStdString();
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        const std::optional<QString> capturada = gestor_bd::comando_capturado(proc);
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro);
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_GT(std::get<int>(r), 0);
            continue;
        }
        EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        if (std::holds_alternative<int>(r)) {
            EXPECT_GT(std::get<int>(r), 0);
        } else {
            const auto& cur = std::get<std::optional<zv::Cursor>>(r);
            ASSERT_TRUE(cur.has_value());
            EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
            if (c.revisar) c.revisar(*cur);
        }
    }
}

}  // namespace accounting::prueba
