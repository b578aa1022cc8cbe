/*
 * Builds records whose properties mirror the columns of a database table, each starting with a
 * value suited to its column type. The table's structure, obtained through the data layer, also
 * feeds a generator of stored procedures, which are created one by one as the user agrees. After
 * that, source text for calling those procedures is composed from the table name and the record's
 * properties, so the properties must be loaded before that text is made.
 */
#include "zentavo/entidades.h"

#include <QStringList>

#include "gestor_bd_interno.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/generador.h"

namespace entidades {

namespace {

// Starting value of a property by the column's type.
zv::Valor valor_inicial(const QString& tipo_dato) {
    static const QStringList enteros{"int", "tinyint", "smallint", "mediumint", "bigint", "bit", "year"};
    static const QStringList reales{"decimal", "float", "double"};
    const QString t = tipo_dato.trimmed().toLower();
    // Has to come before the lists, because reales contains decimal too; here the zero is a
    // Decimal, not an int.
    if (t == QLatin1String("decimal")) return zv::Valor(zv::Decimal(0).redondear(2));
    if (enteros.contains(t) || reales.contains(t)) return zv::Valor(0);
    // Dates start at the program's empty date, and date-times at midnight of that day, rather than
    // as null.
    if (t == QLatin1String("date")) return zv::Valor(zv::fecha_vacia());
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return zv::Valor(QDateTime(zv::fecha_vacia(), QTime(0, 0)));
    // Texts and types not named above start as empty text.
    return zv::Valor(QString());
}

}  // namespace

// The base must be built first, since loading asks it for the table name. The result of the load
// is not passed on: without a structure the record simply has no properties.
aaaentidadesaaa::aaaentidadesaaa(const QString& tabla) : zv::Registro(tabla.trimmed()) { cargar_propiedades(); }

std::optional<zv::Cursor> aaaentidadesaaa::obtener_estructura_tabla() const {
    // Goes through the structure cache, so creating many records of one table does not query the
    // server for each.
    return datos::aaaDatosaaa().obtener_estructura_tabla(tabla());
}

// False means that no structure could be obtained; one without rows gives true and adds nothing. A
// repeated call puts the table's columns back to their starting values.
bool aaaentidadesaaa::cargar_propiedades() {
    const auto est = obtener_estructura_tabla();
    if (!est) return false;
    for (int i = 0; i < est->num_filas(); ++i) {
        set(est->valor(i, QStringLiteral("columna")).texto(),
            valor_inicial(est->valor(i, QStringLiteral("tipo_dato")).texto()));
    }
    return true;
}

void aaaentidadesaaa::crea_proc_bd() {
    const auto est = obtener_estructura_tabla();
    const generador::Procedimientos p = generador::generar(tabla(), est ? *est : zv::Cursor());
    // The texts are stored before the questions are asked, so they can be read even if the user
    // declines every procedure.
    proc_insertar = p.insertar;
    proc_modificar = p.modificar;
    proc_listado = p.listado;
    proc_obtxid = p.obtenerxid;

    const auto& cn = zv::ctx().oconexion;
    const QString bd = cn ? cn->base_datos() : QString();
    const std::pair<QString, QString> procs[] = {{p.nombre_insertar, p.insertar},
                                                 {p.nombre_modificar, p.modificar},
                                                 {p.nombre_listado, p.listado},
                                                 {p.nombre_obtenerxid, p.obtenerxid}};
    // Each procedure is decided separately: a refusal or a failure does not stop the ones after
    // it.
    for (const auto& [nombre, definicion] : procs) {
        if (!zv::mensajes().preguntar(QStringLiteral("¿Desea crear el procedimiento: ") + nombre +
                                          QStringLiteral(" en la base de datos: ") + bd + u'?',
                                      QString())) {
            continue;
        }
        // Starting at -1 makes a scope that does not open count as a failure, so the notice below
        // covers that case too.
        long long r = -1;
        if (conexion::Ambito a(cn.get()); a) r = gestor_bd::interno::ejecutar_silencioso(a.cn(), definicion, {});
        if (r < 0) zv::mensajes().aviso(QStringLiteral("No se pudo crear el procedimiento: ") + nombre);
    }
    // A procedure just created may take other parameters than those remembered for its name, so
    // they are dropped.
    gestor_bd::interno::olvidar_tipos_parametros();
    crear_codigo_clase();
    zv::mensajes().aviso(
        QStringLiteral("Procedimientos de Alta, Modificar, Listado y Obtener Registro creados satisfactoriamente"));
}

void aaaentidadesaaa::crear_codigo_clase() {
    const QString t = tabla();
    // Works on a copy because remove changes its string: for the table "cta_cliente", n is
    // "ctacliente" and obj is "octacliente".
    const QString n = QString(t).remove(u'_');
    const QString obj = u'o' + n;
    // The insert and modify methods differ only in their suffix.
    auto metodo_registro = [&](const QString& metodo, const QString& procedimiento) {
        return QStringList{QStringLiteral("int ") + n + metodo + QStringLiteral("(const zv::Registro& ") + obj +
                               QStringLiteral(") const {"),
                           QStringLiteral("    return ejecutar_registro(\"") + n + procedimiento + QStringLiteral("\", ") +
                               obj + QStringLiteral(");"),
                           QStringLiteral("}")}
            .join(u'\r');
    };
    // For that table the method is ctacliente_insertar, and it runs the procedure
    // "ctacliente_Insertar". The lines of the text are separated by carriage returns.
    clainsertar = metodo_registro(QStringLiteral("_insertar"), QStringLiteral("_Insertar"));
    clamodificar = metodo_registro(QStringLiteral("_modificar"), QStringLiteral("_Modificar"));
    clalistado = QStringList{QStringLiteral("std::optional<zv::Cursor> ") + n + QStringLiteral("_listado() const {"),
                             QStringLiteral("    return consultar(\"") + n + QStringLiteral("_Listado\");"),
                             QStringLiteral("}")}
                     .join(u'\r');
    // This one takes the id as text and passes it on as the procedure's single value.
    claobtxid = QStringList{QStringLiteral("std::optional<zv::Cursor> ") + n +
                                QStringLiteral("_obtenerxid(const QString& id) const {"),
                            QStringLiteral("    return consultar(\"") + n + QStringLiteral("_ObtenerxId\", {id});"),
                            QStringLiteral("}")}
                    .join(u'\r');
    // The table name keeps its underscores here, because crear receives the table itself and not a
    // method name.
    QStringList o{QStringLiteral("oreg = entidades::crear(\"") + t + QStringLiteral("\");")};
    // One line per property, in the record's order, with the value left blank for the programmer
    // to fill in.
    for (const auto& prop : propiedades()) o << QStringLiteral("oreg.set(\"") + prop.first + QStringLiteral("\", );");
    objent = o.join(u'\r');

    using zv::Columna;
    // The cursor is built anew on each call, so repeated calls do not pile up rows.
    qClases = zv::Cursor(QStringLiteral("qClases"), {Columna{QStringLiteral("proceso"), zv::TipoColumna::Texto, 20, 0},
                                                     Columna{QStringLiteral("codigo"), zv::TipoColumna::Texto, 0, 0}});
    qClases.agregar_fila({QStringLiteral("Insertar"), clainsertar});
    qClases.agregar_fila({QStringLiteral("Modificar"), clamodificar});
    qClases.agregar_fila({QStringLiteral("Listado"), clalistado});
    qClases.agregar_fila({QStringLiteral("Obt_x_Id"), claobtxid});
    qClases.agregar_fila({QStringLiteral("Objeto"), objent});
}

}  // namespace entidades
