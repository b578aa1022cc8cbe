// The running balance of every movement screen and spreadsheet over the one fixture fund, against
// figures worked out by hand (start, running order, rounding and display order of each).
#include <gtest/gtest.h>

#include <functional>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "cashdesk/frm_movimientos.h"
#include "cashdesk/frm_movimientos_cierre.h"
#include "fondo_prueba.h"
#include "reports/reportes.h"

namespace {

using namespace cashdesk;
using cashdesk::prueba::columna;

const QString k007 = QStringLiteral("007");

zv::Cursor filas_de(const datos::Caja::Consulta& c) {
    EXPECT_TRUE(c.has_value());
    return c ? *c : zv::Cursor();
}

class Saldos : public cashdesk::prueba::BaseFondo {};

TEST_F(Saldos, CadaPantallaYHojaConSuInicioOrdenYRedondeo) {
    const datos::Caja caja;
    const zv::Decimal apertura = dec("500");
    // Net of the fixture: incomes 100 + 50 + 80 against outflows 40 + 25 + 15.
    struct Caso {
        const char* caso;
        std::function<zv::Cursor()> filas;
        const char* clave;  // the column that names each row
        QStringList claves, saldos;
    };
    const Caso casos[] = {
        // From 0.00, oldest document first, shown newest first: the top row carries everything.
        {"por documento", [&] { return frm_movimientos_en_caja::filas(filas_de(caja.movimiento_en_caja(k007)), false, k007); }, "id_documento",
         {"DOC0000706", "DOC0000705", "DOC0000704", "DOC0000703", "DOC0000702", "DOC0000701"},
         {"150.00", "165.00", "190.00", "110.00", "150.00", "100.00"}},
        // Run newest line first (line id ascending within a day) and shown the other way round: the
        // oldest line on top carries the sum of all, each line the sum of itself and all newer lines.
        {"por concepto", [&] { return frm_movimientos_en_caja::filas(filas_de(caja.movimiento_en_caja(k007)), true, k007); }, "descripcion",
         {"CUOTA EXTRAORDINARIA BOLETA DE VENTA: B001-00000102", "APORTE MENSUAL BOLETA DE VENTA: B001-00000102",
          "APORTE MENSUAL BOLETA DE VENTA: B001-00000101", "APORTE MENSUAL BOLETA DE VENTA: B001-00000103",
          "UTILES DE OFICINA COMPROBANTE DE EGRESO: E001-00000011", "APORTE MENSUAL COMPROBANTE DE EGRESO: E001-00000013",
          "UTILES DE OFICINA COMPROBANTE DE EGRESO: E001-00000012"},
         {"150.00", "130.00", "100.00", "0.00", "-80.00", "-40.00", "-25.00"}},
        // The one fund whose concept view runs oldest first.
        {"por concepto, fondo F0003",
         [&] { return frm_movimientos_en_caja::filas(filas_de(caja.movimiento_en_caja(k007)), true, kFondoOrdenAscendente); }, "fecmovcj",
         {"12/07", "12/07", "11/07", "11/07", "10/07", "10/07", "10/07"},
         {"150.00", "165.00", "190.00", "110.00", "150.00", "130.00", "100.00"}},
        // From the opening amount, oldest first, shown as run.
        {"movimiento_caja", [&] { return movimiento_caja::filas(filas_de(caja.movimientos_x_idfondo(k007)), apertura); }, "id_registro",
         {"DL00000701", "DL00000702", "DL00000703", "DL00000704", "DL00000705", "DL00000706", "DL00000707"},
         {"600.00", "630.00", "650.00", "610.00", "690.00", "665.00", "650.00"}},
        // From the opening amount, oldest first, shown newest first.
        {"frm_movimientos_caja", [&] { return frm_movimientos_caja::filas(filas_de(caja.movimiento_en_caja(k007)), apertura); }, "id_registro",
         {"DL00000707", "DL00000706", "DL00000705", "DL00000704", "DL00000703", "DL00000702", "DL00000701"},
         {"650.00", "665.00", "690.00", "610.00", "650.00", "630.00", "600.00"}},
        // The fund's own movements in the server's order; an outflow lowers the balance by its egreso.
        {"frm_movim_cuentas", [&] { return frm_movim_cuentas::filas(filas_de(caja.movimientos_x_caja(k007)), apertura); }, "id_registro",
         {"FM00000706", "FM00000705", "FM00000704", "FM00000703", "FM00000702", "FM00000701"},
         {"650.00", "665.00", "690.00", "610.00", "650.00", "600.00"}},
        // By closing: from 0.00 in the server's order, the server's last row first.
        {"por cierre", [&] { return frm_movimientos_en_caja_x_cierre::filas(filas_de(caja.controles_movimientos_caja_x_control(k007))); },
         "id_documento", {"DOC0000706", "DOC0000705", "DOC0000704", "DOC0000703", "DOC0000702", "DOC0000701"},
         {"150.00", "165.00", "190.00", "110.00", "150.00", "100.00"}},
        // The spreadsheets of the report service: from 0.00 by line and by document; the last row
        // is incomes minus outflows.
        {"hoja de líneas",
         [&] {
             return datos::Reportes::filas_movim_caja(filas_de(datos::Contabilidad().movim_caja_detalle(k007)),
                                                      {"fecha", "ingreso", "egreso", "saldo"}, QStringLiteral("id_registro"));
         },
         "id_registro", {"DL00000701", "DL00000702", "DL00000703", "DL00000704", "DL00000705", "DL00000706", "DL00000707"},
         {"100.00", "130.00", "150.00", "110.00", "190.00", "165.00", "150.00"}},
        {"hoja de documentos",
         [&] {
             return datos::Reportes::filas_movim_caja(filas_de(datos::Contabilidad().movim_caja_cabecera(k007)),
                                                      {"fec_emision", "ingreso", "egreso", "saldo"}, QStringLiteral("id_documento"));
         },
         "id_documento", {"DOC0000701", "DOC0000702", "DOC0000703", "DOC0000704", "DOC0000705", "DOC0000706"},
         {"100.00", "150.00", "110.00", "190.00", "165.00", "150.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const zv::Cursor f = c.filas();
        EXPECT_EQ(columna(f, c.clave), c.claves);
        EXPECT_EQ(columna(f, "saldo"), c.saldos);
    }
    // The spreadsheets' last balance is their incomes minus their outflows.
    for (const char* hoja : {"detalle", "cabecera"}) {
        SCOPED_TRACE(hoja);
        const bool lineas = QLatin1String(hoja) == QLatin1String("detalle");
        const zv::Cursor m = filas_de(lineas ? datos::Contabilidad().movim_caja_detalle(k007) : datos::Contabilidad().movim_caja_cabecera(k007));
        const zv::Cursor f = datos::Reportes::filas_movim_caja(m, {"ingreso", "egreso", "saldo"},
                                                               lineas ? QStringLiteral("id_registro") : QStringLiteral("id_documento"));
        ASSERT_FALSE(f.vacio());
        EXPECT_EQ(f.valor(f.num_filas() - 1, "saldo").numero(), f.sumar("ingreso") - f.sumar("egreso"));
    }
}

TEST(SaldosSinServidor, ReglasQueElServidorNoDa) {
    // The older screens keep the balance as the sums give it; a row of any other kind moves nothing.
    zv::Cursor m(QString(), {{"tipo_movimiento"}, {"feccobro", zv::TipoColumna::Fecha}, {"monto", zv::TipoColumna::Numero}, {"id_registro"}});
    m.agregar_fila({"INGRESO", QDate(2026, 7, 2), *zv::Decimal::desde_texto("0.005"), "2"});
    m.agregar_fila({"EGRESO ", QDate(2026, 7, 1), *zv::Decimal::desde_texto("0.001"), "1"});
    m.agregar_fila({"OTRO", QDate(2026, 7, 3), *zv::Decimal::desde_texto("9"), "3"});
    const zv::Cursor f = movimiento_caja::filas(m, zv::Decimal(1));
    QStringList saldos;
    for (int i = 0; i < f.num_filas(); ++i) saldos << f.valor(i, "saldo").numero().texto(3);
    EXPECT_EQ(saldos, (QStringList{"0.999", "1.004", "1.004"}));

    zv::Cursor r(QString(), {{"tipo_recibo"}, {"ingreso", zv::TipoColumna::Numero}, {"egreso", zv::TipoColumna::Numero}, {"id_registro"}});
    r.agregar_fila({"INGRESO", zv::Decimal(10), zv::Decimal(0), "1"});
    r.agregar_fila({"ANULADO", zv::Decimal(7), zv::Decimal(0), "2"});
    r.agregar_fila({" EGRESO", zv::Decimal(0), zv::Decimal(4), "3"});
    const zv::Cursor c = frm_movim_cuentas::filas(r, zv::Decimal(100));
    EXPECT_EQ(columna(c, "saldo"), (QStringList{"106.00", "0.00", "110.00"}));

    // Only "I" and "E" rows of the closing query show, count and keep their source position.
    zv::Cursor o(QString(), {{"opera"}, {"fecmov", zv::TipoColumna::Fecha}, {"total_documento", zv::TipoColumna::Numero}, {"archivos"},
                             {"id_documento"}});
    o.agregar_fila({"I", QDate(2026, 7, 1), zv::Decimal(10), "0", "A"});
    o.agregar_fila({"X", QDate(2026, 7, 1), zv::Decimal(99), "3", "B"});
    o.agregar_fila({"E", QDate(2026, 7, 2), zv::Decimal(4), "1", "C"});
    const zv::Cursor x = frm_movimientos_en_caja_x_cierre::filas(o);
    EXPECT_EQ(columna(x, "id_documento"), (QStringList{"C", "A"}));
    EXPECT_EQ(columna(x, "saldo"), (QStringList{"6.00", "10.00"}));
    EXPECT_EQ(columna(x, "cuenta"), (QStringList{"3.00", "1.00"}));
    EXPECT_EQ(columna(x, "archivo"), (QStringList{"2", " "}));
    EXPECT_EQ(frm_movimientos_en_caja_x_cierre::color_fila(x, 0), kRojoEgreso);
    EXPECT_EQ(frm_movimientos_en_caja_x_cierre::color_fila(x, 1), kAzulIngreso);
}

}  // namespace
