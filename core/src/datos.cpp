#include "zentavo/datos.h"

#include <QRegularExpression>

#include "gestor_bd_interno.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace datos {

namespace {

conexion::MySql* conexion_actual() {
    conexion::MySql* cn = zv::ctx().oconexion.get();
    if (!cn) zv::mensajes().aviso(QStringLiteral("No existe el Hangle de conexión correcto"));
    return cn;
}

// Only names the server itself reported are pasted into a statement, and only plain ones.
bool identificador_simple(const QString& nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,63}$"));
    return re.match(nombre).hasMatch();
}

}  // namespace

QString aaadatosaaa::generar_nombre_cursor() const { return zv::generar_nombre_cursor(); }

std::optional<zv::Cursor> aaadatosaaa::consultar(const QString& procedimiento,
                                                 const std::vector<zv::Valor>& valores) const {
    gestor_bd::MySql g;
    if (!g.set_procedimiento(procedimiento)) return std::nullopt;
    for (const zv::Valor& v : valores) g.add_parametro(v);
    conexion::MySql* cn = conexion_actual();
    if (!cn) return std::nullopt;
    cn->conectar();
    auto cur = g.ejecutar(*cn, generar_nombre_cursor());
    cn->desconectar();
    return cur;
}

int aaadatosaaa::ejecutar(const QString& procedimiento, const std::vector<zv::Valor>& valores) const {
    gestor_bd::MySql g;
    if (!g.set_procedimiento(procedimiento)) return 0;
    for (const zv::Valor& v : valores) g.add_parametro(v);
    conexion::MySql* cn = conexion_actual();
    if (!cn) return 0;
    cn->conectar();
    const int r = g.ejecutar(*cn);
    cn->desconectar();
    return r;
}

int aaadatosaaa::ejecutar_registro(const QString& procedimiento, const zv::Registro& reg) const {
    // "Valido" marks objects of registro_a_objeto; it is no column.
    std::vector<zv::Valor> valores;
    for (const auto& [nombre, valor] : reg.propiedades()) {
        if (nombre.compare(QLatin1String("Valido"), Qt::CaseInsensitive) == 0) continue;
        valores.push_back(valor);
    }
    return ejecutar(procedimiento, valores);
}

std::optional<zv::Cursor> aaadatosaaa::obtener_estructura_tabla(const QString& tabla) const {
    if (tabla.trimmed().isEmpty()) return std::nullopt;
    const auto& cn = zv::ctx().oconexion;
    const QString bd = cn ? cn->base_datos() : QString();
    return consultar(QStringLiteral("prg_estrucura_tabla"), {bd, tabla.trimmed()});
}

std::optional<zv::Registro> aaadatosaaa::registro_a_objeto(const QString& tabla, const QString& clave) const {
    if (tabla.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar el nombre de la tabla"));
        return std::nullopt;
    }
    if (clave.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de pasar un valor de indice para la tabla"));
        return std::nullopt;
    }
    const QString t = tabla.trimmed().toLower();
    const QString k = clave.trimmed().toUpper();

    const std::optional<zv::Cursor> estructura = obtener_estructura_tabla(t);
    QString columna_clave;
    QStringList columnas;
    if (estructura) {
        for (int i = 0; i < estructura->num_filas(); ++i) {
            const QString col = estructura->valor(i, QStringLiteral("columna")).texto();
            columnas << col;
            if (columna_clave.isEmpty() && estructura->valor(i, QStringLiteral("indice")).texto().trimmed() == u'*')
                columna_clave = col;
        }
    }

    // The table exists (the server described it) and both names are plain identifiers; the key
    // itself is a bound value.
    std::optional<zv::Cursor> filas;
    if (!columna_clave.isEmpty() && identificador_simple(t) && identificador_simple(columna_clave)) {
        if (conexion::MySql* cn = zv::ctx().oconexion.get()) {
            cn->conectar();
            if (cn->cnx() > 0) {
                filas = gestor_bd::interno::consultar_silencioso(
                    *cn, QStringLiteral("SELECT * FROM `") + t + QStringLiteral("` WHERE `") + columna_clave +
                             QStringLiteral("` = ?"),
                    {k});
            }
            cn->desconectar();
        }
    }
    if (!filas) zv::mensajes().aviso(QStringLiteral("No se pudo obtener el registro solicitado"));

    zv::Registro reg(t);
    if (filas && filas->num_filas() == 1) {
        reg.set(QStringLiteral("Valido"), QStringLiteral("S"));
        for (const QString& col : columnas) reg.set(col, filas->valor(0, col));
    } else {
        reg.set(QStringLiteral("Valido"), QStringLiteral("N"));
        for (const QString& col : columnas) reg.set(col, QString());
    }
    return reg;
}

zv::Cursor aaadatosaaa::obtener_mapa_excel() const {
    conexion::MySql* cn = conexion_actual();
    if (!cn) return zv::Cursor(generar_nombre_cursor());
    cn->conectar();
    auto cur = gestor_bd::consultar(*cn, QStringLiteral("Select * from prg_excelmapa"), {}, generar_nombre_cursor());
    cn->desconectar();
    return cur ? std::move(*cur) : zv::Cursor(generar_nombre_cursor());
}

}  // namespace datos
