// The demonstration cooperative as a fresh db/instalar --demo leaves it: its figures agree with
// each other (orders and their lines, sessions and their counts, funds and their movements, the
// journal and what was billed), and its first cash opening works. Then a working day on it,
// walked through the screens as the cashier and the administrator do it, each step checked
// against the server: the cashier logs in and opens the market cash box; the administrator enters
// the month's electricity and water readings on the sheets and builds the month's orders; the
// cashier takes one order whole (one with a rounding line) and one in part, previews the receipt
// on a machine without printers and closes the cash with the drawer's count; the administrator
// posts the period and reads the trial balance.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "comun.h"
#include "accounting/frm_contabilizacion.h"
#include "accounting/frm_reportes_asientos.h"
#include "billing/frm_ordenes_mensuales.h"
#include "billing/frm_pagos_persona.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_aperturar_caja.h"
#include "cashdesk/frm_newcierre_caja.h"
#include "frmacceso.h"
#include "members/ctrs_especificos.h"
#include "metering/frm_ingreso_medida.h"
#include "plataforma/excel.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "programa.h"
#include "prueba.h"
#include "ui/frm_imprimir_reporte.h"
#include "ui/impresoras.h"
#include "ui/pantallas.h"
#include "vouchers/frm_anulaciones.h"
#include "vouchers/frm_ctas_cobrar.h"
#include "vouchers/frm_emision_documento.h"
#include "vouchers/frm_movimientos_x_caja.h"
#include "vouchers/frm_registro_egreso.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace app::prueba {
namespace {

using zv::Decimal;
using zv::Valor;

const QString kClave = QStringLiteral("Dia.Demo.2026");

Decimal dec(const QString& t) { return Decimal::desde_texto(t.trimmed()).value_or(Decimal()); }

// The demonstration's figures: what each counts and what a fresh install gives.
struct Cifra {
    const char* que;
    const char* sql;  // one number; ? is the current period, then the first of the year behind
    long long esperado;
};
const Cifra kCifras[] = {
    {"periodos hasta el mes en curso",
     "SELECT COUNT(*) FROM prg_periodo WHERE id_periodo <= ? AND id_periodo >= ?", 13},
    {"ningún periodo futuro", "SELECT COUNT(*) FROM prg_periodo WHERE id_periodo > ?", 0},
    {"vencimiento del mes en curso no pasado",
     "SELECT COUNT(*) FROM prg_periodo WHERE id_periodo = ? AND fecvencimiento >= CURDATE()", 1},
    {"al menos 150 puestos activos", "SELECT COUNT(*) >= 150 FROM gen_puestos WHERE estado = 1", 1},
    {"al menos 120 personas de cada clase",
     "SELECT COUNT(*) >= 120 AND SUM(socio) > 0 AND SUM(inquilino) > 0 AND SUM(tercero) > 0 FROM gen_personas", 1},
    {"varias categorías", "SELECT COUNT(DISTINCT id_categoria) >= 5 FROM gen_puestos WHERE estado = 1", 1},
    {"varios fondos", "SELECT COUNT(*) >= 4 FROM cja_fondoopera_cab WHERE estado = 1", 1},
    {"medidas del mes por ingresar", "SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_periodo = ?", 0},
    {"un año de medidas",
     "SELECT COUNT(DISTINCT id_periodo) FROM gen_consumo_electrico WHERE id_periodo < ? AND id_periodo >= ?", 12},
    {"un año de órdenes mensuales",
     "SELECT COUNT(DISTINCT id_periodo) FROM ope_recmens_puesto WHERE id_periodo < ? AND id_periodo >= ?", 12},
    {"órdenes que no son la suma de sus líneas",
     "SELECT COUNT(*) FROM cja_recibo_cab c LEFT JOIN (SELECT id_cabecera, SUM(monto) AS monto, SUM(saldo) AS saldo"
     " FROM cja_recibo_det GROUP BY id_cabecera) d ON d.id_cabecera = c.id_registro"
     " WHERE c.monto <> IFNULL(d.monto, 0) OR c.saldo <> IFNULL(d.saldo, 0) OR c.saldo < 0", 0},
    {"lecturas que no están en la orden mensual de su puesto y periodo",
     "SELECT COUNT(*) FROM gen_consumo_electrico e JOIN ope_recmens_puesto o ON o.id_puesto = e.id_puesto"
     " AND o.id_periodo = e.id_periodo JOIN gen_puestos p ON p.id_puesto = e.id_puesto AND p.mlfunciona = 1"
     " AND p.medluz = 'MP' WHERE NOT EXISTS (SELECT 1 FROM cja_recibo_det d WHERE d.id_cabecera = o.id_recibo"
     " AND d.id_medluz = e.id_registro)", 0},
    {"pagos de un año", "SELECT COUNT(*) > 1000 FROM cja_recibo_pago", 1},
    {"fondos de caja cuyo saldo no es su apertura más sus movimientos y sus comprobantes",
     "SELECT COUNT(*) FROM cja_fondoopera_cab f WHERE f.id_fondo IN ('004', '005') AND f.saldo_actual <>"
     " f.monto_apertura + (SELECT IFNULL(SUM(IF(m.tipo_movim = 'I', m.monto, -m.monto)), 0) FROM cja_fondoopera_det m"
     " WHERE m.id_fondocab = f.id_fondo)"
     " + (SELECT IFNULL(SUM(d.monto), 0) FROM cja_dinero_fondo_documentos d WHERE d.id_fondo = f.id_fondo)", 0},
    {"cierres que no son su apertura más sus cifras",
     "SELECT COUNT(*) FROM cja_control_caja c LEFT JOIN cja_cifras_sesion s ON s.id_control = c.id_control"
     " WHERE c.estado = 0 AND c.id_fondo IN ('004', '005')"
     " AND c.monto_cierre <> c.monto_apertura + IFNULL(s.ingresos, 0) - IFNULL(s.egresos, 0)", 0},
    {"cierres sin su conteo cuadrado",
     "SELECT COUNT(*) FROM cja_control_caja c WHERE c.estado = 0 AND c.id_fondo IN ('004', '005') AND NOT EXISTS"
     " (SELECT 1 FROM cja_detalle_cierre_caja d WHERE d.id_control = c.id_control AND d.tipo = 'C'"
     " AND d.monto_total + d.ajuste = c.monto_cierre AND d.monto_cierre = c.monto_cierre)", 0},
    {"aperturas que no son el cierre anterior del fondo",
     "SELECT COUNT(*) FROM (SELECT monto_apertura, LAG(monto_cierre) OVER (PARTITION BY id_fondo ORDER BY"
     " fecha_apertura, id_control) AS anterior FROM cja_control_caja WHERE id_fondo IN ('004', '005')) x"
     " WHERE x.anterior IS NOT NULL AND x.anterior <> x.monto_apertura", 0},
    {"una caja del cajero abierta hoy",
     "SELECT COUNT(*) FROM cja_control_caja WHERE id_fondo = '004' AND estado = 1 AND id_usuario = 'US002'"
     " AND fecha_apertura = CURDATE()",
     1},
    {"la caja del administrador cerrada ayer con su conteo",
     "SELECT COUNT(*) FROM cja_control_caja c JOIN cja_fondoopera_cab f ON f.id_fondo = c.id_fondo"
     " JOIN cja_detalle_cierre_caja d ON d.id_control = c.id_control AND d.tipo = 'C'"
     " WHERE f.user_responsable = 'US001' AND c.id_usuario = 'US001' AND c.estado = 0"
     " AND c.fecha_cierre = CURDATE() - INTERVAL 1 DAY", 1},
    {"fac11 a fac14 nombran la factura, la boleta y sus notas de crédito",
     "SELECT COUNT(*) FROM prg_parametros p JOIN ctb_doctributario t ON t.id_doctrib = p.valor_parametro"
     " WHERE (p.id_parametro = 'FAC11' AND t.cod_sunat = '01' AND t.valor_inverso = 0)"
     " OR (p.id_parametro = 'FAC12' AND t.cod_sunat = '03' AND t.valor_inverso = 0)"
     " OR (p.id_parametro IN ('FAC13', 'FAC14') AND t.cod_sunat = '07' AND t.valor_inverso = 1 AND t.estado = 1)", 4},
    {"comprobantes de hoy numerados por el servidor en la caja abierta del cajero",
     "SELECT COUNT(DISTINCT c.id_documento) >= 3 FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det d"
     " ON d.id_documento = c.id_documento JOIN cja_control_caja s ON s.id_control = d.id_control"
     " WHERE c.fec_emision = CURDATE() AND c.correlativo <> '' AND s.estado = 1 AND s.id_usuario = 'US002'", 1},
    {"comprobantes cuyo total no es la suma de sus líneas",
     "SELECT COUNT(*) FROM ctb_docemitidos_cab c JOIN (SELECT id_documento, SUM(total) AS total"
     " FROM ctb_docemitidos_det GROUP BY id_documento) d ON d.id_documento = c.id_documento WHERE c.total <> d.total", 0},
    {"líneas de orden pagadas por un comprobante que aún deben o no nombran su fondo",
     "SELECT COUNT(*) FROM ctb_docemitidos_det d JOIN ctb_docemitidos_cab c ON c.id_documento = d.id_documento"
     " JOIN cja_recibo_det r ON r.id_registro = d.id_detorden"
     " WHERE c.fec_emision = CURDATE() AND (r.saldo <> 0 OR r.id_fondo_cab <> d.id_caja)", 0},
    {"periodos pasados contabilizados",
     "SELECT COUNT(DISTINCT id_periodo) FROM ctb_asientos WHERE tipo_documento = '001' AND id_periodo < ?"
     " AND id_periodo >= ?", 12},
    {"periodos cuyo asiento no cuadra o no es lo facturado",
     "SELECT COUNT(*) FROM (SELECT a.id_periodo, SUM(a.debe) AS debe, SUM(a.haber) AS haber,"
     " SUM(IF(a.id_cuenta = '121201', a.debe - a.haber, 0)) AS por_cobrar FROM ctb_asientos a"
     " WHERE a.tipo_documento = '001' GROUP BY a.id_periodo) a"
     " JOIN (SELECT id_periodo, SUM(monto) AS facturado FROM cja_recibo_cab GROUP BY id_periodo) f"
     " ON f.id_periodo = a.id_periodo WHERE a.debe <> a.haber OR a.por_cobrar <> f.facturado", 0},
};

class DiaDemo : public ::testing::Test {
protected:
    // db/instalar --demo on the private server, as scripts/demo installs it (the password in the
    // installer's environment, never on its command line).
    static void SetUpTestSuite() {
        bool disponible = false;
        const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
        if (!disponible) return;
        // A name of its own per install (a repeated run installs again): a kept connection whose
        // database the last teardown dropped has none selected, and must never be taken for this one.
        bd_ = QStringLiteral("zp_app_tests_demo_%1_%2").arg(++instalaciones_).arg(getpid());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("ZENTAVO_DB_HOST"), s.host);
        entorno.insert(QStringLiteral("ZENTAVO_DB_PORT"), s.puerto);
        entorno.insert(QStringLiteral("ZENTAVO_DB_USER"), s.usuario);
        entorno.insert(QStringLiteral("ZENTAVO_DB_PASSWORD"), s.clave);
        entorno.insert(QStringLiteral("ZENTAVO_DB_SOCKET"), s.socket);
        entorno.insert(QStringLiteral("ZENTAVO_GENERAR_PROCS"), QStringLiteral(ZENTAVO_GENERAR_PROCS));
        QProcess instalar;
        instalar.setProcessEnvironment(entorno);
        instalar.setProcessChannelMode(QProcess::MergedChannels);
        instalar.start(QStringLiteral("bash"), {QStringLiteral(ZENTAVO_RAIZ "/db/instalar"), QStringLiteral("--reemplazar"),
                                                QStringLiteral("--demo"), bd_});
        creada_ = instalar.waitForFinished(300000) && instalar.exitStatus() == QProcess::NormalExit &&
                  instalar.exitCode() == 0;
        // The output names the first passwords: only a failure's is kept, to say why.
        const QString salida = QString::fromUtf8(instalar.readAll());
        error_ = creada_ ? QString() : salida + instalar.errorString();
    }
    static void TearDownTestSuite() {
        if (!creada_) return;
        zv::prueba::instalar_contexto_prueba(bd_);
        if (conexion::Ambito a; a) gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE IF EXISTS `") + bd_ + u'`');
        creada_ = false;
        cifras_.clear();
    }

    void SetUp() override {
        if (bd_.isEmpty()) {
            if (qEnvironmentVariable("ZENTAVO_PRUEBA_SERVIDOR") == QLatin1String("obligatorio")) FAIL() << "sin servidor de pruebas";
            GTEST_SKIP() << "sin servidor de pruebas (db/servidor start)";
        }
        ASSERT_TRUE(creada_) << error_.toStdString();
        msg_ = zv::prueba::instalar_contexto_prueba(bd_);
        // The demonstration lives on the server's day; both clocks show it.
        hoy_ = uno("SELECT CURDATE()").fecha();
        ASSERT_TRUE(hoy_.isValid());
        // The install's figures, read before the suite's first case changes anything.
        if (cifras_.empty()) leer_cifras();
        a_las(8, 30);
        // The screens and the start-of-day jobs as the program registers them (other suites of
        // this program clear the jobs).
        zv::inicio::limpiar();
        app::registrar_todo();
        pantallas_ = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(pantallas_);
        // A machine without printers: no printer is offered, and every job is captured as a PDF.
        ASSERT_TRUE(salida_.isValid());
        captura_ = std::make_shared<reportes::ImpresionCaptura>(salida_.filePath(QStringLiteral("trabajos")), QStringList{});
        QDir().mkpath(salida_.filePath(QStringLiteral("trabajos")));
        servicio_previo_ = reportes::instalar_servicio_impresion(captura_);
        ui::fijar_impresoras(QStringList{});
        // Nothing is opened on the desktop; the program's folder has the repository's assets and
        // its own OutFile/ and TmpFiles/.
        lanzador_previo_ = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos_ << args;
            return true;
        });
        const QString repo = zv::ctx().carpeta_programa;
        for (const char* d : {"Plantillas", "Reportes", "Graficos", "Soporte"})
            QFile::link(repo + u'/' + QString::fromLatin1(d), salida_.filePath(QString::fromLatin1(d)));
        zv::ctx().carpeta_programa = salida_.path();
        // The administrator has given both users a password they know.
        for (const char* u : {"ADMIN", "CAJERO"})
            sql("UPDATE seg_usuarios SET clave_usuario = ?, cambia_clave = 0 WHERE nombre_usuario = ?",
                {seguridad::hash_clave(kClave), QString::fromLatin1(u)});
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        zv::inicio::limpiar();
        if (!captura_) return;  // SetUp stopped before the print service and the desktop were replaced
        shell::instalar_lanzador(lanzador_previo_);
        reportes::instalar_servicio_impresion(servicio_previo_);
        ui::fijar_impresoras(std::nullopt);
    }

    void a_las(int hora, int minuto) {
        const QDateTime t(hoy_, QTime(hora, minuto));
        zv::ctx().reloj_estacion = [t] { return t; };
        zv::ctx().reloj_servidor = [t] { return t; };
    }
    long long sql(const QString& s, const std::vector<Valor>& v = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), s, v) : -1;
    }
    zv::Cursor consulta(const QString& s, const std::vector<Valor>& v = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), s, v) : std::nullopt;
        return c ? *c : zv::Cursor();
    }
    Valor uno(const QString& s, const std::vector<Valor>& v = {}) {
        const zv::Cursor c = consulta(s, v);
        return c.vacio() ? Valor() : c.valor(0, 0);
    }
    Decimal importe(const QString& s, const std::vector<Valor>& v = {}) {
        const Valor x = uno(s, v);
        return x.es_numero() ? x.numero() : dec(x.texto());
    }
    static void elegir(ui::cmb* c, const QString& valor) {
        c->set_value(valor);
        emit c->click();
    }
    // The login screen as the user fills it; the user's id, empty when refused.
    QString ingresar(const QString& usuario) {
        frmacceso f;
        if (!f.init({})) return QString();
        f.findChild<QLineEdit*>("txtusuario")->setText(usuario);
        f.findChild<QLineEdit*>("txtclave")->setText(kClave);
        f.iniciar_sesion();
        const QString id = f.retorno.texto().trimmed();
        if (id.isEmpty() || id == QLatin1String("X")) return QString();
        app::construir_usuario(id);
        return id;
    }
    // The cashier opens a fund at the amount it last closed with: the session on the server.
    void abrir_caja(const char* fondo, const char* nombre, const char* monto, QString* sesion) {
        SCOPED_TRACE("apertura");
        cashdesk::frm_aperturar_caja f;
        ASSERT_TRUE(f.init({}));
        elegir(f.cmbfondo, QString::fromLatin1(fondo));
        EXPECT_EQ(f.txtmonto->valor().texto(2), QLatin1String(monto));
        QTest::keyClicks(f.txtclave, kClave);
        msg_->limpiar();
        f.btnaperturar->click();
        EXPECT_EQ(msg_->textos(), QStringList{QStringLiteral("Apertura de Caja:\n%1\nProceso Efectuado").arg(QLatin1String(nombre))});
        const zv::Cursor s = consulta("SELECT id_control, monto_apertura, fecha_apertura, id_usuario FROM cja_control_caja"
                                      " WHERE id_fondo = ? AND estado = 1",
                                      {QString::fromLatin1(fondo)});
        ASSERT_EQ(s.num_filas(), 1);
        *sesion = s.valor(0, "id_control").texto().trimmed();
        EXPECT_EQ(s.valor(0, "monto_apertura").numero().texto(2), QLatin1String(monto));
        EXPECT_EQ(s.valor(0, "fecha_apertura").fecha(), hoy_);
        EXPECT_EQ(s.valor(0, "id_usuario").texto().trimmed(), "US002");
    }
    QString periodo() const { return hoy_.toString(QStringLiteral("yyyyMM")); }
    // Each figure of kCifras on the database as it stands now.
    void leer_cifras() {
        const QString hace_un_anio = hoy_.addMonths(-12).toString(QStringLiteral("yyyyMM"));
        for (const Cifra& c : kCifras) {
            const QString sql = QString::fromUtf8(c.sql);
            std::vector<Valor> valores;
            const int marcas = static_cast<int>(sql.count(u'?'));
            if (marcas >= 1) valores.push_back(Valor(periodo()));
            if (marcas >= 2) valores.push_back(Valor(hace_un_anio));
            cifras_.push_back(uno(sql, valores).entero());
        }
    }

    // One electricity or water sheet of the period: every row still to enter gets the previous
    // reading plus its consumption, the sheet saved.
    void entrar_lecturas(const char* pantalla, const char* tabla, int base) {
        SCOPED_TRACE(pantalla);
        const ui::Apertura a = ui::abrir(QString::fromLatin1(pantalla));
        auto* f = dynamic_cast<metering::frm_ingreso_medida*>(a.pantalla);
        ASSERT_NE(f, nullptr);
        f->elegir_periodo(periodo());
        ASSERT_EQ(f->periodo_hoja(), periodo());
        f->cntfecha1->mostrar_fecha(hoy_);
        const zv::Cursor& hoja = f->grdhoja->cursor();
        int entradas = 0;
        for (int i = 0; i < hoja.num_filas(); ++i) {
            if (hoja.valor(i, "editable").texto().trimmed() != QLatin1String("1")) continue;
            const Decimal anterior = hoja.valor(i, "medanterior").numero();
            ASSERT_TRUE(f->grdhoja->escribir(i, 5, (anterior + Decimal(base + i % 17)).texto(2))) << i;
            ++entradas;
        }
        ASSERT_GT(entradas, 100);
        msg_->limpiar();
        f->btngrabar->click();
        EXPECT_EQ(msg_->textos(), QStringList{"Información Grabada"});
        // On the server: one reading per row entered, each its consumption at the tariff in force.
        const QString t = QString::fromLatin1(tabla);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_periodo = ?").arg(t), {periodo()}).entero(), entradas);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_periodo = ? AND (calc_consumo <> medida - med_anterior"
                                     " OR monto_facturar <> ROUND(monto_tarif * calc_consumo, 2))")
                          .arg(t),
                      {periodo()})
                      .entero(),
                  0);
        f->cerrar();
    }

    std::shared_ptr<zv::MensajesGuion> msg_;
    std::shared_ptr<ui::GuionPantallas> pantallas_;
    std::shared_ptr<reportes::ImpresionCaptura> captura_;
    std::shared_ptr<reportes::ServicioImpresion> servicio_previo_;
    shell::Lanzador lanzador_previo_;
    QStringList abiertos_;
    QTemporaryDir salida_;
    QDate hoy_;
    static inline QString bd_;
    static inline QString error_;
    static inline bool creada_ = false;
    static inline std::vector<long long> cifras_;  // kCifras as the install left them
    static inline int instalaciones_ = 0;
};

// What the demonstration is and how its figures agree, each a count of the rows that break it,
// as the install left them (read before any case of the suite ran: the day's cases change them).
TEST_F(DiaDemo, LaDemostracionViveHoyYSusCifrasCuadran) {
    ASSERT_EQ(cifras_.size(), std::size(kCifras));
    for (size_t i = 0; i < cifras_.size(); ++i) {
        SCOPED_TRACE(kCifras[i].que);
        EXPECT_EQ(cifras_[i], kCifras[i].esperado);
    }
}

// The first opening on the demonstration: the counter of sessions is ahead of every stored one,
// and the amount is the fund's last closing.
TEST_F(DiaDemo, LaPrimeraAperturaDeCajaFunciona) {
    ASSERT_EQ(ingresar(QStringLiteral("CAJERO")), "US002");
    const QString ultimo = importe("SELECT monto_cierre FROM cja_control_caja WHERE id_fondo = '001' AND estado = 0"
                                   " ORDER BY fecha_cierre DESC, hora_cierre DESC, id_control DESC LIMIT 1")
                               .texto(2);
    cashdesk::frm_aperturar_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f.cmbfondo, QStringLiteral("001"));
    EXPECT_EQ(f.txtmonto->valor().texto(2), ultimo);
    QTest::keyClicks(f.txtclave, kClave);
    msg_->limpiar();
    f.btnaperturar->click();
    EXPECT_EQ(msg_->textos(), QStringList{"Apertura de Caja:\nCAJA PRINCIPAL\nProceso Efectuado"});
    const zv::Cursor s = consulta("SELECT monto_apertura, id_usuario FROM cja_control_caja WHERE id_fondo = '001' AND estado = 1");
    ASSERT_EQ(s.num_filas(), 1);
    EXPECT_EQ(s.valor(0, "monto_apertura").numero().texto(2), ultimo);
    EXPECT_EQ(s.valor(0, "id_usuario").texto().trimmed(), "US002");
}

TEST_F(DiaDemo, UnDiaDeTrabajoDeLaCooperativa) {
    // ---- The cashier logs in: the start of the day runs its jobs.
    {
        SCOPED_TRACE("ingreso del cajero");
        pantallas_->responder_con("frm_brevant", Valor(QStringLiteral("S")));
        pantallas_->responder("frmacceso", [](ui::form_base& p) {
            p.findChild<QLineEdit*>("txtusuario")->setText(QStringLiteral("CAJERO"));
            p.findChild<QLineEdit*>("txtclave")->setText(kClave);
            dynamic_cast<frmacceso&>(p).iniciar_sesion();
        });
        Programa programa(Opciones{QString(), true});
        ASSERT_TRUE(programa.iniciar()) << msg_->textos().join(u'\n').toStdString();
        ASSERT_TRUE(zv::ctx().ouser);
        EXPECT_EQ(zv::ctx().ouser->get(QStringLiteral("id_usuario")).texto().trimmed(), "US002");
    }

    // ---- Opening the market cash box: the first opening on the demonstration database.
    QString sesion;
    a_las(8, 40);
    ASSERT_NO_FATAL_FAILURE(abrir_caja("003", "CAJA MERCADO", "200.00", &sesion));

    // ---- The administrator enters the month's readings and builds the month's orders.
    ASSERT_EQ(ingresar(QStringLiteral("ADMIN")), "US001");
    a_las(9, 10);
    entrar_lecturas("frm_ingreso_medida_luz", "gen_consumo_electrico", 40);
    entrar_lecturas("frm_ingreso_medida_agua", "gen_consumo_agua", 4);
    {
        SCOPED_TRACE("órdenes del mes");
        const long long titulares =
            uno("SELECT COUNT(DISTINCT s.id_puesto) FROM gen_socio_puesto s JOIN gen_puestos p ON p.id_puesto = s.id_puesto"
                " WHERE s.estado = 1 AND p.estado = 1")
                .entero();
        billing::frm_generar_recibo_mensual f;
        ASSERT_TRUE(f.init({}));
        f.cmbperiodo->set_value(periodo());
        f.cargar_datos(periodo());
        msg_->limpiar();
        f.generar_pendientes();
        const long long ordenes = uno("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_periodo = ?", {periodo()}).entero();
        EXPECT_EQ(msg_->textos(), QStringList{QStringLiteral("Se han generado: %1 Odenes de cobro").arg(ordenes, 3, 10, QChar(u'0'))});
        EXPECT_EQ(ordenes, titulares);
        // Each order is the sum of its lines, and each metered line the reading it names.
        EXPECT_EQ(uno("SELECT COUNT(*) FROM cja_recibo_cab c WHERE c.id_periodo = ? AND c.glosa LIKE 'Orden de Cobro Mensual%'"
                      " AND (c.monto <> c.saldo OR c.monto <> (SELECT SUM(d.monto) FROM cja_recibo_det d"
                      " WHERE d.id_cabecera = c.id_registro))",
                      {periodo()})
                      .entero(),
                  0);
        EXPECT_EQ(uno("SELECT COUNT(*) FROM cja_recibo_det d JOIN gen_consumo_electrico e ON e.id_registro = d.id_medluz"
                      " WHERE d.id_periodo = ? AND d.monto <> GREATEST(e.monto_facturar, 5)",
                      {periodo()})
                      .entero(),
                  0);
        // Every reading of a held stall is on its order (a free stall's meter is read, not billed).
        for (const char* t : {"gen_consumo_electrico e WHERE d.id_medluz", "gen_consumo_agua e WHERE d.id_medagua"}) {
            const QString tabla = QString::fromLatin1(t).section(u' ', 0, 1);
            const QString enlace = QString::fromLatin1(t).section(u' ', 3);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE e.id_periodo = ? AND EXISTS (SELECT 1 FROM"
                                         " gen_socio_puesto s WHERE s.id_puesto = e.id_puesto AND s.estado = 1) AND NOT"
                                         " EXISTS (SELECT 1 FROM cja_recibo_det d WHERE %2 = e.id_registro)")
                              .arg(tabla, enlace),
                          {periodo()})
                          .entero(),
                      0)
                << t;
        }
    }

    // ---- The cashier takes two payments: an order with a rounding line whole, a new one in part.
    ASSERT_EQ(ingresar(QStringLiteral("CAJERO")), "US002");
    a_las(10, 15);
    const zv::Cursor redondeada = consulta(
        "SELECT c.id_registro, c.id_persona, c.saldo FROM cja_recibo_cab c WHERE c.saldo > 0 AND EXISTS (SELECT 1 FROM"
        " cja_recibo_det d WHERE d.id_cabecera = c.id_registro AND d.id_concepto = '0039') ORDER BY c.id_registro LIMIT 1");
    ASSERT_EQ(redondeada.num_filas(), 1) << "ninguna orden con línea de redondeo";
    const zv::Cursor nueva = consulta(
        "SELECT c.id_registro, c.id_persona, c.saldo FROM cja_recibo_cab c WHERE c.id_periodo = ? AND c.glosa LIKE"
        " 'Orden de Cobro Mensual%' AND (SELECT COUNT(*) FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro) >= 3"
        " ORDER BY c.id_registro LIMIT 1",
        {periodo()});
    ASSERT_EQ(nueva.num_filas(), 1);
    const auto recibir = [this](const Decimal& monto) {
        pantallas_->responder("frm_recep_dinero", [monto](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
            d.cmbfondo->set_value(QStringLiteral("003"));
            d.txtrecibido->set_valor(monto);
            d.confirmar();
        });
    };
    const auto cargar_orden = [](billing::frm_personas_deudas& f, const zv::Cursor& orden) {
        f.txtcriterio->setText(orden.valor(0, "id_persona").texto().trimmed());
        f.cargar();
        const int i = f.grdrecibos->cursor().localizar(QStringLiteral("id_registro"), orden.valor(0, "id_registro"));
        ASSERT_GE(i, 0);
        f.grdrecibos->set_fila_actual(i);
        f.mostrar_recibo();
    };
    Decimal cobrado;
    {
        SCOPED_TRACE("pago total con redondeo");
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        cargar_orden(f, redondeada);
        const Decimal saldo = redondeada.valor(0, "saldo").numero();
        recibir(saldo);
        msg_->limpiar();
        msg_->respuesta_por_omision = zv::Respuesta::Si;  // confirm, then print the receipt
        // The print dialog as the cashier answers it on a machine without printers: preview only.
        pantallas_->responder("frm_imprimir_reporte", [](ui::form_base& p) {
            auto& d = dynamic_cast<ui::frm_imprimir_reporte&>(p);
            d.chkvista->setChecked(true);
            d.btnimprimir->click();
        });
        f.pago_total();
        msg_->respuesta_por_omision = zv::Respuesta::No;
        EXPECT_EQ(importe("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {redondeada.valor(0, "id_registro")}).texto(2),
                  "0.00");
        EXPECT_EQ(importe("SELECT SUM(saldo) FROM cja_recibo_det WHERE id_cabecera = ?", {redondeada.valor(0, "id_registro")}).texto(2),
                  "0.00");
        cobrado += saldo;
        // The receipt's preview: rendered, not blank.
        EXPECT_EQ(captura_->trabajos.size(), 1u) << msg_->textos().join(u'\n').toStdString();
        if (!captura_->trabajos.empty()) {
            EXPECT_TRUE(captura_->trabajos[0].vista_previa);
            EXPECT_GE(captura_->trabajos[0].paginas, 1);
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), captura_->trabajos[0].pdf, QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString texto = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_TRUE(texto.contains(saldo.texto(2))) << texto.toStdString();
        }
    }
    {
        SCOPED_TRACE("pago parcial");
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        cargar_orden(f, nueva);
        // The first two lines of the order.
        const zv::Cursor lineas = consulta("SELECT id_registro, saldo FROM cja_recibo_det WHERE id_cabecera = ? ORDER BY"
                                           " id_registro LIMIT 2",
                                           {nueva.valor(0, "id_registro")});
        ASSERT_EQ(lineas.num_filas(), 2);
        const Decimal parte = lineas.valor(0, "saldo").numero() + lineas.valor(1, "saldo").numero();
        pantallas_->responder_con("frm_item_sel_pago",
                                  Valor(lineas.valor(0, 0).texto().trimmed() + u'|' + lineas.valor(1, 0).texto().trimmed() + u'|'));
        recibir(parte);
        msg_->limpiar();
        f.pago_parcial();
        EXPECT_EQ(importe("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {nueva.valor(0, "id_registro")}).texto(2),
                  (nueva.valor(0, "saldo").numero() - parte).texto(2));
        cobrado += parte;
    }
    // The fund took exactly what was paid.
    EXPECT_EQ(importe("SELECT SUM(monto) FROM cja_fondoopera_det WHERE id_fondocab = '003' AND fecmov = ?", {hoy_}).texto(2),
              cobrado.texto(2));
    EXPECT_EQ(importe("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '003'").texto(2),
              (dec("200.00") + cobrado).texto(2));

    // ---- Closing the cash with the drawer's count.
    {
        SCOPED_TRACE("cierre");
        a_las(17, 5);
        const Decimal esperado = dec("200.00") + cobrado;
        cashdesk::frm_newcierre_caja f;
        ASSERT_TRUE(f.init({}));
        elegir(f.cmbcaja, sesion);
        ASSERT_EQ(f.tipo_fondo, "C");
        EXPECT_EQ(dec(f.txtingresos->text()).texto(2), cobrado.texto(2));
        EXPECT_EQ(dec(f.txttotal_cierre->text()).texto(2), esperado.texto(2));
        // The drawer: 200-sol notes, then 10-sol notes and 10-cent coins; what no piece makes
        // (a cent) is the adjustment.
        const long long centimos = (esperado * Decimal(100)).a_entero();
        f.cntdinero->contador(QStringLiteral("b200s"))->setValue(static_cast<int>(centimos / 20000));
        f.cntdinero->contador(QStringLiteral("b010s"))->setValue(static_cast<int>(centimos % 20000 / 1000));
        f.cntdinero->contador(QStringLiteral("m010c"))->setValue(static_cast<int>(centimos % 1000 / 10));
        const Decimal contado = Decimal(centimos / 10 * 10) / Decimal(100);
        EXPECT_EQ(dec(f.txttotal_dinero->text()).texto(2), contado.texto(2));
        f.txtajuste->set_valor(esperado - contado);
        QTest::keyClicks(f.txtclave, kClave);
        pantallas_->responder_con("frm_imprimir_reporte", Valor(QStringLiteral("rptcierrecaja|PDF|  1|1")));
        msg_->limpiar();
        f.btnregistrar->click();
        EXPECT_EQ(msg_->textos().value(0), "Caja cerrada correctamente");
        const zv::Cursor s = consulta("SELECT estado, monto_cierre FROM cja_control_caja WHERE id_control = ?", {sesion});
        ASSERT_EQ(s.num_filas(), 1);
        EXPECT_EQ(s.valor(0, "estado").entero(), 0);
        EXPECT_EQ(s.valor(0, "monto_cierre").numero().texto(2), esperado.texto(2));
        EXPECT_EQ(importe("SELECT monto_total + ajuste FROM cja_detalle_cierre_caja WHERE tipo = 'C' AND id_control = ?", {sesion})
                      .texto(2),
                  esperado.texto(2));
    }

    // ---- The administrator posts the period and reads the trial balance.
    ASSERT_EQ(ingresar(QStringLiteral("ADMIN")), "US001");
    a_las(17, 30);
    const Decimal facturado = importe("SELECT SUM(monto) FROM cja_recibo_cab WHERE id_periodo = ?", {periodo()});
    {
        SCOPED_TRACE("contabilización");
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_generar_asientos"));
        auto* f = dynamic_cast<accounting::frm_generar_asientos*>(a.pantalla);
        ASSERT_NE(f, nullptr);
        f->cntperiodo->SpnAnio->setValue(hoy_.year());
        f->cntperiodo->CmbPeriodo->set_value(hoy_.toString(QStringLiteral("MM")));
        emit f->cntperiodo->CmbPeriodo->click();
        elegir(f->cmbtipo, QStringLiteral("001"));
        ASSERT_TRUE(f->listo());
        EXPECT_TRUE(f->grdnocontab->cursor().vacio()) << "conceptos sin regla contable";
        msg_->responder(zv::Respuesta::No);
        ASSERT_TRUE(f->contabilizar());
        // What was billed stands as the receivable, and as the income with its tax.
        EXPECT_EQ(importe("SELECT SUM(debe) FROM ctb_asientos WHERE id_periodo = ? AND tipo_documento = '001' AND id_cuenta = '121201'",
                          {periodo()})
                      .texto(2),
                  facturado.texto(2));
        EXPECT_EQ(importe("SELECT SUM(haber) - SUM(IF(id_cuenta = '121201', 0, debe)) FROM ctb_asientos WHERE id_periodo = ?"
                          " AND tipo_documento = '001'",
                          {periodo()})
                      .texto(2),
                  facturado.texto(2));
    }
    {
        SCOPED_TRACE("balance de comprobación");
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_asientos_periodo"));
        auto* f = dynamic_cast<accounting::frm_asientos_periodo*>(a.pantalla);
        ASSERT_NE(f, nullptr);
        for (members::cntctbperiodo* c : {f->cntdesde, f->cnthasta}) {
            c->SpnAnio->setValue(hoy_.year());
            c->CmbPeriodo->set_value(hoy_.toString(QStringLiteral("MM")));
            c->actualizar();
        }
        f->chktodo->setChecked(true);
        msg_->limpiar();
        f->btngenerar->click();
        EXPECT_EQ(msg_->textos(), QStringList{"Excel Generado"});
        const QStringList hojas = QDir(salida_.filePath(QStringLiteral("OutFile"))).entryList({QStringLiteral("Pdr*")}, QDir::Files);
        ASSERT_EQ(hojas.size(), 1);
        const auto h = excel::leer_hoja(salida_.filePath(QStringLiteral("OutFile/") + hojas.first()));
        ASSERT_TRUE(h);
        // The receivables' detail account carries what was billed in its debit.
        int fila = 0;
        for (int r = 7; r <= h->ultima_fila() && !fila; ++r)
            for (int c = 1; c <= h->ultima_columna(); ++c)
                if (h->valor(r, c).texto().trimmed() == QLatin1String("121201")) fila = r;
        ASSERT_GT(fila, 0);
        EXPECT_EQ(h->valor(fila, 2).numero().texto(2),
                  importe("SELECT SUM(debe) FROM ctb_asientos WHERE id_cuenta = '121201' AND id_periodo = ?", {periodo()}).texto(2));
        f->cerrar();
    }
}

// A day of vouchers in a fund of its own (so it runs in any order with the day above): the
// cashier opens it, pays an expense with a detraction line, issues an income receipt, collects a
// credit invoice issued that morning and cancels the receipt in place (it was never sent). The
// closing's figures are cash in minus cash out of exactly the documents that stand, the drawer's
// count is checked against them and the fund's movements run to the same closing.
TEST_F(DiaDemo, UnDiaDeComprobantesEnSuCaja) {
    ASSERT_GE(sql("CALL cja_crear_fondo('006', 'CAJA DE COMPROBANTES', CURDATE() - INTERVAL 1 MONTH, 1000, 1000, 'US002',"
                  " '1900-01-01', 1, 'C')"),
              0);
    ASSERT_EQ(ingresar(QStringLiteral("CAJERO")), "US002");
    // The parameters as the program's start loads them (the IGV rate, the detraction concept),
    // without the start-of-day jobs, which bill into past periods.
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    const zv::Cursor cliente = consulta("SELECT id_persona, numruc FROM gen_personas WHERE LENGTH(numruc) = 11 ORDER BY id_persona LIMIT 1");
    ASSERT_EQ(cliente.num_filas(), 1);
    const QString ruc = cliente.valor(0, "numruc").texto().trimmed();
    const auto preparar = [](vouchers::frm_emision_documento& f, const char* tipo, const char* serie, const char* fpago) {
        f.cmbdocumento->set_value(QString::fromLatin1(tipo));
        f.elegir_documento();
        f.cmbserie->set_value(QString::fromLatin1(serie));
        f.elegir_serie();
        if (f.cmbfpago->isEnabled()) {
            f.cmbfpago->set_value(QString::fromLatin1(fpago));
            f.elegir_fpago();
        }
        f.optbuscar->set_value(3);
        f.elegir_criterio();
    };
    const auto mensajes = [this] { return msg_->textos().join(u'\n').toStdString(); };

    // ---- Early in the morning, before any cash is open: an invoice on seven days' credit.
    QString credito;
    {
        SCOPED_TRACE("factura al crédito");
        a_las(8, 0);
        vouchers::frm_emision_documento f;
        ASSERT_TRUE(f.init({Valor(QStringLiteral("I")), Valor()}));
        preparar(f, "001", "001", "C07");
        f.txtruc->setText(ruc);
        f.buscar(u'R');
        ASSERT_TRUE(f.agregar_respuesta(QStringLiteral("0014|ALQUILER DE MESAS POR DIA|MES|236.00")));
        msg_->limpiar();
        f.grabar();
        ASSERT_TRUE(f.cerrado()) << mensajes();
        credito = f.retorno.texto().trimmed();
        EXPECT_EQ(importe("SELECT saldo FROM ctb_docemitidos_cab WHERE id_documento = ?", {credito}).texto(2), "236.00");
    }

    // ---- The cashier opens the fund.
    QString sesion;
    a_las(8, 40);
    ASSERT_NO_FATAL_FAILURE(abrir_caja("006", "CAJA DE COMPROBANTES", "1000.00", &sesion));
    const QString fondo = sesion + QStringLiteral("|006");

    // ---- An expense paid against a supplier's invoice subject to a 12 % detraction.
    QString egreso;
    {
        SCOPED_TRACE("egreso con detracción");
        a_las(9, 30);
        vouchers::frm_registro_egreso f;
        ASSERT_TRUE(f.init({}));
        f.cmbsustento->set_value(QStringLiteral("006"));
        f.elegir_sustento();
        f.txtserie_sustento->setText(QStringLiteral("F001"));
        f.txtnumero_sustento->setText(QStringLiteral("00000321"));
        f.cntfecsustento->mostrar_fecha(hoy_);
        ASSERT_TRUE(f.chkdetraccion->isEnabled());
        f.chkdetraccion->setChecked(true);
        f.cmbdetraccion->set_value(QStringLiteral("001"));
        f.txtcoddeposito->setText(QStringLiteral("DEP-0321"));
        f.cmbfondo->set_value(fondo);
        f.optbuscar->set_value(3);
        f.elegir_criterio();
        f.txtruc->setText(QStringLiteral("20999888777"));
        f.buscar(u'R');
        f.txtnombre->setText(QStringLiteral("SERVICIOS TECNICOS DEL SUR SAC"));
        ASSERT_TRUE(f.agregar_respuesta(QStringLiteral("0044|UTILES DE OFICINA|LOTE|590.00")));
        EXPECT_EQ(f.txttotal->valor().texto(2), "590.00");
        msg_->limpiar();
        f.registrar();
        ASSERT_TRUE(f.cerrado()) << mensajes();
        egreso = f.retorno.texto().trimmed();
        // 590.00 is 500.00 and 90.00 of tax; 12 % of it (70.80) goes on the detraction line.
        EXPECT_EQ(importe("SELECT monto_detraccion FROM ctb_docemitidos_cab WHERE id_documento = ?", {egreso}).texto(2), "70.80");
        EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_concepto, CAST(subtotal AS DECIMAL(12,2)), CAST(impuesto AS DECIMAL(12,2)),"
                      " CAST(total AS DECIMAL(12,2)), id_control) ORDER BY id_registro SEPARATOR ';') FROM ctb_docemitidos_det"
                      " WHERE id_documento = ?",
                      {egreso})
                      .texto(),
                  QStringLiteral("0044 500.00 90.00 519.20 %1;0042 0.00 0.00 70.80 %1").arg(sesion));
    }

    // ---- An income receipt paid in cash.
    QString ingreso;
    {
        SCOPED_TRACE("recibo de ingreso");
        a_las(10, 0);
        vouchers::frm_emision_documento f;
        ASSERT_TRUE(f.init({Valor(QStringLiteral("I")), Valor()}));
        preparar(f, "004", "004", "CT0");
        f.cmbfondo->set_value(fondo);
        f.txtruc->setText(ruc);
        f.buscar(u'R');
        ASSERT_TRUE(f.agregar_respuesta(QStringLiteral("0028|GASTOS ADMINISTRATIVOS DE ASIGNACION DE PUESTO|.|45.50")));
        f.igual();
        msg_->limpiar();
        f.grabar();
        ASSERT_TRUE(f.cerrado()) << mensajes();
        ingreso = f.retorno.texto().trimmed();
    }

    // ---- The morning's credit invoice collected into the fund.
    {
        SCOPED_TRACE("cobro del crédito");
        a_las(11, 0);
        vouchers::frm_cobrar_doc_credito d;
        ASSERT_TRUE(d.init({Valor(credito)}));
        d.cmbfondo->set_value(fondo);
        msg_->limpiar();
        d.registrar();
        EXPECT_EQ(d.retorno.entero(), 1) << mensajes();
        EXPECT_EQ(importe("SELECT saldo FROM ctb_docemitidos_cab WHERE id_documento = ?", {credito}).texto(2), "0.00");
    }

    // ---- The receipt cancelled: never sent, so in place, its lines with it.
    {
        SCOPED_TRACE("anulación");
        a_las(12, 0);
        zv::ctx().ouser->set(QStringLiteral("cja03"), Valor(1));
        vouchers::frm_anular_documento f;
        ASSERT_TRUE(f.init({Valor(ingreso)})) << mensajes();
        f.txtanotacion->setText(QStringLiteral("ERROR EN EL CONCEPTO"));
        msg_->limpiar();
        f.procesar();
        ASSERT_TRUE(f.cerrado()) << mensajes();
        EXPECT_EQ(uno("SELECT estado FROM ctb_docemitidos_cab WHERE id_documento = ?", {ingreso}).entero(), 0);
    }

    // What stands: the collected invoice in, the expense (detraction line included) out.
    const Decimal entra = importe("SELECT total FROM ctb_docemitidos_cab WHERE id_documento = ?", {credito});
    const Decimal sale = importe("SELECT total FROM ctb_docemitidos_cab WHERE id_documento = ?", {egreso});
    EXPECT_EQ(entra.texto(2), "236.00");
    EXPECT_EQ(sale.texto(2), "590.00");
    const Decimal esperado = dec("1000.00") + entra - sale;

    // ---- Closing with the drawer's count.
    {
        SCOPED_TRACE("cierre");
        a_las(17, 5);
        cashdesk::frm_newcierre_caja f;
        ASSERT_TRUE(f.init({}));
        elegir(f.cmbcaja, sesion);
        EXPECT_EQ(dec(f.txtingresos->text()).texto(2), entra.texto(2));
        EXPECT_EQ(dec(f.txtegresos->text()).texto(2), sale.texto(2));
        EXPECT_EQ(dec(f.txttotal_cierre->text()).texto(2), esperado.texto(2));
        // The drawer in 100-sol notes and 10-cent coins, a cent short: the adjustment.
        const long long centimos = (esperado * Decimal(100)).a_entero();
        f.cntdinero->contador(QStringLiteral("b100s"))->setValue(static_cast<int>(centimos / 10000));
        f.cntdinero->contador(QStringLiteral("m010c"))->setValue(static_cast<int>(centimos % 10000 / 10));
        const Decimal contado = Decimal(centimos / 10 * 10) / Decimal(100);
        EXPECT_EQ(dec(f.txttotal_dinero->text()).texto(2), contado.texto(2));
        f.txtajuste->set_valor(esperado - contado);
        QTest::keyClicks(f.txtclave, kClave);
        pantallas_->responder_con("frm_imprimir_reporte", Valor(QStringLiteral("rptcierrecaja|PDF|  1|1")));
        msg_->limpiar();
        f.btnregistrar->click();
        EXPECT_EQ(msg_->textos().value(0), "Caja cerrada correctamente");
        const zv::Cursor s = consulta("SELECT c.estado, c.monto_cierre, d.monto_total + d.ajuste AS contado FROM cja_control_caja c"
                                      " JOIN cja_detalle_cierre_caja d ON d.id_control = c.id_control AND d.tipo = 'C'"
                                      " WHERE c.id_control = ?",
                                      {sesion});
        ASSERT_EQ(s.num_filas(), 1);
        EXPECT_EQ(s.valor(0, "estado").entero(), 0);
        EXPECT_EQ(s.valor(0, "monto_cierre").numero().texto(2), esperado.texto(2));
        EXPECT_EQ(s.valor(0, "contado").numero().texto(2), esperado.texto(2));
    }

    // ---- The fund's movements: the two standing documents, the balance running from the
    // opening to the closing.
    {
        SCOPED_TRACE("movimientos del fondo");
        vouchers::frm_movimientos_x_caja f;
        ASSERT_TRUE(f.init({}));
        f.cmbcaja->set_value(QStringLiteral("006"));
        f.elegir_fondo();
        const zv::Cursor& c = f.grdmovimientos->cursor();
        ASSERT_EQ(c.num_filas(), 2);
        Decimal ingresos, egresos;
        for (int i = 0; i < c.num_filas(); ++i) {
            ingresos += c.valor(i, "ingreso").numero();
            egresos += c.valor(i, "egreso").numero();
        }
        EXPECT_EQ(ingresos.texto(2), entra.texto(2));
        EXPECT_EQ(egresos.texto(2), sale.texto(2));
        EXPECT_EQ(c.valor(0, "saldo").numero().texto(2), esperado.texto(2));
        // The fund's own balance moved by the same amounts.
        EXPECT_EQ(importe("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '006'").texto(2), esperado.texto(2));
    }

    // ---- The period posted by document: the cash account carries exactly what stands, once.
    ASSERT_EQ(ingresar(QStringLiteral("ADMIN")), "US001");
    a_las(17, 30);
    {
        SCOPED_TRACE("contabilización");
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_generar_asientos"));
        auto* f = dynamic_cast<accounting::frm_generar_asientos*>(a.pantalla);
        ASSERT_NE(f, nullptr);
        f->cntperiodo->SpnAnio->setValue(hoy_.year());
        f->cntperiodo->CmbPeriodo->set_value(hoy_.toString(QStringLiteral("MM")));
        emit f->cntperiodo->CmbPeriodo->click();
        elegir(f->cmbtipo, QStringLiteral("002"));
        ASSERT_TRUE(f->listo());
        EXPECT_TRUE(f->grdnocontab->cursor().vacio()) << "conceptos sin regla contable";
        msg_->responder(zv::Respuesta::No);
        ASSERT_TRUE(f->contabilizar());
        // Each standing document: every valid line posted once by each rule of its concept, the
        // entry balanced, its money on the cash account, the tax it charged or paid (the expense's
        // whole 90.00, though its taxed line is net of the detraction); the cancelled receipt
        // posts nothing.
        struct Documento {
            QString id;
            Decimal caja;  // what the document moved on the cash account
            QLatin1String igv;  // owed (credit) minus paid (debit) on the tax account
        };
        for (const Documento& d : {Documento{credito, entra, QLatin1String("36.00")}, Documento{egreso, -sale, QLatin1String("-90.00")},
                                   Documento{ingreso, Decimal(), QLatin1String("0.00")}}) {
            SCOPED_TRACE(d.id.toStdString());
            const zv::Cursor j = consulta("SELECT COUNT(*) AS lineas, IFNULL(SUM(debe) - SUM(haber), 0) AS saldo,"
                                          " IFNULL(SUM(IF(id_cuenta = '101101', debe - haber, 0)), 0) AS caja,"
                                          " IFNULL(SUM(IF(id_cuenta = '401111', haber - debe, 0)), 0) AS igv"
                                          " FROM ctb_asientos WHERE id_periodo = ? AND tipo_documento = '002' AND id_cabecera = ?",
                                          {periodo(), d.id});
            ASSERT_EQ(j.num_filas(), 1);
            EXPECT_EQ(j.valor(0, "lineas").entero(),
                      uno("SELECT COUNT(*) FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det l ON l.id_documento = c.id_documento"
                          " AND l.estado = 1 JOIN ctb_config_conceptos r ON r.id_concepto = l.id_concepto AND r.id_tipo_asiento = '002'"
                          " WHERE c.id_documento = ? AND c.estado = 1",
                          {d.id})
                          .entero());
            EXPECT_EQ(j.valor(0, "saldo").numero().texto(2), "0.00");
            EXPECT_EQ(j.valor(0, "caja").numero().texto(2), d.caja.texto(2));
            EXPECT_EQ(j.valor(0, "igv").numero().texto(2), d.igv);
        }
        EXPECT_EQ(uno("SELECT COUNT(*) FROM ctb_asientos WHERE id_cabecera = ?", {ingreso}).entero(), 0);
        // The fund's documents together: the day's cash in minus cash out.
        EXPECT_EQ(importe("SELECT SUM(debe) - SUM(haber) FROM ctb_asientos WHERE id_periodo = ? AND tipo_documento = '002'"
                          " AND id_cuenta = '101101' AND id_cabecera IN (SELECT id_documento FROM ctb_docemitidos_det WHERE id_caja = '006')",
                          {periodo()})
                      .texto(2),
                  (entra - sale).texto(2));
        EXPECT_EQ(uno("SELECT SUM(debe) - SUM(haber) FROM ctb_asientos WHERE id_periodo = ? AND tipo_documento = '002'", {periodo()})
                      .numero()
                      .texto(2),
                  "0.00");
    }
}

}  // namespace
}  // namespace app::prueba
