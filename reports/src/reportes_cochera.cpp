// The parking prints: the vehicles of an older sheet, one plate's entries and a day sheet.
#include "parking/cochera.h"
#include "reports/reportes.h"

namespace datos {

// Sorts by tipo_vehiculo, then forma_pago, then placa, so vehicles of one type and payment form
// are adjacent. The new name and order go on the local cursor, the argument being const.
zv::Cursor Reportes::filas_vehiculos_plantilla(const zv::Cursor& vehiculos) {
    zv::Cursor c = vehiculos;
    c.set_nombre(QStringLiteral("qDatos"));
    c.ordenar({{QStringLiteral("tipo_vehiculo")}, {QStringLiteral("forma_pago")}, {QStringLiteral("placa")}});
    return c;
}

// The sheet number is trimmed before the lookup. Without a cursor nothing is printed and the
// result is false.
bool Reportes::vehiculos_plantilla(const QString& numplantilla) const {
    const auto c = Cochera().datos_vehiculos_plantillas(numplantilla.trimmed());
    if (!c) return false;
    imprimir(QStringLiteral("RptPlantVeh"), QStringLiteral("C"), filas_vehiculos_plantilla(*c));
    return true;
}

// From 1 to 31 March 2024 it gives "DESDE EL: 01/03/2024 AL 31/03/2024". An invalid date leaves
// its place blank, since QDate turns it into an empty string.
QString Reportes::periodo_desde_al(const QDate& desde, const QDate& hasta) {
    return QStringLiteral("DESDE EL: ") + desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" AL ") +
           hasta.toString(QStringLiteral("dd/MM/yyyy"));
}

bool Reportes::ingresos_cochera_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const {
    auto c = Cochera().ingresos_x_placa_periodo(placa.trimmed(), desde, hasta);
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptIngreso"));
    // The rows are printed as fetched; the period travels apart, as the global pperiodo.
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), zv::Valor(periodo_desde_al(desde, hasta)));
    imprimir(QStringLiteral("RptIngCochera"), QStringLiteral("C"), *c, g);
    return true;
}

bool Reportes::rpt_plantilla_vehiculos(const QString& id_plantilla) const {
    auto c = consultar(QStringLiteral("chc_rpt_plantilla"), {id_plantilla.trimmed()});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRpts"));
    // The empty globals are written out only to reach the argument after them.
    imprimir(QStringLiteral("RptPlantilla"), QStringLiteral("C"), *c, {}, false);
    return true;
}

}  // namespace datos
