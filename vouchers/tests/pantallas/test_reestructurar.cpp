// The re-split of issued documents by the concepts' current flags, on vouchers the one-call
// issue wrote with every amount unaffected: taxed lines in cents and the tax as the rest (a
// discount too), untaxed ones unaffected, exempt ones exempt; cancelled lines left alone and out
// of their header's sums; a second run changes nothing; a failure halfway writes nothing; the
// documents of a closed session left as they stand, and the closing's figures with them.
#include <QPlainTextEdit>

#include "billing/caja.h"
#include "mesa_prueba.h"
#include "vouchers/frm_actualizar_x_cnfconcepto.h"

namespace {

using vouchers::frm_actualizar_x_cnfconcepto;
using zv::Decimal;
using zv::Valor;

class Reestructurar : public vouchers::prueba::MesaPrueba {
protected:
    // A receipt voucher whose lines (concept, total) are all written unaffected.
    static QString emitir(const std::vector<std::pair<const char*, const char*>>& lineas) {
        std::vector<LineaPrueba> l;
        for (const auto& [concepto, total] : lineas) l.push_back({concepto, total});
        return emitir_prueba({}, l);
    }
    // Each line's "subtotal/impuesto/inafecto/exonerado/total", then the header's, in key order.
    static QString montos(const QString& id) {
        return texto("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(CONCAT_WS('/', CAST(subtotal AS DECIMAL(12,2)),"
                     " CAST(impuesto AS DECIMAL(12,2)), CAST(inafecto AS DECIMAL(12,2)), CAST(exonerado AS DECIMAL(12,2)),"
                     " CAST(total AS DECIMAL(12,2))) ORDER BY id_registro SEPARATOR ' ') FROM ctb_docemitidos_det"
                     " WHERE id_documento = c.id_documento), ''), ' | ', CONCAT_WS('/', CAST(c.subtotal AS DECIMAL(12,2)),"
                     " CAST(c.impuesto AS DECIMAL(12,2)), CAST(c.total_inafecto AS DECIMAL(12,2)),"
                     " CAST(c.total_exonerado AS DECIMAL(12,2)), CAST(c.total AS DECIMAL(12,2))))"
                     " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?",
                     {Valor(id)});
    }
    static QStringList progreso(const frm_actualizar_x_cnfconcepto& f) {
        return f.edtprogreso->toPlainText().split(u'\n');
    }
};

TEST_F(Reestructurar, CadaLineaSegunSuConceptoYLasCabecerasSumanLasValidas) {
    const QString a = emitir({{"0112", "59.00"}, {"0112", "5.00"}, {"0112", "-23.60"}});
    const QString b = emitir({{"0150", "10.00"}, {"0160", "30.00"}, {"0170", "11.80"}, {"0999", "7.00"}});
    const QString c = emitir({{"0112", "118.00"}, {"0150", "20.00"}});
    const QString anulado = emitir({{"0112", "118.00"}});
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty() || anulado.isEmpty());
    // A line of c and every line of `anulado` cancelled.
    ASSERT_TRUE(sentencia("UPDATE ctb_docemitidos_det SET estado = 0 WHERE (id_documento = ? AND id_concepto = '0150')"
                          " OR id_documento = ?",
                          {Valor(c), Valor(anulado)}));
    const QString anulado_antes = montos(anulado);

    frm_actualizar_x_cnfconcepto f;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Restructuración de Montos Documentos "));
    ASSERT_TRUE(f.procesar());
    const QStringList p = progreso(f);
    ASSERT_GE(p.size(), 6);
    EXPECT_EQ(p.first(), QString::fromUtf8("Obteniendo información de Origen"));
    EXPECT_EQ(p.mid(1, 3), (QStringList{"Procesando y Reestructurando el detalle del documento", "Calculando Cabeceras de los documentos",
                                        "Generando lineas de comando"}));
    EXPECT_EQ(p.last(), "Proceso terminado");

    const struct {
        const char* nombre;
        QString documento;
        const char* esperado;
    } casos[] = {
        {"gravadas y un descuento", a,
         "50.00/9.00/0.00/0.00/59.00 4.24/0.76/0.00/0.00/5.00 -20.00/-3.60/0.00/0.00/-23.60 | 34.24/6.16/0.00/0.00/40.40"},
        // Unaffected; exempt; taxed and exempt counts as taxed; a concept that does not exist keeps its amounts.
        {"inafecta, exonerada, mixta, sin concepto", b,
         "0.00/0.00/10.00/0.00/10.00 0.00/0.00/0.00/30.00/30.00 10.00/1.80/0.00/0.00/11.80 0.00/0.00/7.00/0.00/7.00"
         " | 10.00/1.80/17.00/30.00/58.80"},
        {"una línea anulada fuera de la suma", c, "100.00/18.00/0.00/0.00/118.00 0.00/0.00/20.00/0.00/20.00 | 100.00/18.00/0.00/0.00/138.00"},
        {"todas anuladas: nada cambia", anulado, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(montos(k.documento), *k.esperado ? QString::fromUtf8(k.esperado) : anulado_antes);
    }
    // A second run changes nothing.
    QStringList antes;
    for (const auto& k : casos) antes << montos(k.documento);
    ASSERT_TRUE(f.procesar());
    QStringList despues;
    for (const auto& k : casos) despues << montos(k.documento);
    EXPECT_EQ(despues, antes);
}

TEST_F(Reestructurar, UnFalloAMitadNoEscribeNadaYLoDice) {
    const QString a = emitir({{"0112", "59.00"}});
    const QString b = emitir({{"0112", "5.00"}});
    const QString antes_a = montos(a), antes_b = montos(b);
    ASSERT_TRUE(sentencia("CREATE TRIGGER zp_falla_reparto BEFORE UPDATE ON ctb_docemitidos_cab FOR EACH ROW"
                          " BEGIN IF NEW.id_documento = '" + b + "' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo forzado';"
                          " END IF; END"));
    frm_actualizar_x_cnfconcepto f;
    msg().limpiar();
    EXPECT_FALSE(f.procesar());
    ASSERT_TRUE(sentencia("DROP TRIGGER zp_falla_reparto"));
    EXPECT_EQ(montos(a), antes_a);
    EXPECT_EQ(montos(b), antes_b);
    EXPECT_EQ(msg().textos(), (QStringList{"No se ha podido obtener el cursor requerido\nfallo forzado"}));
    EXPECT_EQ(progreso(f).last(), QString::fromUtf8("No se pudo reajustar los montos: no se guardó ningún cambio"));
    EXPECT_FALSE(progreso(f).contains("Proceso terminado"));
}

// A closed session keeps what its closing showed: its documents are left whole (reported in the
// progress) while the rest are re-split, and a change of their split stays refused afterwards.
TEST_F(Reestructurar, UnaCajaCerradaQuedaComoSeCerro) {
    ASSERT_TRUE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('002', 'CAJA CHICA', 1)"));
    ASSERT_TRUE(sentencia("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado)"
                          " VALUES ('C000000042', '002', '2026-07-20', 'US001', 1)"));
    const QDate dia(2026, 7, 20);
    const LineaPrueba gravada{"0112", "59.00", "LINEA", "002", "C000000042", dia};
    const LineaPrueba exonerada{"0160", "8.60", "LINEA", "002", "C000000042", dia};
    const QString cerrado = emitir_prueba({}, {gravada, exonerada});
    // Its line of the session cancelled before the closing, its other line in no session: the
    // header is still the closed session's.
    const QString anulada = emitir_prueba({}, {gravada, {"0112", "5.00"}});
    const QString abierto = emitir_prueba({}, {{"0112", "5.00", "LINEA", "001", "C000000041", dia}});
    ASSERT_FALSE(cerrado.isEmpty() || anulada.isEmpty() || abierto.isEmpty());
    ASSERT_TRUE(sentencia("UPDATE ctb_docemitidos_det SET estado = 0 WHERE id_documento = ? AND id_control = 'C000000042'",
                          {Valor(anulada)}));
    const datos::Caja caja;
    const auto previo = caja.precalculo_cierre_caja(QStringLiteral("C000000042"));
    ASSERT_TRUE(previo && !previo->vacio());
    ASSERT_GT(caja.cerrar_caja_sin_conteo(QStringLiteral("C000000042"), QStringLiteral("US001"), dia, QStringLiteral("18:00"),
                                          previo->valor(0, QStringLiteral("mcierre")).numero()),
              0);
    // What the closing shows: its figures and, per line, the document's and the line's split.
    const auto cifras = [&caja] {
        QStringList t;
        const auto p = caja.precalculo_cierre_caja(QStringLiteral("C000000042"));
        if (p && !p->vacio())
            for (const char* c : {"ingresos", "egresos", "mcierre", "estado"}) t << p->valor(0, QString::fromLatin1(c)).texto();
        const auto d = caja.detalle_cierre(QStringLiteral("C000000042"));
        for (int f = 0; d && f < d->num_filas(); ++f)
            for (const char* c : {"id_documento", "total_afecto", "total_inafecto", "total_exonerado", "total_impuesto",
                                  "total_documento", "afecto", "inafecto", "exonerado", "impuesto", "total"})
                t << d->valor(f, QString::fromLatin1(c)).texto();
        return t.join(u' ');
    };
    const QString cifras_antes = cifras(), cerrado_antes = montos(cerrado), anulada_antes = montos(anulada);
    ASSERT_TRUE(cifras_antes.contains(cerrado));

    frm_actualizar_x_cnfconcepto f;
    ASSERT_TRUE(f.procesar());
    EXPECT_TRUE(progreso(f).contains(QString::fromUtf8("Documentos de cajas cerradas, sin cambios: 2; lineas: 3")))
        << progreso(f).join(u'\n').toStdString();
    EXPECT_EQ(progreso(f).last(), "Proceso terminado");
    EXPECT_EQ(cifras(), cifras_antes);
    EXPECT_EQ(montos(cerrado), cerrado_antes);
    EXPECT_EQ(montos(anulada), anulada_antes);
    EXPECT_EQ(montos(abierto), "4.24/0.76/0.00/0.00/5.00 | 4.24/0.76/0.00/0.00/5.00");

    // What the closing counted and showed is still refused to any writer; a bookkeeping mark passes.
    const struct {
        const char* nombre;
        const char* sentencia;
        QString documento;
        bool pasa;
    } casos[] = {
        {"reparto de una línea", "UPDATE ctb_docemitidos_det SET subtotal = 50, impuesto = 9, inafecto = 0"
                                 " WHERE id_documento = ? AND id_concepto = '0112'", cerrado, false},
        {"total de una línea", "UPDATE ctb_docemitidos_det SET total = 1 WHERE id_documento = ? AND id_concepto = '0112'",
         cerrado, false},
        {"reparto de la cabecera", "UPDATE ctb_docemitidos_cab SET subtotal = 50, impuesto = 9 WHERE id_documento = ?", cerrado,
         false},
        {"cabecera con la línea anulada", "UPDATE ctb_docemitidos_cab SET subtotal = 4.24, impuesto = 0.76 WHERE id_documento = ?",
         anulada, false},
        {"marca contable", "UPDATE ctb_docemitidos_det SET contabilizado = 1 WHERE id_documento = ?", cerrado, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(sentencia(QString::fromUtf8(k.sentencia), {Valor(k.documento)}), k.pasa);
    }
    EXPECT_EQ(cifras(), cifras_antes);
}

}  // namespace
