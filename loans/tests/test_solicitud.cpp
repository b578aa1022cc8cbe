// A loan request registered in one server call: the schedule's amounts, the members' tests on the
// server, the cap, and a failure part-way.
#include <gtest/gtest.h>

#include "loans/auxecon.h"
#include "prestamos_prueba.h"

namespace {

using loans::prueba::BasePrestamos;

// Registers loan requests through AuxEcon::registrar_solicitud on a test database and checks the
// stored rows with SQL. Tests start from the request that nueva fills in, change the fields under
// test and pass it to registrar or straight to the service. An accepted request gives back an id,
// which leads to its crd_prestamo row and its instalments; a refused one is judged by the last
// fault and by row counts. contar filters on 2025-05-20, the date nueva writes, so the two must
// change together or the zero counts prove nothing.
class Solicitud : public BasePrestamos {
protected:
    // The amount must be text that desde_texto can parse, because its result is dereferenced
    // unchecked. hoy is fixed to the request date, so no result depends on the day the test runs.
    // No guarantor is set; Rechazos adds one where a case needs it.
    static datos::solicitud_prestamo nueva(const char* monto, const char* forma, int n) {
        datos::solicitud_prestamo s;
        s.tipo = QStringLiteral("A");
        s.fecsolicitud = QDate(2025, 5, 20);
        s.id_solicitante = QStringLiteral("S0000001");
        s.monto = *zv::Decimal::desde_texto(QString::fromLatin1(monto));
        s.forma_pago = QString::fromLatin1(forma);
        s.numpagos = n;
        s.hoy = QDate(2025, 5, 20);
        return s;
    }
    // An empty string stands for both a failed call and an answer that is not exactly one row, so
    // callers test isEmpty before using the id in a query.
    static QString registrar(const datos::solicitud_prestamo& s) {
        auto r = datos::AuxEcon().registrar_solicitud(s);
        return r && r->num_filas() == 1 ? r->valor(0, "id_solicitud").texto() : QString();
    }
    // Rows of the requests of this suite's date: other suites of the program seed loans of their own.
    static long long contar(const char* tabla) {
        // The argument picks between two fixed queries and is not placed in the SQL: any name
        // other than crd_prestamo counts instalments. Those carry no request date of their own
        // here, hence the join to their request.
        return leer(QLatin1String(tabla) == QLatin1String("crd_prestamo")
                        ? QStringLiteral("SELECT COUNT(*) FROM crd_prestamo WHERE fecsolicitud = '2025-05-20'")
                        : QStringLiteral("SELECT COUNT(*) FROM crd_prestamo_cronograma q JOIN crd_prestamo p"
                                         " ON p.id_solicitud = q.id_solicitud WHERE p.fecsolicitud = '2025-05-20'"))
            .entero();
    }
};

// Every instalment carries the same unrounded annuity amounts (to four places here).
TEST_F(Solicitud, CuotasDeLaAnualidad) {
    // Capital is the amount divided by n, and interest is the annuity less that share. For 2400.00
    // at 1.5 over 6 months, 36 / (1 - 1.015^-6) = 421.2605, less 400.0000 leaves 21.2605. The
    // daily case matches a rate of 1.5 / 30 = 0.05 percent a day. The zero rate needs its own case
    // because the annuity formula would divide zero by zero.
    struct Caso {
        const char* tasa;
        const char* forma;
        int n;
        const char* total;
        const char* capital;
        const char* interes;
    } casos[] = {
        {"1.5", "M", 6, "421.2605", "400.0000", "21.2605"},
        {"1.5", "D", 45, "53.9489", "53.3333", "0.6156"},
        {"1.5", "T", 1, "2436.0000", "2400.0000", "36.0000"},
        {"0", "M", 6, "400.0000", "400.0000", "0.0000"},
        {"2", "M", 12, "94.5596", "83.3333", "11.2263"},  // of 1,000.00
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " x" + std::to_string(c.n) + " at " + c.tasa);
        // Zero affected rows is accepted, since consecutive cases set the same 1.5 and an update
        // that changes nothing can report none.
        ASSERT_GE(sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'CRD05'"),
                            {QString::fromLatin1(c.tasa)}),
                  0);
        const char* monto = c.n == 12 ? "1000.00" : "2400.00";
        const QString id = registrar(nueva(monto, c.forma, c.n));
        ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
        // One distinct triple of amounts means the instalments are all equal, so MIN of a column
        // speaks for the whole schedule. In the same way, MIN and MAX of estado both being S
        // leaves no room for another state. Filtering by id keeps the earlier cases' schedules
        // out.
        auto r = filas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT total, capital, interes),"
                                      " CAST(MIN(total) AS DECIMAL(16,4)), CAST(MIN(capital) AS DECIMAL(16,4)),"
                                      " CAST(MIN(interes) AS DECIMAL(16,4)), MIN(estado), MAX(estado),"
                                      " MAX(fecha_pago), MAX(iddetocobro)"
                                      " FROM crd_prestamo_cronograma WHERE id_solicitud = ?"),
                       {id});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->valor(0, 0).entero(), c.n);
        EXPECT_EQ(r->valor(0, 1).entero(), 1);
        EXPECT_EQ(r->valor(0, 2).numero().texto(4), QString::fromLatin1(c.total));
        EXPECT_EQ(r->valor(0, 3).numero().texto(4), QString::fromLatin1(c.capital));
        EXPECT_EQ(r->valor(0, 4).numero().texto(4), QString::fromLatin1(c.interes));
        EXPECT_EQ(r->valor(0, 5).texto(), QStringLiteral("S"));
        EXPECT_EQ(r->valor(0, 6).texto(), QStringLiteral("S"));
        EXPECT_EQ(r->valor(0, 7).fecha(), QDate(1900, 1, 1));
        EXPECT_EQ(r->valor(0, 8).texto(), QString());
        auto p = filas(QStringLiteral("SELECT estado, tipo, forma_pago, numpagos, id_prestamo FROM crd_prestamo"
                                      " WHERE id_solicitud = ?"),
                       {id});
        ASSERT_TRUE(p && p->num_filas() == 1);
        EXPECT_EQ(p->valor(0, "estado").texto(), QStringLiteral("R"));
        EXPECT_EQ(p->valor(0, "numpagos").entero(), c.n);
        EXPECT_EQ(p->valor(0, "id_prestamo").texto(), QString());
    }
}

// A daily plan past 99 numbers its instalments on in three digits, listed by value.
TEST_F(Solicitud, PlanDiarioDe120TerminaEn120) {
    const QString id = registrar(nueva("2400.00", "D", 120));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(id.startsWith(u'P')) << id.toStdString();
    auto r = datos::AuxEcon().datos_prestamo(id);
    ASSERT_TRUE(r && r->num_filas() == 120);
    // Numbers are padded to two digits and grow to three from 100. Row indexes start at zero, so
    // index 99 holds instalment 100; sorted as text, "100" would come right after "10" instead.
    EXPECT_EQ(r->valor(0, "numpago").texto(), QStringLiteral("01"));
    EXPECT_EQ(r->valor(98, "numpago").texto(), QStringLiteral("99"));
    EXPECT_EQ(r->valor(99, "numpago").texto(), QStringLiteral("100"));
    EXPECT_EQ(r->valor(119, "numpago").texto(), QStringLiteral("120"));
}

TEST_F(Solicitud, AsistenciaDeSaludSinCuotasYUnaFilaEnSuReporte) {
    datos::solicitud_prestamo s = nueva("500.00", "M", 6);
    s.tipo = QStringLiteral("M");
    const QString id = registrar(s);
    ASSERT_FALSE(id.isEmpty());
    // The request asks for 6 monthly payments, but type M is stored with no payment form and zero
    // payments. CONCAT yields null if either part is null, so "|0" also proves that forma_pago is
    // an empty string and not null.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(forma_pago, '|', numpagos) FROM crd_prestamo WHERE id_solicitud = ?"),
                   {id})
                  .texto(),
              QStringLiteral("|0"));
    EXPECT_EQ(contar("crd_prestamo_cronograma"), 0);
    auto r = datos::AuxEcon().datos_prestamo(id);
    ASSERT_TRUE(r && r->num_filas() == 1);
    EXPECT_TRUE(r->valor(0, "numpago").es_nulo());
}

// The server tests applicant and guarantor again and holds the cap, writing nothing on a refusal.
TEST_F(Solicitud, Rechazos) {
    const char* art04 = "no esta habilitado para solicitar el prestamo de acuerdo al Art. 04 Inciso a";
    const char* art03 = "no esta habilitado para solicitar el prestamo de acuerdo al Art. 03";
    // S0000002 and S0000003 are tried in both roles, and the expected text shows which role was
    // refused. The amounts sit just past a limit: S0000001 has a balance of 5000.00 in
    // EstadoDelSocio, yet 3000.01 is refused. Likewise 13 monthly payments fail where
    // CuotasDeLaAnualidad registers 12.
    struct Caso {
        const char* solicitante;
        const char* garante;
        const char* monto;
        const char* forma;
        int n;
        const char* texto;
    } casos[] = {
        {"S0000002", "", "100.00", "M", 3, art04},
        {"S0000003", "", "100.00", "M", 3, art03},
        {"S0000001", "S0000002", "100.00", "M", 3, "El socio garante"},
        {"S0000001", "S0000003", "100.00", "M", 3, art03},
        {"S0000004", "", "700.00", "M", 3, "supera al monto maximo permitido"},
        {"S0000001", "", "3000.01", "M", 3, "supera al monto maximo permitido"},
        {"S0000001", "", "100.00", "M", 13, "Seleccione numero de pagos"},
        {"S0000001", "", "100.00", "D", 361, "Seleccione numero de pagos"},
        {"S0000001", "", "100.00", "", 3, "Seleccione Periodos de Pago"},
        {"S0000001", "", "0.00", "M", 3, "Ingrese Monto de Prestamo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.solicitante) + "/" + c.garante + " " + c.monto);
        datos::solicitud_prestamo s = nueva(c.monto, c.forma, c.n);
        s.id_solicitante = QString::fromLatin1(c.solicitante);
        s.id_garante = QString::fromLatin1(c.garante);
        // The service is called directly because registrar would reduce the failure to an empty
        // id. The fault text is read straight afterwards, before contar runs another statement.
        EXPECT_FALSE(datos::AuxEcon().registrar_solicitud(s));
        EXPECT_TRUE(gestor_bd::ultimo_fallo().texto.contains(QString::fromUtf8(c.texto)))
            << gestor_bd::ultimo_fallo().texto.toStdString();
        EXPECT_EQ(contar("crd_prestamo"), 0);
    }
    // No entry date is not refused, and 650.00 is that member's cap.
    datos::solicitud_prestamo s = nueva("650.00", "M", 3);
    // This accepted request comes after the loop because its row would break the zero counts
    // there. 650.00 equals the member's balance, so the cap is inclusive, while 700.00 was refused
    // above.
    s.id_solicitante = QStringLiteral("S0000004");
    EXPECT_FALSE(registrar(s).isEmpty());
}

TEST_F(Solicitud, UnaFallaEnLaTerceraCuotaNoDejaNada) {
    // The trigger lets instalments 01 and 02 through and raises an error on 03, so the failure
    // strikes inside the schedule and not at validation.
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_cuota3 BEFORE INSERT ON crd_prestamo_cronograma FOR EACH ROW"
                  " BEGIN IF NEW.numpago = '03' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // The counter is read beforehand and compared with itself, so the test needs no fixed starting
    // value. An unchanged value shows that a number drawn for the failed request was given back
    // with the rows.
    const long long indice = leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CRD01'")).entero();
    auto r = datos::AuxEcon().registrar_solicitud(nueva("900.00", "M", 6));
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_cuota3"));
    EXPECT_FALSE(r);
    EXPECT_EQ(contar("crd_prestamo"), 0);
    EXPECT_EQ(contar("crd_prestamo_cronograma"), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CRD01'")).entero(), indice);
}

// These figures explain outcomes in Rechazos: S0000003 owes 15.00 and is refused, while S0000004
// has no entry date and is capped at its 650.00 balance. For the date, just its presence is
// compared.
TEST_F(Solicitud, EstadoDelSocio) {
    struct Caso {
        const char* socio;
        const char* saldo;
        const char* deuda;
        bool con_fecha;
    } casos[] = {
        {"S0000001", "5000.00", "0.00", true},
        {"S0000003", "5000.00", "15.00", true},
        {"S0000004", "650.00", "0.00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.socio);
        auto r = datos::AuxEcon().status_socio(QString::fromLatin1(c.socio));
        ASSERT_TRUE(r && r->num_filas() == 1);
        EXPECT_EQ(r->valor(0, "saldo_aportacion").numero().texto(2), QString::fromLatin1(c.saldo));
        EXPECT_EQ(r->valor(0, "deuda_actual").numero().texto(2), QString::fromLatin1(c.deuda));
        EXPECT_EQ(!r->valor(0, "fecingreso").es_nulo(), c.con_fecha);
    }
}

}  // namespace
