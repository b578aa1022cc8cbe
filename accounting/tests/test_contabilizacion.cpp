// The posting screens offscreen against the test database: the period posting with its lock,
// its replacement question and its all-types run, the posting by collection order and by issued
// document, the tax split they apply, and runs that must write nothing.
#include <gtest/gtest.h>

#include <map>

#include <QSpinBox>

#include "accounting/contabilizacion.h"
#include "accounting/frm_contabilizacion.h"
#include "accounting/frm_contabilizacion_antigua.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace {

using zv::Decimal;
using zv::Respuesta;
using zv::Valor;
using namespace accounting;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Contabilizacion : public accounting::prueba::BaseContabilidad {
protected:
    // The period 202507 as the posting tests want it: no journal lines of entry type 001 yet,
    // the order's lines of 236.00 (taxed) and 40.00 (untaxed) and two of 15.00 and 5.50 of a
    // concept without rules; rules D/T 121201, H/A 701101, H/I 401111 of entry type 001 for
    // both concepts, and the collection-order and document rules that the other screens read.
    // Seeded per case (and again after a case's own reponer_estado), so that the other suites
    // of the program keep the shared seed as it was.
    static void sembrar_periodo() {
        const char* sentencias[] = {
            "DELETE FROM ctb_asientos WHERE tipo_documento = '001'",
            "DELETE FROM cja_recibo_det WHERE id_registro = 'D000000003'",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, estado, afecto_impuesto)"
            " VALUES ('0005', 'CONSTANCIA DE POSESION', 'CONSTANCIA', 'M', 1, 1, 0)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, fecha) VALUES"
            " ('D000000005', 'R000000001', '0005', 15.00, 15.00, '202507', '2025-07-01'),"
            " ('D000000006', 'R000000001', '0005', 5.50, 5.50, '202507', '2025-07-01')",
            "INSERT INTO ctb_plcuentas VALUES ('401111', 'IGV - CUENTA PROPIA', 'D', '4011', '4', 'PASIVO',"
            " 'PASIVO CORRIENTE', 5)",
            "INSERT INTO ctb_config_conceptos VALUES"
            " ('0000000003', 'IGV ALQUILER', '0001', '401111', '001', 'H', 'I', 'U0001', '2025-06-01'),"
            " ('0000000004', 'PROVISION APORTE', '0002', '121201', '001', 'D', 'T', 'U0001', '2025-06-01'),"
            " ('0000000005', 'VENTA APORTE', '0002', '701101', '001', 'H', 'A', 'U0001', '2025-06-01'),"
            " ('0000000006', 'IGV APORTE', '0002', '401111', '001', 'H', 'I', 'U0001', '2025-06-01')",
            // Order rules: two more besides the seeded 0001 D/T, of which one on the untaxed concept.
            "INSERT INTO ctb_cnfconceptos VALUES"
            " ('0000000003', '0001', '001', 'XXX', '401111', 'H', 'I', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
            " ('0000000004', '0002', '001', 'XXX', '701101', 'H', 'A', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
            // Document rules of entry type 001 for invoices (document type 001).
            " ('0000000005', '0001', '001', '001', '121201', 'D', 'T', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
            " ('0000000006', '0001', '001', '001', '701101', 'H', 'A', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
            " ('0000000007', '0001', '001', '001', '401111', 'H', 'I', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
            " ('0000000008', '0002', '001', '001', '701101', 'H', 'T', 'U0001', '2025-06-01', '', '1900-01-01', '')",
            "INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal) VALUES ('U0002', 'MROJAS', '11112222')",
            "UPDATE prg_tablas SET Valor_Indice = 5000 WHERE Id_Tabla = 'CTB04'",
        };
        conexion::Ambito a;
        for (const char* s : sentencias) {
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
        }
    }
    void SetUp() override {
        BaseContabilidad::SetUp();
        sembrar_periodo();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
        auto p = std::make_shared<procedimientos::Parametros>(false);
        p->set(QStringLiteral("set05"), Valor(Decimal(18)));
        zv::ctx().oparametros = p;
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        zv::ctx().ouser.reset();
        zv::ctx().oparametros.reset();
    }
    // The journal lines of 202507 and a kind as "id|account|debit|credit|date|detail", in id order.
    static QStringList diario(const char* tipo_documento) {
        const QString t = leer(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', id_registro, id_cuenta, debe, haber,"
                                              " DATE_FORMAT(fec_asiento, '%d/%m/%Y'), id_detalle, tipo, torigen, id_cabecera)"
                                              " ORDER BY id_registro SEPARATOR ';'), '') FROM ctb_asientos"
                                              " WHERE id_periodo = '202507' AND tipo_documento = ?"),
                               {tipo_documento})
                              .texto();
        return t.isEmpty() ? QStringList() : t.split(u';');
    }
    static QString bloqueo() {
        return leer(QStringLiteral("SELECT CONCAT_WS('|', estado, id_user_actual, id_equipo, fec_inicio, hor_inicio)"
                                   " FROM prg_bloqueo_pantalla WHERE id_pantalla = 'CTB01'"))
            .texto();
    }
    template <class T>
    T* abrir(const char* nombre) {
        const ui::Apertura a = ui::abrir(QString::fromLatin1(nombre));
        return a.abierta ? dynamic_cast<T*>(a.pantalla) : nullptr;
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// Rows of a grid as "col|col|..." texts, amounts with two decimals.
QStringList filas(const ui::grddatos* g) {
    QStringList r;
    const zv::Cursor& c = g->cursor();
    for (int f = 0; f < c.num_filas(); ++f) {
        QStringList campos;
        for (int i = 0; i < c.num_columnas(); ++i) {
            const Valor& v = c.valor(f, i);
            campos << (c.columna(i).decimales > 0 ? v.numero().texto(2) : v.texto().trimmed());
        }
        r << campos.join(u'|');
    }
    return r;
}

void elegir_periodo(members::cntctbperiodo* p, int anio, const char* mes) {
    p->SpnAnio->setValue(anio);
    p->CmbPeriodo->set_value(QString::fromLatin1(mes));
    emit p->CmbPeriodo->click();
}

void elegir_tipo(ui::cmb* c, const char* id) {
    c->set_value(QString::fromLatin1(id));
    emit c->click();
}

// The period posting computed for July 2025 and the entry type: whether its lines are ready.
bool calcular_julio(frm_generar_asientos* f, const char* tipo) {
    elegir_periodo(f->cntperiodo, 2025, "07");
    elegir_tipo(f->cmbtipo, tipo);
    return f->listo();
}

TEST(Desglose, PartesDelMontoSegunLaTasa) {
    struct Caso {
        const char* monto;
        bool afecto;
        const char *total, *base, *impuesto;
    } casos[] = {
        {"236.00", true, "236.00", "200.00", "36.00"},
        {"100.00", true, "100.00", "84.75", "15.25"},
        {"25.00", true, "25.00", "21.19", "3.81"},
        {"10.00", true, "10.00", "8.47", "1.53"},
        {"0.005", true, "0.01", "0.01", "0.00"},  // halves away from zero
        {"40.00", false, "40.00", "40.00", "0.00"},
        {"0.00", true, "0.00", "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.monto);
        const Desglose d = desglose_igv(dec(c.monto), Decimal(18), c.afecto);
        EXPECT_EQ(d.total.texto(2), c.total);
        EXPECT_EQ(d.base.texto(2), c.base);
        EXPECT_EQ(d.impuesto.texto(2), c.impuesto);
        EXPECT_EQ(monto_segun(d, QStringLiteral("A")).texto(2), c.base);
        EXPECT_EQ(monto_segun(d, QStringLiteral("I")).texto(2), c.impuesto);
        EXPECT_EQ(monto_segun(d, QStringLiteral("T")).texto(2), c.total);
    }
}

// The month's posting of entry type 001: the summary and the not-posted concept; six lines
// numbered from the counter; a second posting after Yes replaces them with new numbers, and No
// leaves everything as it was and nothing ready.
TEST_F(Contabilizacion, PeriodoCalculaContabilizaYReemplaza) {
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(bloqueo().startsWith(QStringLiteral("1|U0001|ESTACION01|2026-07-27|10:00")));
    elegir_periodo(f->cntperiodo, 2025, "07");
    elegir_tipo(f->cmbtipo, "001");
    ASSERT_TRUE(f->listo());
    EXPECT_EQ(filas(f->grdresumen), (QStringList{"121201|EMITIDAS EN CARTERA|276.00|0.00", "401111|IGV - CUENTA PROPIA|0.00|36.00",
                                                 "701101|VENTA DE SERVICIOS|0.00|240.00"}));
    EXPECT_EQ(filas(f->grdnocontab), QStringList{"0005|CONSTANCIA DE POSESION|20.50"});
    EXPECT_TRUE(msg().cajas().empty());

    msg().responder(Respuesta::Si);  // "¿Desea registrar otro periodo?": stay
    ASSERT_TRUE(f->contabilizar());
    const QStringList primera{
        "0000005001|121201|236.00|0.00|01/07/2025|D000000001|A|R|R000000001",
        "0000005002|701101|0.00|200.00|01/07/2025|D000000001|A|R|R000000001",
        "0000005003|401111|0.00|36.00|01/07/2025|D000000001|A|R|R000000001",
        "0000005004|121201|40.00|0.00|01/07/2025|D000000002|A|R|R000000001",
        "0000005005|701101|0.00|40.00|01/07/2025|D000000002|A|R|R000000001",
        "0000005006|401111|0.00|0.00|01/07/2025|D000000002|A|R|R000000001",
    };
    EXPECT_EQ(diario("001"), primera);
    EXPECT_EQ(contador_asientos(), 5006);
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "Se registro los Asientos, ¿Desea registrar otro periodo?");
    EXPECT_FALSE(f->cntprogreso->isVisible());
    EXPECT_EQ(f->lblprogreso->text(), "Se Registro los Asientos");

    // Computed again: the replacement question; Yes, and the same lines take the next numbers.
    msg().limpiar();
    msg().responder(Respuesta::Si);
    elegir_tipo(f->cmbtipo, "001");
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "Este periodo ya ha sido contabilidado, ¿Desea remplazar los registro");
    EXPECT_EQ(msg().cajas()[0].titulo, "");
    ASSERT_TRUE(f->listo());
    msg().responder(Respuesta::Si);
    ASSERT_TRUE(f->contabilizar());
    QStringList segunda;
    for (int i = 0; i < primera.size(); ++i)
        segunda << QStringLiteral("%1").arg(5007 + i, 10, 10, QChar(u'0')) + primera[i].mid(10);
    EXPECT_EQ(diario("001"), segunda);
    EXPECT_EQ(contador_asientos(), 5012);

    // No: empty grids, nothing ready, nothing written.
    msg().limpiar();
    elegir_tipo(f->cmbtipo, "001");
    EXPECT_FALSE(f->listo());
    EXPECT_TRUE(filas(f->grdresumen).isEmpty());
    EXPECT_FALSE(f->contabilizar());
    EXPECT_EQ(diario("001"), segunda);
    EXPECT_EQ(contador_asientos(), 5012);

    f->cerrar();
    EXPECT_TRUE(bloqueo().startsWith(QStringLiteral("0|U0001||1900-01-01|")));
}

// The No after posting releases the lock and closes the screen.
TEST_F(Contabilizacion, PeriodoNoRegistrarOtroCierraLaPantalla) {
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    elegir_periodo(f->cntperiodo, 2025, "07");
    elegir_tipo(f->cmbtipo, "001");
    ASSERT_TRUE(f->contabilizar());  // the question answered No
    EXPECT_TRUE(f->cerrado());
    EXPECT_TRUE(bloqueo().startsWith(QStringLiteral("0|")));
}

// A type of origin "C" posts the period's document lines at their absolute value, dated with the
// document's date.
TEST_F(Contabilizacion, PeriodoDeOrigenDocumentos) {
    sentencia(QStringLiteral("INSERT INTO ctb_tipo_asientos VALUES ('003', 'VENTAS DEL PERIODO', 1, 'C')"));
    sentencia(QStringLiteral("INSERT INTO ctb_config_conceptos VALUES"
                             " ('0000000007', 'X', '0001', '121201', '003', 'D', 'T', 'U0001', '2025-06-01'),"
                             " ('0000000008', 'X', '0001', '701101', '003', 'H', 'A', 'U0001', '2025-06-01'),"
                             " ('0000000009', 'X', '0001', '401111', '003', 'H', 'I', 'U0001', '2025-06-01')"));
    sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie,"
                             " correlativo, fec_emision, total, estado) VALUES ('0000000009', 'I', '003', '001', 'F001',"
                             " '00000011', '2025-07-20', -59, 1)"));
    sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal,"
                             " impuesto, total, estado) VALUES ('L000000009', '0000000009', '0001', 'ALQUILER DE PUESTO',"
                             " -50.00, -9.00, -59.00, 1)"));
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(calcular_julio(f, "003"));
    QStringList nota;
    for (const LineaAsiento& l : f->calculo()->lineas) {
        if (l.id_detalle == u"L000000009")
            nota << l.id_cuenta + u'|' + l.debe.texto(2) + u'|' + l.haber.texto(2) + u'|' +
                        l.fec_asiento.toString(QStringLiteral("dd/MM/yyyy")) + u'|' + l.torigen + u'|' + l.id_cabecera;
    }
    EXPECT_EQ(nota, (QStringList{"121201|59.00|0.00|20/07/2025|C|0000000009", "701101|0.00|50.00|20/07/2025|C|0000000009",
                                 "401111|0.00|9.00|20/07/2025|C|0000000009"}));
    f->cerrar();
}

// A document line is split as the line stores it, by the period posting and by the posting by
// document: its tax is the tax it carries and its base the rest of its total, whatever the
// concept's flag says. A taxed concept on a receipt, whose type charges no tax, posts no tax; an
// expense line whose total is net of its detraction still posts the invoice's whole tax.
TEST_F(Contabilizacion, PeriodoDeOrigenDocumentosSeparaComoGuardaLaLinea) {
    sentencia(QStringLiteral("INSERT INTO ctb_tipo_asientos VALUES ('003', 'VENTAS DEL PERIODO', 1, 'C')"));
    sentencia(QStringLiteral("UPDATE cja_conceptos SET afecto_impuesto = 1 WHERE id_concepto = '0004'"));
    sentencia(QStringLiteral("INSERT INTO ctb_config_conceptos VALUES"
                             " ('0000000007', 'X', '0001', '121201', '003', 'D', 'T', 'U0001', '2025-06-01'),"
                             " ('0000000008', 'X', '0001', '701101', '003', 'H', 'A', 'U0001', '2025-06-01'),"
                             " ('0000000009', 'X', '0001', '401111', '003', 'H', 'I', 'U0001', '2025-06-01'),"
                             " ('0000000010', 'X', '0004', '701101', '003', 'D', 'A', 'U0001', '2025-06-01'),"
                             " ('0000000011', 'X', '0004', '401111', '003', 'D', 'I', 'U0001', '2025-06-01'),"
                             " ('0000000012', 'X', '0004', '121201', '003', 'H', 'T', 'U0001', '2025-06-01')"));
    // The same rules by document type.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO ctb_cnfconceptos SELECT CONCAT('00000001', LPAD(ROW_NUMBER() OVER"
                                       " (ORDER BY t.id_doctrib, r.id_registro), 2, '0')), r.id_concepto, '003', t.id_doctrib,"
                                       " r.id_cuenta, r.columna, r.valor_asignar, 'U0001', '2025-06-01', '', '1900-01-01', ''"
                                       " FROM ctb_config_conceptos r JOIN (SELECT '0001' AS c, '001' AS id_doctrib UNION ALL"
                                       " SELECT '0001', '004' UNION ALL SELECT '0004', '005') t ON t.c = r.id_concepto"
                                       " WHERE r.id_tipo_asiento = '003'")),
              3);
    struct Caso {
        const char* linea;
        const char* tipo;     // income "I" or expense "E"
        const char* doctrib;  // 001 invoice, 004 income receipt, 005 expense receipt
        const char* concepto;
        const char* subtotal;  // as the writers store the line
        const char* impuesto;
        const char* inafecto;
        const char* total;
        const char* base;  // what the posting takes
        const char* igv;
    } casos[] = {
        {"L000000021", "I", "001", "0001", "200.00", "36.00", "0", "236.00", "200.00", "36.00"},
        {"L000000022", "I", "004", "0001", "0", "0", "50.00", "50.00", "50.00", "0.00"},
        {"L000000023", "E", "005", "0004", "500.00", "90.00", "0", "519.20", "429.20", "90.00"},
    };
    for (const Caso& c : casos) {
        const QString linea = QString::fromLatin1(c.linea);
        const QString documento = u'D' + linea.right(9);
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo,"
                                 " fec_emision, estado) VALUES (?, ?, ?, 'X001', ?, '2025-07-21', 1)"),
                            {Valor(documento), Valor(QString::fromLatin1(c.tipo)), Valor(QString::fromLatin1(c.doctrib)),
                             Valor(linea.right(8))}),
                  1);
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, subtotal, impuesto,"
                                 " inafecto, total, estado) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                  {Valor(linea), Valor(documento), Valor(QString::fromLatin1(c.concepto)), Valor(QString::fromLatin1(c.subtotal)),
                             Valor(QString::fromLatin1(c.impuesto)), Valor(QString::fromLatin1(c.inafecto)),
                             Valor(QString::fromLatin1(c.total))}),
                  1);
    }
    const auto comprobar = [&](const std::vector<LineaAsiento>& lineas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.linea);
            QStringList partes;  // the base line, then the tax line
            for (const LineaAsiento& l : lineas)
                if (l.id_detalle == QLatin1String(c.linea) && l.id_cuenta != u"121201") partes << (l.debe + l.haber).texto(2);
            EXPECT_EQ(partes, (QStringList{QString::fromLatin1(c.base), QString::fromLatin1(c.igv)}));
        }
    };
    {
        SCOPED_TRACE("periodo");
        auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(calcular_julio(f, "003"));
        comprobar(f->calculo()->lineas);
        f->cerrar();
    }
    {
        SCOPED_TRACE("por documento");
        auto* f = abrir<frm_contabilizar_x_documento>("frm_contabilizar_x_documento");
        ASSERT_NE(f, nullptr);
        f->lstperiodo->set_value(QStringLiteral("202507"));
        emit f->lstperiodo->click();
        elegir_tipo(f->cmbtipo, "003");
        ASSERT_TRUE(f->listo());
        comprobar(f->calculo()->lineas);
        f->cerrar();
    }
}

// A sent invoice cancelled by its credit note stays valid, and the note negates each of its lines
// (as the cancellation writes them): the period posting takes the note's lines back with the
// sides swapped, so the pair leaves every account as it was.
TEST_F(Contabilizacion, PeriodoDeOrigenDocumentosLaNotaDeCreditoDeshaceSuFactura) {
    const char* sentencias[] = {
        "INSERT INTO ctb_tipo_asientos VALUES ('003', 'VENTAS DEL PERIODO', 1, 'C')",
        "INSERT INTO ctb_config_conceptos VALUES"
        " ('0000000007', 'X', '0001', '121201', '003', 'D', 'T', 'U0001', '2025-06-01'),"
        " ('0000000008', 'X', '0001', '701101', '003', 'H', 'A', 'U0001', '2025-06-01'),"
        " ('0000000009', 'X', '0001', '401111', '003', 'H', 'I', 'U0001', '2025-06-01'),"
        " ('0000000010', 'X', '0002', '121201', '003', 'D', 'T', 'U0001', '2025-06-01'),"
        " ('0000000011', 'X', '0002', '701101', '003', 'H', 'T', 'U0001', '2025-06-01')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " subtotal, impuesto, total, envio_sunat, estado, fec_anula, motv_anulacion) VALUES"
        " ('0000000031', 'I', '001', 'F001', '00000031', '2025-07-22', 240, 36, 276, 1, 1, '2025-07-24', 'ERROR'),"
        " ('0000000032', 'N', '003', 'FC01', '00000001', '2025-07-24', -240, -36, -276, 0, 1, '1900-01-01', '')",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, subtotal, impuesto, total, estado) VALUES"
        " ('L000000031', '0000000031', '0001', 200, 36, 236, 1), ('L000000032', '0000000031', '0002', 40, 0, 40, 1),"
        " ('L000000033', '0000000032', '0001', -200, -36, -236, 1), ('L000000034', '0000000032', '0002', -40, 0, -40, 1)",
    };
    for (const char* t : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(t)), 1) << t;
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(calcular_julio(f, "003"));
    QStringList nota;
    std::map<QString, Decimal> saldos;  // debit minus credit of the pair, by account
    for (const LineaAsiento& l : f->calculo()->lineas) {
        if (l.id_cabecera == u"0000000032")
            nota << l.id_cuenta + u'|' + l.debe.texto(2) + u'|' + l.haber.texto(2) + u'|' +
                        l.fec_asiento.toString(QStringLiteral("dd/MM/yyyy"));
        if (l.id_cabecera == u"0000000031" || l.id_cabecera == u"0000000032") saldos[l.id_cuenta] += l.debe - l.haber;
    }
    EXPECT_EQ(nota, (QStringList{"121201|0.00|236.00|24/07/2025", "701101|200.00|0.00|24/07/2025", "401111|36.00|0.00|24/07/2025",
                                 "121201|0.00|40.00|24/07/2025", "701101|40.00|0.00|24/07/2025"}));
    ASSERT_EQ(saldos.size(), 3u);
    for (const auto& [cuenta, saldo] : saldos) EXPECT_EQ(saldo.texto(2), "0.00") << cuenta.toStdString();
    f->cerrar();
}

// Opening and the lock: held by another user (the holder's name, date and time; the row
// untouched), by this user on another workstation, by this user here (taken over), or missing.
TEST_F(Contabilizacion, PeriodoBloqueoDePantalla) {
    struct Caso {
        const char* nombre;
        const char* fila;  // UPDATE ... SET of the lock row, or nullptr to delete it
        bool abre;
        const char* mensaje;
    } casos[] = {
        {"otro usuario", "estado = 1, id_user_actual = 'U0002', id_equipo = 'ESTACION07', fec_inicio = '2026-08-12',"
                         " hor_inicio = '16:40'",
         false,
         "No se puede iniciar esta pantalla, el usuario: MROJAS esta procesando Información desde: 12/08/2026 a las 16:40"},
        {"mismo usuario en otra estacion", "estado = 1, id_user_actual = 'U0001', id_equipo = 'ESTACION02',"
                                           " fec_inicio = '2026-07-26', hor_inicio = '18:05'",
         false,
         "No se puede iniciar esta pantalla, el usuario: JTORRES esta procesando Información desde: 26/07/2026 a las 18:05"},
        {"mismo usuario y estacion", "estado = 1, id_user_actual = 'U0001', id_equipo = 'ESTACION01',"
                                     " fec_inicio = '2026-07-26', hor_inicio = '18:05'",
         true, nullptr},
        {"libre", "estado = 0", true, nullptr},
        {"sin fila", nullptr, false,
         "No se puede iniciar esta pantalla: falta su registro de bloqueo (CTB01) en la base de datos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        sembrar_periodo();
        msg().limpiar();
        if (c.fila) {
            sentencia(QStringLiteral("UPDATE prg_bloqueo_pantalla SET ") + QString::fromUtf8(c.fila) +
                      QStringLiteral(" WHERE id_pantalla = 'CTB01'"));
        } else {
            sentencia(QStringLiteral("DELETE FROM prg_bloqueo_pantalla"));
        }
        const QString antes = bloqueo();
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_generar_asientos"));
        EXPECT_EQ(a.abierta, c.abre);
        if (c.abre) {
            EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
            EXPECT_TRUE(bloqueo().startsWith(QStringLiteral("1|U0001|ESTACION01|2026-07-27|10:00"))) << bloqueo().toStdString();
            a.pantalla->close();
            EXPECT_TRUE(bloqueo().startsWith(QStringLiteral("0|U0001|")));
        } else {
            ASSERT_EQ(msg().cajas().size(), 1u);
            EXPECT_EQ(msg().cajas()[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(msg().cajas()[0].titulo, "");
            EXPECT_EQ(bloqueo(), antes);
        }
    }
}

// All types: the second already posted and its replacement declined keeps its lines; the first
// and third are posted; no question follows the run.
TEST_F(Contabilizacion, PeriodoProcesarTodos) {
    sentencia(QStringLiteral("INSERT INTO ctb_tipo_asientos VALUES ('003', 'VENTAS DEL PERIODO', 1, 'C'),"
                             " ('004', 'OTRA PROVISION', 1, 'R')"));
    sentencia(QStringLiteral("INSERT INTO ctb_config_conceptos VALUES"
                             " ('0000000007', 'X', '0001', '121201', '003', 'D', 'T', 'U0001', '2025-06-01'),"
                             " ('0000000008', 'X', '0002', '121201', '004', 'D', 'T', 'U0001', '2025-06-01')"));
    sentencia(QStringLiteral("INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, tipo_documento, tipo)"
                             " VALUES ('0000000077', '202507', '121201', 9, '003', 'A')"));
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    elegir_periodo(f->cntperiodo, 2025, "07");
    msg().limpiar();
    f->procesar_todos();
    EXPECT_EQ(diario("001").size(), 6);
    EXPECT_EQ(diario("003"), QStringList{"0000000077|121201|9.00|0.00|01/01/1900||A||"});
    EXPECT_EQ(diario("004"), QStringList{"0000005007|121201|40.00|0.00|01/07/2025|D000000002|A|R|R000000001"});
    EXPECT_EQ(contador_asientos(), 5007);
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "Este periodo ya ha sido contabilidado, ¿Desea remplazar los registro");
    EXPECT_TRUE(f->cmbtipo->isEnabled());
    EXPECT_TRUE(f->cntperiodo->isEnabled());
    f->cerrar();
}

// Nothing ready, nothing written: the period changed after the computation, and before any.
TEST_F(Contabilizacion, PeriodoSinCalculoVigenteNoEscribe) {
    auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->contabilizar());
    elegir_periodo(f->cntperiodo, 2025, "07");
    elegir_tipo(f->cmbtipo, "001");
    ASSERT_TRUE(f->listo());
    f->cntperiodo->CmbPeriodo->set_value(QStringLiteral("08"));  // no click: no computation
    EXPECT_FALSE(f->contabilizar());
    EXPECT_TRUE(diario("001").isEmpty());
    EXPECT_EQ(contador_asientos(), 5000);
    f->cerrar();
}

// By collection order: the order rules of every entry type, the split on every concept, the
// counter 900 giving 901 to 903 and left at 903; the replacement question, and No.
TEST_F(Contabilizacion, PorReciboNumeraYReemplaza) {
    poner_contador_asientos(900);
    auto* f = abrir<frm_contabilizar_x_recibo>("frm_contabilizar_x_recibo");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->generar());  // before any preview
    EXPECT_EQ(f->cmbtipo->value(), "001");
    EXPECT_FALSE(f->cmbtipo->isEnabled());
    f->lstperiodo->set_value(QStringLiteral("202507"));
    emit f->lstperiodo->click();
    ASSERT_TRUE(f->listo());
    EXPECT_EQ(filas(f->grdresumen), (QStringList{"121201|EMITIDAS EN CARTERA|1|236.00|0.00", "401111|IGV - CUENTA PROPIA|1|0.00|36.00",
                                                 "701101|VENTA DE SERVICIOS|1|0.00|33.90"}));
    EXPECT_EQ(filas(f->grdnocontab), QStringList{"0005|CONSTANCIA DE POSESION|2|20.50"});
    EXPECT_EQ(f->txtcuentas->text(), "3");
    EXPECT_EQ(f->txtasientos->text(), "3");
    EXPECT_EQ(f->txtconceptos->text(), "1");
    EXPECT_EQ(f->txtsincontab->text(), "2");
    ASSERT_TRUE(f->generar());
    const QStringList lineas{"0000000901|121201|236.00|0.00|01/07/2025|D000000001|A|R|R000000001",
                             "0000000902|401111|0.00|36.00|01/07/2025|D000000001|A|R|R000000001",
                             "0000000903|701101|0.00|33.90|01/07/2025|D000000002|A|R|R000000001"};
    EXPECT_EQ(diario("001"), lineas);
    EXPECT_EQ(contador_asientos(), 903);
    EXPECT_EQ(msg().textos(), QStringList{"Periodo Generado"});

    msg().limpiar();  // No to the replacement: nothing changes
    EXPECT_FALSE(f->generar());
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto,
              "El periodo o tipo de asiento a generar ya has sido procesado, ¿desea reemplazar la contabilización?");
    EXPECT_EQ(msg().cajas()[0].titulo, "Confirme Remplazo");
    EXPECT_EQ(diario("001"), lineas);
    EXPECT_EQ(contador_asientos(), 903);
    EXPECT_TRUE(f->listo());

    msg().limpiar();
    msg().responder(Respuesta::Si);
    ASSERT_TRUE(f->generar());
    EXPECT_EQ(diario("001").first().left(10), "0000000904");
    EXPECT_EQ(contador_asientos(), 906);
    f->cerrar();
}

// By issued document: the document rules matched by concept and document type; four lines
// from a counter at 700 take 701 to 704 and leave 705, so the next draw gives 706; an entry type
// without rules writes nothing and leaves 701.
TEST_F(Contabilizacion, PorDocumentoNumeraTrasElIndice) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        int lineas;
        long long despues;
    } casos[] = {{"con reglas", "001", 4, 705}, {"sin reglas", "004", 0, 701}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        sembrar_periodo();
        msg().limpiar();
        poner_contador_asientos(700);
        sentencia(QStringLiteral("INSERT INTO ctb_tipo_asientos VALUES ('004', 'SIN REGLAS', 1, 'C')"));
        auto* f = abrir<frm_contabilizar_x_documento>("frm_contabilizar_x_documento");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->cmbtipo->isEnabled());
        f->lstperiodo->set_value(QStringLiteral("202507"));
        emit f->lstperiodo->click();
        EXPECT_FALSE(f->listo());  // no type chosen yet
        elegir_tipo(f->cmbtipo, c.tipo);
        ASSERT_TRUE(f->listo());
        ASSERT_TRUE(f->generar());
        EXPECT_EQ(diario(c.tipo).size(), c.lineas);
        EXPECT_EQ(contador_asientos(), c.despues);
        if (c.lineas > 0) {
            EXPECT_EQ(diario(c.tipo), (QStringList{"0000000701|121201|236.00|0.00|15/07/2025|L000000001|A|C|0000000001",
                                                   "0000000702|701101|0.00|200.00|15/07/2025|L000000001|A|C|0000000001",
                                                   "0000000703|401111|0.00|36.00|15/07/2025|L000000001|A|C|0000000001",
                                                   "0000000704|701101|0.00|40.00|15/07/2025|L000000002|A|C|0000000001"}));
            EXPECT_EQ(filas(f->grdnocontab), QStringList{"0004|COMPRA DE UTILES|1|50.00"});
            EXPECT_EQ(procedimientos::sistema().generar_indice(QStringLiteral("CTB04")), "0000000706");
        } else {
            EXPECT_EQ(filas(f->grdnocontab),
                      (QStringList{"0001|ALQUILER DE PUESTO|1|236.00", "0002|APORTE MENSUAL|1|40.00", "0004|COMPRA DE UTILES|1|50.00"}));
        }
        f->cerrar();
    }
}

// One period of orders written by the order procedures, then rounded by the start-of-day job (one
// line of +0.03 and one of -0.03 of the rounding concept), posted by the fixed links of the
// concepts ("RB") and by rules that name the same accounts: the period posting and the posting by
// collection order give the journal of the links, and the income is the net billed.
TEST_F(Contabilizacion, RedondeosDeAmbosSignosDanElMismoDiarioPorReglasQuePorVinculos) {
    const char* sentencias[] = {
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, estado, afecto_impuesto,"
        " db_provic, hb_provic) VALUES ('0006', 'LIMPIEZA DE PASADIZOS', 'LIMPIEZA', 'M', 1, 1, 0, '121201', '701101'),"
        " ('0039', 'REDONDEO', 'REDONDEO', 'M', 1, 1, 0, '121201', '701101')",
        "INSERT INTO ctb_config_conceptos VALUES"
        " ('0000000011', 'PROVISION LIMPIEZA', '0006', '121201', '001', 'D', 'T', 'U0001', '2025-06-01'),"
        " ('0000000012', 'VENTA LIMPIEZA', '0006', '701101', '001', 'H', 'T', 'U0001', '2025-06-01'),"
        " ('0000000013', 'PROVISION REDONDEO', '0039', '121201', '001', 'D', 'T', 'U0001', '2025-06-01'),"
        " ('0000000014', 'VENTA REDONDEO', '0039', '701101', '001', 'H', 'T', 'U0001', '2025-06-01')",
        "INSERT INTO ctb_cnfconceptos VALUES"
        " ('0000000011', '0006', '001', 'XXX', '121201', 'D', 'T', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
        " ('0000000012', '0006', '001', 'XXX', '701101', 'H', 'T', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
        " ('0000000013', '0039', '001', 'XXX', '121201', 'D', 'T', 'U0001', '2025-06-01', '', '1900-01-01', ''),"
        " ('0000000014', '0039', '001', 'XXX', '701101', 'H', 'T', 'U0001', '2025-06-01', '', '1900-01-01', '')",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S09', 'R009', 0, 'I', 1)",
        "UPDATE prg_parametros SET valor_parametro = 'S09' WHERE id_parametro = 'CJA18'",
    };
    for (const char* t : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(t)), 0) << t;
    for (const char* orden : {"[[\"0006\", 10.03]]", "[[\"0006\", 10.07]]"}) {
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("cja_generar_ordenes_personas"));
        for (const Valor& v : {Valor(QStringLiteral("[\"S0000002\"]")), Valor(QString::fromLatin1(orden)),
                               Valor(QDate(2025, 8, 10)), Valor(QStringLiteral("LIMPIEZA")), Valor(QStringLiteral("U0001"))})
            g.add_parametro(v);
        conexion::Ambito a;
        ASSERT_EQ(g.ejecutar(a.cn()), 1) << msg().textos().join(u'\n').toStdString();
    }
    {
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("cja_redondear_lote"));
        for (const Valor& v : {Valor(QStringLiteral("0039")), Valor(QStringLiteral("U0001")), Valor(100)}) g.add_parametro(v);
        conexion::Ambito a;
        ASSERT_TRUE(g.ejecutar(a.cn(), QStringLiteral("qRedondeo")));
    }
    const QString lineas_orden = QStringLiteral("FROM cja_recibo_det WHERE id_periodo = '202508'");
    ASSERT_EQ(leer(QStringLiteral("SELECT GROUP_CONCAT(CAST(monto AS DECIMAL(12,2)) ORDER BY monto SEPARATOR ' ') ") + lineas_orden).texto(),
              "-0.03 0.03 10.03 10.07");
    const QString neto = leer(QStringLiteral("SELECT SUM(monto) ") + lineas_orden).numero().texto(2);
    zv::ctx().oparametros->set(QStringLiteral("cja39"), Valor(QStringLiteral("0039")));

    // The journal of a kind in 202508 as "source|account|debit|credit", sorted; and its income.
    auto diario_agosto = [](const QString& tipo) {
        return leer(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id_regasiento, id_cuenta, debe, haber)"
                                   " ORDER BY id_regasiento, id_cuenta, debe SEPARATOR ';') FROM ctb_asientos"
                                   " WHERE id_periodo = '202508' AND tipo_documento = ?"),
                    {Valor(tipo)})
            .texto()
            .split(u';');
    };
    auto ingreso = [](const QString& tipo) {
        return leer(QStringLiteral("SELECT SUM(haber - debe) FROM ctb_asientos WHERE id_periodo = '202508'"
                                   " AND tipo_documento = ? AND id_cuenta = '701101'"),
                    {Valor(tipo)})
            .numero()
            .texto(2);
    };

    {
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_contabilización_asientos"));
        auto* f = a.abierta ? dynamic_cast<frm_contabilizacion_asientos*>(a.pantalla) : nullptr;
        ASSERT_NE(f, nullptr);
        elegir_periodo(f->cntperiodo, 2025, "08");
        f->cmbtipo->set_value(QStringLiteral("RB"));
        emit f->cmbtipo->click();
        f->btncontabilizar->click();
        EXPECT_EQ(msg().textos().back(), "Proceso de Contabilización Efectuado");
    }
    const QStringList vinculos = diario_agosto(QStringLiteral("RB"));
    ASSERT_EQ(vinculos.size(), 8);
    EXPECT_EQ(ingreso(QStringLiteral("RB")), neto);
    EXPECT_EQ(neto, "20.10");

    struct Caso {
        const char* nombre;
        std::function<bool()> contabilizar;
    } casos[] = {
        {"period posting",
         [&] {
             auto* f = abrir<frm_generar_asientos>("frm_generar_asientos");
             if (!f) return false;
             elegir_periodo(f->cntperiodo, 2025, "08");
             elegir_tipo(f->cmbtipo, "001");
             msg().responder(Respuesta::Si);  // "¿Desea registrar otro periodo?": stay
             const bool r = f->listo() && f->contabilizar();
             f->cerrar();
             return r;
         }},
        {"posting by collection order",
         [&] {
             auto* f = abrir<frm_contabilizar_x_recibo>("frm_contabilizar_x_recibo");
             if (!f) return false;
             f->lstperiodo->set_value(QStringLiteral("202508"));
             emit f->lstperiodo->click();
             msg().responder(Respuesta::Si);  // replaces the period posting's lines
             const bool r = f->listo() && f->generar();
             f->cerrar();
             return r;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(c.contabilizar()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(diario_agosto(QStringLiteral("001")), vinculos);
        EXPECT_EQ(ingreso(QStringLiteral("001")), neto);
    }
}

}  // namespace
