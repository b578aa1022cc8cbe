// The demonstration cooperative as a fresh db/instalar --demo leaves it: its figures agree with
// each other (orders and their lines, sessions and their counts, funds and their movements, the
// journal and what was billed), and its first cash opening works.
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
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/raiz.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace app::prueba {
namespace {

using zv::Decimal;
using zv::Valor;

const QString kClave = QStringLiteral("Dia.Demo.2026");

Decimal dec(const QString& t) { return Decimal::desde_texto(t.trimmed()).value_or(Decimal()); }

class DiaDemo : public ::testing::Test {
protected:
    // db/instalar --demo on the private server, as scripts/demo installs it (the password in the
    // installer's environment, never on its command line).
    static void SetUpTestSuite() {
        bool disponible = false;
        const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
        if (!disponible) return;
        bd_ = QStringLiteral("zp_app_tests_demo_%1").arg(getpid());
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
    QString periodo() const { return hoy_.toString(QStringLiteral("yyyyMM")); }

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
};

// What the demonstration is and how its figures agree, each a count of the rows that break it.
TEST_F(DiaDemo, LaDemostracionViveHoyYSusCifrasCuadran) {
    const QString mes = periodo();
    const QString hace_un_anio = hoy_.addMonths(-12).toString(QStringLiteral("yyyyMM"));
    struct Caso {
        const char* que;
        const char* sql;  // one number; ? is the current period, then the first of the year behind
        long long esperado;
    };
    const Caso casos[] = {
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
        {"fondos de caja cuyo saldo no es su apertura más sus movimientos",
         "SELECT COUNT(*) FROM cja_fondoopera_cab f WHERE f.id_fondo IN ('004', '005') AND f.saldo_actual <>"
         " f.monto_apertura + (SELECT IFNULL(SUM(IF(m.tipo_movim = 'I', m.monto, -m.monto)), 0) FROM cja_fondoopera_det m"
         " WHERE m.id_fondocab = f.id_fondo)", 0},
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
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString sql = QString::fromUtf8(c.sql);
        std::vector<Valor> valores;
        const int marcas = static_cast<int>(sql.count(u'?'));
        if (marcas >= 1) valores.push_back(Valor(mes));
        if (marcas >= 2) valores.push_back(Valor(hace_un_anio));
        EXPECT_EQ(uno(sql, valores).entero(), c.esperado);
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

}  // namespace
}  // namespace app::prueba
