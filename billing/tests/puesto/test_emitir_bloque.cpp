// The older monthly run's server step over a block of stalls (cja_emitir_ordenes_mensuales): the
// same orders, lines, stamps and control rows as stall by stall, the stop before a refused stall,
// stalls passed over, several workstations at once and a failure inside a block.
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/frm_emitir_recibo_mensual.h"
#include "billing/ocobros.h"
#include "members/ctrs_contenedores.h"
#include "puesto_prueba.h"
#include "ui/cntfecha.h"

namespace {

using billing::prueba::Puesto;
using datos::OCobros;
using zv::Valor;

class EmitirBloque : public billing::prueba::BasePuesto {
protected:
    // The list row of a stall: its holder's document numbers as the person record has them.
    static OCobros::PuestoEmision fila(const QString& puesto, const QString& persona, const QString& tipo) {
        const auto dato = [&](const char* columna) {
            return leer(QStringLiteral("SELECT %1 FROM gen_personas WHERE id_persona = ?").arg(QLatin1String(columna)),
                        {persona})
                .texto();
        };
        return {puesto, persona, dato("numdni"), dato("numruc"), tipo};
    }
    static OCobros::PuestoEmision fila(const QString& puesto) { return fila(puesto, "I0000001", "A"); }
    static OCobros::Consulta emitir(const std::vector<OCobros::PuestoEmision>& puestos, const QString& serie = "S02") {
        return OCobros().emitir_ordenes_mensuales(puestos, serie, QDate(2026, 7, 1), "202606", "U0001");
    }
    // The stall's order of 202606 through its control row: "holder's numbers kept|kind of holder|
    // date|amount=balance|serie|stall|period: lines", each line "concept=amount" and "<L202605" for
    // the reading it stamped; then the stall's readings left unbilled.
    static QString orden(const QString& puesto) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT c.id_registro, CONCAT_WS('|', o.id_persona = c.id_persona AND p.numdni = c.numdni AND "
                           "p.numruc = c.ruc, LEFT(c.id_persona, 1), c.fecemision, CONCAT(FORMAT(c.monto, 4), "
                           "IF(c.monto = c.saldo, '', '(saldo)')), c.serie, c.idpuesto, c.id_periodo) "
                           "FROM ope_recmens_puesto o JOIN cja_recibo_cab c ON c.id_registro = o.id_recibo "
                           "JOIN gen_personas p ON p.id_persona = c.id_persona "
                           "WHERE o.id_puesto = ? AND o.id_periodo = '202606'"),
            {puesto});
        if (!c || c->num_filas() != 1) return QStringLiteral("(sin orden)");
        const auto l = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT CONCAT(d.id_concepto, '=', FORMAT(d.monto, 4), IF(d.monto = d.saldo, '', '(saldo)'), "
                           "IF(d.id_periodo = '202606' AND d.id_user_emite = 'U0001', '', '(periodo)'), "
                           "IFNULL((SELECT GROUP_CONCAT(CONCAT('<L', e.id_periodo)) FROM gen_consumo_electrico e "
                           "WHERE e.id_detrec = d.id_registro), ''), IFNULL((SELECT GROUP_CONCAT(CONCAT('<A', e.id_periodo)) "
                           "FROM gen_consumo_agua e WHERE e.id_detrec = d.id_registro), '')) FROM cja_recibo_det d "
                           "WHERE d.id_cabecera = ? ORDER BY d.id_registro"),
            {c->valor(0, 0).texto()});
        QStringList lineas;
        for (int f = 0; l && f < l->num_filas(); ++f) lineas << l->valor(f, 0).texto();
        const QString libres =
            leer(QStringLiteral("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(CONCAT('L', id_periodo) ORDER BY id_periodo "
                                "SEPARATOR ' ') FROM gen_consumo_electrico WHERE id_puesto = ? AND id_detrec = ''), "
                                "(SELECT GROUP_CONCAT(CONCAT('A', id_periodo) ORDER BY id_periodo SEPARATOR ' ') "
                                "FROM gen_consumo_agua WHERE id_puesto = ? AND id_detrec = ''))"),
                 {puesto, puesto})
                .texto();
        return c->valor(0, 1).texto() + QStringLiteral(": ") + lineas.join(u' ') + QStringLiteral(" / ") + libres;
    }
    static long long correlativo(const QString& serie) {
        return contar(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = ?"), {serie});
    }
    static long long escrito() {
        return contar("SELECT (SELECT COUNT(*) FROM cja_recibo_cab) + (SELECT COUNT(*) FROM cja_recibo_det) + "
                      "(SELECT COUNT(*) FROM ope_recmens_puesto) + (SELECT COUNT(*) FROM gen_consumo_electrico WHERE "
                      "id_detrec <> '') + (SELECT COUNT(*) FROM gen_consumo_agua WHERE id_detrec <> '')");
    }
    static QStringList ids(const zv::Cursor& c) {
        QStringList r;
        for (int f = 0; f < c.num_filas(); ++f) r << c.valor(f, "id_puesto").texto() + u'=' + c.valor(f, "correlativo").texto();
        return r;
    }
};

// Every kind of line, built one stall per call and as one block of all: the same header, lines,
// amounts, stamps and unbilled readings, and the block's numbers follow the order sent.
TEST_F(EmitirBloque, UnBloqueHaceLoMismoQuePuestoPorPuesto) {
    struct Caso {
        const char* sufijo;
        Puesto puesto;
        std::vector<std::pair<const char*, const char*>> luz, agua;  // period, amount
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {"1", {"", 1, "MP", 1, 0, "", 0, "S0000001", "S"}, {{"202606", "30.00"}, {"202605", "20.00"}, {"202607", "50.00"}}, {},
         "1|S|2026-07-01|39.3300|ORCB||: 0009=12.0000 0013=3.0000 0012=4.3300 "
         "0007=20.0000<L202605 / L202606 L202607"},
        {"2", {"", 1, "MP", 1, 1, "SM", 0}, {}, {},
         "1|I|2026-07-01|11.8300|ORCB||: 0012=4.3300 0007=0.0000 0011=7.5000 / "},
        {"3", {"", 1, "ME", 1, 1, "ME", 1}, {{"202606", "8.00"}}, {{"202606", "6.00"}},
         "1|I|2026-07-01|4.3300|ORCB||: 0012=4.3300 0007=0.0000 0006=0.0000 / L202606 A202606"},
        {"4", {"", 1, "SM", 0, 1, "MP", 1}, {}, {{"202606", "9.10"}},
         "1|I|2026-07-01|38.4300|ORCB||: 0012=4.3300 0010=25.0000 0006=9.1000<A202606 / "},
        {"5", {"", 1, "MP", 1, 1, "MP", 1, "S0000001", "S"}, {{"202606", "0"}}, {{"202604", "5.25"}, {"202606", "2.00"}},
         "1|S|2026-07-01|24.5800|ORCB||: 0009=12.0000 0013=3.0000 0012=4.3300 0007=0.0000 "
         "0006=5.2500<A202604 / L202606 A202606"},
        {"6", {"", 0, "MP", 1, 1, "XX", 1}, {{"202606", "8.00"}}, {},
         "1|I|2026-07-01|4.3300|ORCB||: 0012=4.3300 / L202606"},
    };
    // A member holds one stall: each member's stall has a holder of its own.
    std::vector<OCobros::PuestoEmision> bloque, uno_a_uno;
    for (const Caso& c : casos)
        for (const char* prefijo : {"0071", "0081"}) {
            const std::string id = std::string(prefijo) + c.sufijo;
            const QString puesto = QString::fromStdString(id);
            Puesto p = c.puesto;
            p.id = id.c_str();
            const std::string socio = "S00" + id.substr(1);
            if (std::string(p.tipo) == "S") {
                p.persona = socio.c_str();
                EXPECT_EQ(sentencia("INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, nombres, socio) "
                                    "VALUES (?, CONCAT('4', ?), CONCAT('20', ?), 'SOCIO', 'DEL PUESTO', 1)",
                                    {QString::fromStdString(socio), puesto, puesto}),
                          1);
            }
            agregar_puesto(p);
            for (const auto& [periodo, monto] : c.luz)
                lectura("L", QStringLiteral("L%1%2").arg(puesto, QLatin1String(periodo).right(2)), puesto, periodo, "0", monto);
            for (const auto& [periodo, monto] : c.agua)
                lectura("A", QStringLiteral("A%1%2").arg(puesto, QLatin1String(periodo).right(2)), puesto, periodo, "0", monto);
            (std::string(prefijo) == "0081" ? bloque : uno_a_uno).push_back(fila(puesto, p.persona, p.tipo));
        }
    for (const auto& f : uno_a_uno) {
        const auto r = emitir({f}, "S01");
        ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
        ASSERT_EQ(r->num_filas(), 1);
    }
    const long long antes = correlativo("S01");
    const auto r = emitir(bloque, "S01");
    ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
    ASSERT_EQ(r->num_filas(), static_cast<int>(casos.size()));
    for (int i = 0; i < r->num_filas(); ++i) {
        const Caso& c = casos[static_cast<size_t>(i)];
        SCOPED_TRACE(c.sufijo);
        EXPECT_EQ(orden(QStringLiteral("0071") + QLatin1String(c.sufijo)).toStdString(), c.esperado);
        EXPECT_EQ(orden(QStringLiteral("0081") + QLatin1String(c.sufijo)).toStdString(), c.esperado);
        EXPECT_EQ(r->valor(i, "id_puesto").texto(), QStringLiteral("0081") + QLatin1String(c.sufijo));
        EXPECT_EQ(r->valor(i, "correlativo").texto(), QStringLiteral("%1").arg(antes + 1 + i, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(r->valor(i, "serie").texto(), QStringLiteral("ORCB"));
        EXPECT_EQ(r->valor(i, "id_registro").texto(),
                  orden_de(QStringLiteral("0081") + QLatin1String(c.sufijo), QStringLiteral("202606")));
    }
    EXPECT_EQ(correlativo("S01"), antes + static_cast<long long>(casos.size()));
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

// The stalls are taken in the order sent up to the first one the server refuses: those before it
// are written, none after it; sending the rest again begins with the refused one, which is refused
// with its text and nothing written.
TEST_F(EmitirBloque, SeDetieneAntesDelPuestoRechazado) {
    struct Caso {
        const char* caso;
        std::vector<const char*> puestos;  // "-" before a stall that already has its order
        const char* serie;
        QStringList respuesta;              // stall=correlative of each stall the server got to
        const char* texto;
        bool escribe;                       // whether the stalls before the refused one write
    };
    const std::vector<Caso> casos = {
        {"un puesto desconocido", {"00721", "00722", "99999", "00723"}, "S02", {"00721=00000008", "00722=00000009"},
         "El puesto no existe", true},
        {"una serie desconocida tras un puesto con orden", {"-00731", "00732", "00733"}, "S77", {"00731="},
         "Serie de recibos desconocida", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<OCobros::PuestoEmision> bloque;
        for (const char* p : c.puestos) {
            const QString id = QString::fromLatin1(p).remove(u'-');
            if (id != QLatin1String("99999")) agregar_puesto({p[0] == '-' ? p + 1 : p, 1, "SM", 0, 0, "", 0});
            if (p[0] == '-')
                sentencia("INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) "
                          "VALUES (CONCAT('X', ?), '202606', 'I0000001', ?, 'XXXXXXXXXX')",
                          {id, id});
            bloque.push_back(fila(id));
        }
        const long long antes = escrito();
        msg().limpiar();
        const auto r = emitir(bloque, c.serie);
        ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(ids(*r), c.respuesta);
        const long long hechos = escrito();
        for (int i = 0; i < static_cast<int>(bloque.size()); ++i) {
            const QString p = bloque[static_cast<size_t>(i)].id_puesto;
            const bool antes_del_rechazo = i < r->num_filas();
            EXPECT_EQ(orden_de(p, "202606").isEmpty(), !antes_del_rechazo) << p.toStdString();
        }
        const std::vector<OCobros::PuestoEmision> resto(bloque.begin() + r->num_filas(), bloque.end());
        EXPECT_FALSE(emitir(resto, c.serie));
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(escrito(), hechos);
        EXPECT_EQ(hechos > antes, c.escribe);
    }
}

// A stall that already has its control row, or comes a second time in the block, is passed over
// (an empty id_registro and no number drawn); the others are built.
TEST_F(EmitirBloque, PasaPorAltoLosPuestosConOrden) {
    for (const char* p : {"00741", "00742", "00743"}) agregar_puesto({p, 0, "", 0, 1, "SM", 0});
    ASSERT_TRUE(emitir({fila("00742")}));
    const QString previa = orden_de("00742", "202606");
    const long long lineas = contar("SELECT COUNT(*) FROM cja_recibo_det");
    const auto r = emitir({fila("00743"), fila("00742"), fila("00741"), fila("00743")});
    ASSERT_TRUE(r);
    EXPECT_EQ(ids(*r), (QStringList{"00743=00000009", "00742=", "00741=00000010", "00743="}));
    EXPECT_EQ(r->valor(1, "id_registro").texto(), QString());
    EXPECT_EQ(orden_de("00742", "202606"), previa);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det"), lineas + 4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto IN ('00741', '00742', '00743')"), 3);
    EXPECT_EQ(correlativo("S02"), 10);
}

// Four workstations send overlapping blocks of the same stalls, in different orders, at once:
// every call ends (none fails on a deadlock) and each stall gets one order.
TEST_F(EmitirBloque, VariasEstacionesConBloquesQueSeCruzan) {
    QStringList puestos;
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("0075%1").arg(i, 2, 10, QLatin1Char('0')).right(5);
        puestos << id;
    }
    for (const QString& p : puestos) {
        const std::string id = p.toStdString();
        agregar_puesto({id.c_str(), 1, "MP", 1, 1, "SM", 0});
        lectura("L", QStringLiteral("L") + p, p, "202606", "0", "10.00");
    }
    const long long antes = correlativo("S02");
    // The rows are read here: the workstations use only their own connections.
    std::vector<OCobros::PuestoEmision> filas;
    for (const QString& p : puestos) filas.push_back(fila(p));
    int fallos[4] = {0, 0, 0, 0};
    QString textos[4];
    zv::prueba::en_estaciones(4, [&](int n, conexion::MySql& cn) {
        std::vector<OCobros::PuestoEmision> orden = filas;
        if (n % 2 == 1) std::reverse(orden.begin(), orden.end());
        const int total = static_cast<int>(orden.size());
        for (int desde = (n / 2) * 2; desde < total; desde += 5) {
            const std::vector<OCobros::PuestoEmision> bloque(orden.begin() + desde,
                                                             orden.begin() + std::min(total, desde + 6));
            if (zv::prueba::llamar(cn, QStringLiteral("cja_emitir_ordenes_mensuales"),
                                   {QStringLiteral("S02"), QDate(2026, 7, 1), QStringLiteral("202606"),
                                    QStringLiteral("U0001"), OCobros::bloque_emision(bloque)}) != 1) {
                ++fallos[n];
                textos[n] = gestor_bd::ultimo_fallo().texto;
            }
        }
    });
    for (int n = 0; n < 4; ++n) EXPECT_EQ(fallos[n], 0) << textos[n].toStdString();
    for (const QString& p : puestos) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = ?", {p}), 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab c JOIN ope_recmens_puesto o ON o.id_recibo = c.id_registro "
                         "WHERE o.id_puesto = ?",
                         {p}),
                  1);
        EXPECT_EQ(orden(p), QStringLiteral("1|I|2026-07-01|21.8300|R002||: 0012=4.3300 "
                                           "0007=10.0000<L202606 0011=7.5000 / "));
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 12);
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT correlativo) FROM cja_recibo_cab WHERE id_serie = 'S02'"), 12);
    EXPECT_EQ(correlativo("S02"), antes + 12);
}

// A failure inside a block (a test trigger on the control row of its second stall) leaves nothing
// of the block: no header, line, stamp, control row or number; the run shows the failure and stops.
TEST_F(EmitirBloque, UnFalloDentroDelBloqueNoDejaNada) {
    for (const char* p : {"00761", "00762", "00763"}) {
        agregar_puesto({p, 1, "MP", 1, 0, "", 0});
        lectura("L", QStringLiteral("L") + QLatin1String(p), QLatin1String(p), "202606", "0", "10.00");
    }
    sentencia("UPDATE gen_puestos SET estado = IF(id_puesto IN ('00761', '00762', '00763'), 1, 0)");
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_emision BEFORE INSERT ON ope_recmens_puesto FOR EACH ROW "
                        "BEGIN IF NEW.id_puesto = '00762' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'falla de prueba'; END IF; END"),
              0);
    const long long indices = contar("SELECT SUM(Valor_Indice) FROM prg_tablas WHERE Id_Tabla IN ('CJA04', 'CJA05', 'OPE04')");
    billing::frm_emitir_recibo_mensual f;
    f.cntperiodo->id_periodo = QStringLiteral("202606");
    f.cntserie->CmbSerie->set_value("S02");
    f.cntfecha->set_value(QDate(2026, 7, 1));
    const QString numero = f.cntserie->TxtNumero->text();
    EXPECT_EQ(f.procesar(), 0);
    sentencia("DROP TRIGGER zp_falla_emision");
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos().front().endsWith(QStringLiteral("\nfalla de prueba"))) << msg().textos().front().toStdString();
    EXPECT_EQ(escrito(), 0);
    EXPECT_EQ(correlativo("S02"), 7);
    EXPECT_EQ(contar("SELECT SUM(Valor_Indice) FROM prg_tablas WHERE Id_Tabla IN ('CJA04', 'CJA05', 'OPE04')"), indices);
    EXPECT_EQ(f.cntserie->TxtNumero->text(), numero);
}

// On the screen: a refusal after a stall passed over stops the run with the gateway's message
// and the server's text; the stall refused and those after it get nothing.
TEST_F(EmitirBloque, LaPantallaMuestraElRechazoYSeDetiene) {
    for (const char* p : {"00771", "00772", "00773"}) agregar_puesto({p, 0, "", 0, 1, "SM", 0});
    sentencia("UPDATE gen_puestos SET estado = IF(id_puesto IN ('00771', '00772', '00773'), 1, 0)");
    sentencia("INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) "
              "VALUES ('X771', '202606', 'I0000001', '00771', 'XXXXXXXXXX')");
    billing::frm_emitir_recibo_mensual f;
    f.cntperiodo->id_periodo = QStringLiteral("202606");
    f.cntserie->CmbSerie->set_value("S02");
    f.cntfecha->set_value(QDate(2026, 7, 1));
    ASSERT_EQ(f.cntserie->CmbSerie->value(), QStringLiteral("S02"));
    sentencia("DELETE FROM gen_series_recibos WHERE id_serie = 'S02'");
    EXPECT_EQ(f.procesar(), 0);
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos().front().endsWith(QStringLiteral("\nSerie de recibos desconocida")))
        << msg().textos().front().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto"), 1);
    EXPECT_EQ(f.lblavance->text(), QStringLiteral("Procesando 3 de 3"));
}

}  // namespace
