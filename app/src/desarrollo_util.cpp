/*
 * Holds tools that run outside the normal program flow: a trial post to the invoicing service, a
 * listing of table indexes, a probe of a file's first bytes and a start without login. They work
 * alone, except that test_sll shows and copies what cabecera_archivo returns. A failure ends a
 * tool early, but one bad table doesn't stop the index listing. setdesarrollo changes the context
 * shared by the whole program, in an order its last steps depend on.
 */
#include "desarrollo_util.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "plataforma/apis.h"
#include "plataforma/http.h"
#include "programa.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace app {

std::optional<QString> test_api() {
    const auto ajustes = datos::AjustesApis::de_instalacion();
    // The slashes at the end are cut because the path added below starts with one: a base ending
    // in "api//" then ends in "api". A base of slashes alone becomes empty and counts as unset.
    QString base = ajustes.base_facturador;
    while (base.endsWith(u'/')) base.chop(1);
    if (base.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No se ha configurado la dirección del servicio de facturación"));
        return std::nullopt;
    }
    // The amounts have to agree with one another: 250.00 plus 45.00 of tax, which is 18 percent,
    // gives 295.00. Changing one means changing the item and the totals together.
    const QJsonObject factura{
        {QStringLiteral("serie"), QStringLiteral("F001")},
        {QStringLiteral("numero"), QStringLiteral("00000001")},
        {QStringLiteral("fechaEmision"), QStringLiteral("2025-01-15")},
        {QStringLiteral("moneda"), QStringLiteral("PEN")},
        {QStringLiteral("cliente"), QJsonObject{{QStringLiteral("tipoDoc"), QStringLiteral("6")},
                                                {QStringLiteral("numDoc"), QStringLiteral("20123456789")},
                                                {QStringLiteral("razonSocial"), QStringLiteral("CLIENTE DE PRUEBA S.A.C.")}}},
        {QStringLiteral("items"), QJsonArray{QJsonObject{{QStringLiteral("descripcion"), QStringLiteral("ALQUILER DE PUESTO")},
                                                         {QStringLiteral("cantidad"), 1},
                                                         {QStringLiteral("baseIgv"), 250.00},
                                                         {QStringLiteral("igv"), 45.00},
                                                         {QStringLiteral("valorVenta"), 250.00},
                                                         {QStringLiteral("precioUnitario"), 295.00}}}},
        {QStringLiteral("mtoOperGravadas"), 250.00},
        {QStringLiteral("mtoIGV"), 45.00},
        {QStringLiteral("totalImpuestos"), 45.00},
        {QStringLiteral("valorVenta"), 250.00},
        {QStringLiteral("mtoImpVenta"), 295.00}};
    const auto r = http::Cliente(ajustes.http)
                       .post(base + QStringLiteral("/procesar_documento.php"),
                             QJsonDocument(factura).toJson(QJsonDocument::Compact), QStringLiteral("application/json"));
    if (!r.ok) {
        zv::mensajes().aviso(QStringLiteral("No se pudo conectar con el servicio de facturación"));
        return std::nullopt;
    }
    const QString texto = QString::fromUtf8(r.cuerpo);
    if (auto* p = QGuiApplication::clipboard()) p->setText(texto);
    return texto;
}

std::optional<zv::Cursor> prg_indices_bdatos() {
    conexion::Ambito a;
    if (!a) return std::nullopt;
    auto& cn = a.cn();
    auto tablas = gestor_bd::consultar(cn, QStringLiteral("SHOW FULL TABLES"));
    if (!tablas) return std::nullopt;
    zv::Cursor resultado(QStringLiteral("qResultado"),
                         {{QStringLiteral("nomtabla"), zv::TipoColumna::Texto, 45},
                          {QStringLiteral("nomcolumna"), zv::TipoColumna::Texto, 45},
                          {QStringLiteral("nomindice"), zv::TipoColumna::Texto, 45}});
    // A name is pasted into the statement only when it is a plain identifier.
    static const QRegularExpression nombre_valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    for (int i = 0; i < tablas->num_filas(); ++i) {
        const QString tabla = tablas->valor(i, 0).texto().trimmed();
        // The second column of SHOW FULL TABLES tells the kind of table, so views are passed over
        // here.
        if (tablas->num_columnas() > 1 && tablas->valor(i, 1).texto().trimmed() != QLatin1String("BASE TABLE")) continue;
        if (!nombre_valido.match(tabla).hasMatch()) continue;
        auto indices = gestor_bd::consultar(cn, QStringLiteral("SHOW INDEX FROM `") + tabla + QStringLiteral("`"));
        // A table whose index query fails is skipped and the others are still listed; only a
        // failed connection or table list gives nullopt.
        if (!indices) continue;
        // SHOW INDEX gives one row per indexed column, so an index over two columns adds two rows
        // with the same nomindice.
        for (int j = 0; j < indices->num_filas(); ++j)
            resultado.agregar_fila({tabla.left(45), indices->valor(j, "column_name").texto().left(45),
                                    indices->valor(j, "key_name").texto().left(45)});
    }
    return resultado;
}

std::optional<QString> cabecera_archivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // A shorter file gives fewer pairs, and an empty one gives an empty text, not nullopt.
    const QByteArray b = f.read(3);
    QStringList partes;
    // Through unsigned char the byte 0xEF is 239 and prints as "EF"; a signed char would make it
    // negative. Width 2 with a zero fill keeps 0x0A as "0A".
    for (char c : b) partes << QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper();
    return partes.join(QLatin1Char(' '));
}

void test_sll() {
    const QString ruta = QFileDialog::getOpenFileName(nullptr);
    if (ruta.isEmpty()) return;
    const auto texto = cabecera_archivo(ruta);
    if (!texto) return;
    zv::mensajes().aviso(*texto);
    if (auto* p = QGuiApplication::clipboard()) p->setText(*texto);
}

bool setdesarrollo() {
    auto& c = zv::ctx();
    c.lproduccion = false;
    if (!c.osistema) c.osistema = std::make_shared<procedimientos::Sistema>();
    // An existing connection is kept. If a new one can't be made, the function returns with
    // lproduccion already false and the later steps not run.
    if (!c.oconexion) {
        auto cn = conexion::MySql::crear(QStringLiteral("PRODUCCION"));
        if (!cn) return false;
        c.oconexion = cn;
    }
    c.oparametros = std::make_shared<procedimientos::Parametros>();
    // The last step dereferences c.ouser, so the user must be in the context before the attributes
    // are loaded.
    construir_usuario(QStringLiteral("US001"));
    datos::Seguridad seguridad;
    seguridad.actualizar_registro_atributos_en_usuarios();
    seguridad.cargar_atributos_usuario(*c.ouser);
    return true;
}

}  // namespace app
