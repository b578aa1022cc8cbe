// zentavo-capturas: pictures of screens at work on a real display, for a look at them (run under
// Xvfb by app/captura-pantallas, against a database of the private server).
//   zentavo-capturas --bd <base> --salida <folder> <scene>...
// Scenes: hoja (the electricity sheet after a second click on the chosen row, and after Escape with
// its question shown), plan (the chart of accounts after a mouse click on a title), vista (an order's
// receipt through the print dialog with "Solo Vista Previa" on a workstation without printers),
// personas, puestos, ordenes (listings at their opening size), panel (the payment panel with a
// person's stalls, orders and lines), comprobante (the voucher screen with two orders ticked and a
// line paid in part through its dialog), tipos (the type editor on a demonstration type), series
// (the document-series list), cochera (the parking income summary of the last week with its breakdown
// scrolled sideways), egreso (the income and expense voucher screen with an expense of two lines),
// detraccion (the expense payment with a taxed line and its detraction line), control (the control
// list of issued documents), anulacion (the live cancellation of this morning's invoice offering its
// credit note, the reason typed), resumenes (the daily-summary list with a summary in each state),
// resumen_nuevo (the new-summary screen with today's receipts), facturador (the electronic-documents
// board over an offline issuer's database of its own that holds the first listed document as
// generated and sent), tcambio (the exchange rates by period), emision_cochera (the parking voucher
// with the cash lines of this and last month ticked and a document type chosen), credito_cochera
// (the older model's credit voucher with the last week's credit registrations ticked, a type with
// its payment condition and a customer found by DNI). Each picture is <scene>[_step].png.
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT, _USER,
// _PASSWORD), as db/servidor writes them.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>

#include "desarrollo_util.h"
#include "einvoice/facturacion.h"
#include "members/ctrs_personas.h"
#include "metering/frm_ingreso_medida.h"
#include "parking/frm_comprobantes_antiguos.h"
#include "parking/frm_consulta_ingresos_cochera.h"
#include "parking/frm_emision_comprobante_cochera.h"
#include "programa.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "ui/grdeditable.h"
#include "ui/impresoras.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "vouchers/frm_emision_documento.h"
#include "vouchers/frm_anulaciones.h"
#include "vouchers/frm_emitecomprobante.h"
#include "vouchers/frm_registro_egreso.h"
#include "vouchers/frm_panel_cobro.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

QString salida;
std::deque<std::pair<int, std::function<void()>>> pasos;  // wait in ms, then the step

void siguiente() {
    if (pasos.empty()) {
        QCoreApplication::quit();
        return;
    }
    auto [espera, paso] = std::move(pasos.front());
    pasos.pop_front();
    QTimer::singleShot(espera, [paso = std::move(paso)] {
        paso();
        siguiente();
    });
}

void luego(int espera, std::function<void()> paso) { pasos.emplace_back(espera, std::move(paso)); }

void foto(const QString& nombre) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(salida).filePath(nombre + QStringLiteral(".png")));
}

template <class T>
T* hijo(QWidget* w, const char* nombre) {
    return w ? w->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
}

void clic(QAbstractItemView* v, const QModelIndex& i) {
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
}

// Presses the box's button of that text once the box is up (it runs inside the box's own loop).
void contestar_caja_en(int espera, const QString& boton) {
    QTimer::singleShot(espera, [boton] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        for (QAbstractButton* b : caja->buttons())
            if (b->text().remove(u'&') == boton) b->click();
    });
}

QString texto_sql(const QString& sql) {
    conexion::Ambito a;
    if (!a) return QString();
    const auto c = gestor_bd::consultar(a.cn(), sql);
    return c && c->num_filas() > 0 ? c->valor(0, 0).texto().trimmed() : QString();
}

ui::form_base* abrir(const QString& pantalla, const ui::Argumentos& args = {}) {
    return ui::abrir_no_modal(pantalla, args).pantalla;
}

void listado(const QString& escena, const QString& pantalla, const ui::Argumentos& args = {}) {
    luego(300, [=] {
        ui::form_base* p = abrir(pantalla, args);
        luego(1200, [=] {
            foto(escena);
            if (p) p->cerrar();
        });
    });
}

void hoja() {
    luego(300, [] {
        auto* f = abrir(QStringLiteral("frm_ingreso_medida_luz"));
        auto* periodos = hijo<ui::cmb>(f, "cmbperiodo1");
        auto* g = hijo<ui::grdeditable>(f, "grdhoja");
        if (!f || !periodos || !g) return;
        auto* hoja_luz = dynamic_cast<metering::frm_ingreso_medida*>(f);
        if (!hoja_luz) return;
        periodos->preparar();
        hoja_luz->elegir_periodo(periodos->itemData(0).toString());
        hoja_luz->cntfecha1->mostrar_fecha(QDate::currentDate());
        luego(500, [f, g] {
            const int fila = g->cursor().localizar(QStringLiteral("editable"), zv::Valor("1"));
            if (fila < 0) return;
            const QModelIndex celda = g->modelo().index(fila, 5);
            g->scrollTo(celda);
            clic(g, celda);
            luego(700, [f, g, celda] {
                clic(g, celda);  // the second click on the chosen row
                luego(900, [f, g, celda] {
                    const zv::Cursor& h = g->cursor();
                    const auto anterior = h.valor(celda.row(), QStringLiteral("medanterior")).numero();
                    if (auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(celda)))
                        QTest::keyClicks(editor, (anterior + zv::Decimal(37)).texto(0));
                    foto(QStringLiteral("hoja_segundo_clic"));
                    if (auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(celda))) QTest::keyClick(editor, Qt::Key_Return);
                    luego(500, [f] {
                        QTimer::singleShot(900, [] { foto(QStringLiteral("hoja_escape")); });
                        contestar_caja_en(1400, QStringLiteral("Cancelar"));
                        QTest::keyClick(f, Qt::Key_Escape);
                        luego(600, [f] {
                            foto(QStringLiteral("hoja_cancelada"));
                            f->cerrar();
                        });
                    });
                });
            });
        });
    });
}

void plan() {
    luego(300, [] {
        auto* f = abrir(QStringLiteral("frm_ctb_plcontable"));
        auto* titulos = hijo<QListWidget>(f, "lsttitulos");
        if (!titulos) return;
        luego(800, [f, titulos] {
            if (titulos->count() > 2) clic(titulos, titulos->model()->index(2, 0));
            luego(700, [f] {
                foto(QStringLiteral("plan"));
                f->cerrar();
            });
        });
    });
}

void vista() {
    luego(300, [] {
        ui::fijar_impresoras(QStringList{});
        const QString orden = texto_sql(QStringLiteral(
            "SELECT id_registro FROM cja_recibo_cab WHERE saldo = 0 ORDER BY id_registro DESC LIMIT 1"));
        // The print dialog, then the preview, each inside the loop of the one before.
        QTimer::singleShot(1000, [] {
            auto* d = qobject_cast<ui::form_base*>(QApplication::activeModalWidget());
            if (!d) return;
            foto(QStringLiteral("vista_dialogo"));
            if (auto* v = hijo<QAbstractButton>(d, "chkvista")) v->click();
            QTimer::singleShot(2500, [] {
                foto(QStringLiteral("vista_previa"));
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
            if (auto* b = hijo<QAbstractButton>(d, "btnimprimir")) b->click();
        });
        ui::ejecutar_comando(QStringLiteral("DO genera_recibo_caja_impresion WITH \"%1\"").arg(orden));
    });
}

// Orders by person: a person who owes, typed in and the box left.
void ordenes() {
    luego(300, [] {
        ui::form_base* p = abrir(QStringLiteral("frm_registro_pagos"));
        auto* id = hijo<members::txtvalida>(p, "txtid_persona");
        if (!id) return;
        id->setText(texto_sql(QStringLiteral(
            "SELECT id_persona FROM cja_recibo_cab WHERE saldo > 0 GROUP BY id_persona ORDER BY COUNT(*) DESC LIMIT 1")));
        if (id->validar) id->validar();  // what leaving the box does
        luego(1200, [p] {
            foto(QStringLiteral("ordenes"));
            p->cerrar();
        });
    });
}

// The demonstration's tenant with a rented stall, an assigned one and orders of no stall.
const char* const kPersonaPanel = "S0000001";

// The payment panel: the person typed in, the second stall chosen, a line chosen.
void panel() {
    luego(300, [] {
        auto* p = qobject_cast<vouchers::frm_panel_cobro*>(abrir(QStringLiteral("frm_panel_cobro")));
        if (!p) return;
        p->txtid_persona->setText(QString::fromLatin1(kPersonaPanel));
        p->cargar_persona(QString::fromLatin1(kPersonaPanel));
        if (p->grdpuestos->cursor().num_filas() > 1) p->grdpuestos->set_fila_actual(1);
        if (p->grddetalle->cursor().num_filas() > 1) p->grddetalle->set_fila_actual(1);
        luego(1200, [p] {
            foto(QStringLiteral("panel"));
            p->cerrar();
        });
    });
}

// The voucher screen: a receipt type, two orders ticked, the first line paid in part (its dialog
// answered inside its own loop) and the second ticked whole.
void comprobante() {
    luego(300, [] {
        auto* p = qobject_cast<vouchers::frm_emitecomprobante*>(
            abrir(QStringLiteral("frm_emitecomprobante"), {QString::fromLatin1(kPersonaPanel)}));
        if (!p) return;
        for (int i = 0; i < p->cmbdocumento->count(); ++i)
            if (p->cmbdocumento->itemText(i).contains(QStringLiteral("BOLETA"))) p->cmbdocumento->setCurrentIndex(i);
        p->elegir_documento();
        const zv::Cursor& s = p->grdselector->cursor();
        int marcadas = 0;
        for (int f = 0; f < s.num_filas() && marcadas < 2; ++f)
            if (s.valor(f, QStringLiteral("tipo")).texto() == QLatin1String("O")) {
                p->marcar_orden(f);
                ++marcadas;
            }
        QTimer::singleShot(400, [] {
            QWidget* d = QApplication::activeModalWidget();
            auto* afecto = hijo<QLineEdit>(d, "txtafecto");
            auto* inafecto = hijo<QLineEdit>(d, "txtinafecto");
            QLineEdit* caja = afecto && !afecto->isReadOnly() ? afecto : inafecto;
            if (caja) {
                caja->setText(QStringLiteral("5.00"));
                if (auto* b = hijo<QAbstractButton>(d, "btnactualizar")) b->click();
            }
        });
        p->pago_parcial(0);
        if (p->grdlineas->cursor().num_filas() > 1) p->marcar_linea(1);
        p->txtglosa->setText(QStringLiteral("PAGO A CUENTA DE JULIO"));
        luego(1200, [p] {
            foto(QStringLiteral("comprobante"));
            p->cerrar();
        });
    });
}

// An expense voucher of two lines: the supplier found by RUC, the supporting invoice, the
// authoriser, a taxed and an unaffected expense concept from the line picker's answers.
void egreso() {
    luego(300, [] {
        auto* p = qobject_cast<vouchers::frm_emision_documento*>(abrir(QStringLiteral("frm_emision_documento"), {zv::Valor("E")}));
        if (!p) return;
        p->cmbdocumento->set_value(QStringLiteral("005"));
        p->elegir_documento();
        p->optbuscar->set_value(3);
        p->elegir_criterio();
        p->txtruc->setText(texto_sql(QStringLiteral("SELECT numruc FROM gen_personas WHERE CHAR_LENGTH(numruc) = 11 ORDER BY id_persona LIMIT 1")));
        p->buscar(u'R');
        if (p->txtnombre->text().isEmpty()) p->txtnombre->setText(QStringLiteral("DISTRIBUIDORA SAN MARTIN S.A.C."));
        p->cmbsustento->set_value(QStringLiteral("006"));
        p->txtserie_sustento->setText(QStringLiteral("F002"));
        p->txtnumero_sustento->setText(QStringLiteral("00004512"));
        p->cmbautoriza->set_value(QStringLiteral("GR"));
        p->agregar_respuesta(QStringLiteral("0044|UTILES DE OFICINA|PAPEL BOND A4|59.00"));
        p->agregar_respuesta(QStringLiteral("0045|MOVILIDAD LOCAL|TRASLADO AL BANCO|15.00"));
        p->txtglosa->setText(QStringLiteral("COMPRAS DE LA SEMANA"));
        luego(1200, [p] {
            foto(QStringLiteral("egreso"));
            p->cerrar();
        });
    });
}

// The expense payment: a supplier's invoice subject to detraction, a rate and its deposit code, a
// taxed line whose detraction moves into its own line, and an unaffected line.
void detraccion() {
    luego(300, [] {
        auto* p = qobject_cast<vouchers::frm_registro_egreso*>(abrir(QStringLiteral("frm_registro_egreso")));
        if (!p) return;
        p->cmbsustento->set_value(QStringLiteral("006"));
        p->elegir_sustento();
        p->txtserie_sustento->setText(QStringLiteral("F002"));
        p->txtnumero_sustento->setText(QStringLiteral("00004513"));
        p->cntfecsustento->mostrar_fecha(QDate::currentDate());
        p->chkdetraccion->setChecked(true);
        p->cmbdetraccion->set_value(QStringLiteral("001"));
        p->txtcoddeposito->setText(QStringLiteral("0451230987"));
        p->optbuscar->set_value(3);
        p->elegir_criterio();
        p->txtruc->setText(QStringLiteral("20601234567"));
        p->buscar(u'R');
        if (p->txtnombre->text().isEmpty()) p->txtnombre->setText(QStringLiteral("SERVICIOS TECNICOS LIMA E.I.R.L."));
        p->agregar_respuesta(QStringLiteral("0044|UTILES DE OFICINA|MANTENIMIENTO DE IMPRESORAS|1180.00"));
        p->agregar_respuesta(QStringLiteral("0045|MOVILIDAD LOCAL|TRASLADO DEL TECNICO|20.00"));
        p->txtglosa->setText(QStringLiteral("MANTENIMIENTO DE EQUIPOS DE CAJA"));
        luego(1200, [p] {
            foto(QStringLiteral("detraccion"));
            p->cerrar();
        });
    });
}

// The credit committee's approval of the waiting aid request: "Aprobar", an amount and three
// instalments entered.
void aprobar() {
    luego(300, [] {
        ui::form_base* p = abrir(QStringLiteral("frm_aprobar_prestamo"),
                                 {texto_sql(QStringLiteral("SELECT a.id_solicitud FROM aux_registro_auxilio a JOIN "
                                                           "ope_confauxecon t ON t.id_tipo = a.tipo_solicitud WHERE "
                                                           "a.estado = 'S' AND t.comite = 'C' ORDER BY 1 LIMIT 1"))});
        if (!p) return;
        if (auto* o = hijo<QAbstractButton>(p, "Option1")) o->click();
        if (auto* m = hijo<QLineEdit>(p, "txtaprobado")) m->setText(QStringLiteral("1200.00"));
        if (auto* c = hijo<QSpinBox>(p, "spncuotas")) c->setValue(3);
        luego(1200, [p] {
            foto(QStringLiteral("aprobar"));
            p->cerrar();
        });
    });
}

// A member's withdrawal: the egress type and series preselected, the day's open fund chosen.
void retiro() {
    luego(300, [] {
        ui::form_base* p = abrir(QStringLiteral("frm_retiro_ctacte_socio"), {QStringLiteral("S0000002")});
        if (!p) return;
        if (auto* m = hijo<QLineEdit>(p, "txtmonto")) m->setText(QStringLiteral("50.00"));
        if (auto* a = hijo<QLineEdit>(p, "txtanotacion")) a->setText(QStringLiteral("RETIRO PARA GASTOS DE SALUD"));
        luego(1200, [p] {
            foto(QStringLiteral("retiro"));
            p->cerrar();
        });
    });
}

// The parking income of the last week: both lists filled, the breakdown scrolled to its end so
// that its first column shows kept in place.
void cochera() {
    luego(300, [] {
        auto* f = dynamic_cast<parking::frm_resume_cochera_ingreso_x_fecha*>(
            abrir(QStringLiteral("frm_resume_cochera_ingreso_x_fecha")));
        if (!f) return;
        f->cntdesde->mostrar_fecha(QDate::currentDate().addDays(-7));
        f->cnthasta->mostrar_fecha(QDate::currentDate());
        f->btnactualizar->click();
        luego(700, [f] {
            f->grddesglose->horizontalScrollBar()->setValue(f->grddesglose->horizontalScrollBar()->maximum());
            luego(700, [f] {
                foto(QStringLiteral("cochera"));
                f->cerrar();
            });
        });
    });
}

// The live cancellation of the demonstration's invoice of this morning: the note's type and
// series offered, the reason typed.
void anulacion() {
    luego(300, [] {
        const QString id = texto_sql(QStringLiteral(
            "SELECT c.id_documento FROM ctb_docemitidos_cab c JOIN prg_parametros p ON p.id_parametro = 'FAC11'"
            " AND c.id_doctrib = p.valor_parametro WHERE c.estado = 1 ORDER BY c.id_documento DESC LIMIT 1"));
        auto* p = qobject_cast<vouchers::frm_anular_comprobante*>(abrir(QStringLiteral("frm_anular_comprobante"), {id}));
        if (!p) return;
        p->txtsustento->setText(QStringLiteral("ERROR EN EL MONTO COBRADO"));
        luego(1200, [p] {
            foto(QStringLiteral("anulacion"));
            p->cerrar();
        });
    });
}

// The board over an offline issuer's database of the scene's own holding the first listed
// document as generated and sent: one row green, the others orange.
void facturador() {
    luego(300, [] {
        static QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("BDFacturador.db"));
        const auto lista = datos::Facturacion().documentos_emitidos();
        if (!lista || lista->vacio()) return;
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {ruta});
        if (!p.waitForStarted()) return;
        p.write(QStringLiteral(
                    "CREATE TABLE documento (tip_docu TEXT, num_docu TEXT, fec_carg TEXT, fec_envi TEXT, fec_gene TEXT,"
                    " des_obse TEXT, ind_situ TEXT, resultado TEXT);\n"
                    "CREATE VIEW vista_documento AS SELECT num_docu, fec_carg AS feccarga, fec_envi AS fecenvio,"
                    " fec_gene AS fecgen, tip_docu, des_obse, ind_situ, resultado FROM documento;\n"
                    "INSERT INTO documento VALUES ('%1', '%2', strftime('%d/%m/%Y %H:%M:%S', 'now'),"
                    " strftime('%d/%m/%Y %H:%M:%S', 'now'), strftime('%d/%m/%Y %H:%M:%S', 'now'), '', '03', '');\n")
                    .arg(lista->valor(0, QStringLiteral("codsunat")).texto(), lista->valor(0, QStringLiteral("numdoc")).texto())
                    .toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return;
        zv::ctx().oparametros->set(QStringLiteral("fac09"), zv::Valor(ruta));
        zv::ctx().oparametros->set(QStringLiteral("fac06"), zv::Valor(dir.path() + u'/'));
        ui::form_base* f = abrir(QStringLiteral("frm_facturador"));
        luego(2500, [f] {
            foto(QStringLiteral("facturador"));
            if (f) f->cerrar();
        });
    });
}

// A list's first entry chosen, as a click on it.
void primero(ui::cmb* c) {
    c->preparar();
    if (c->count() == 0) return;
    c->setCurrentIndex(0);
    emit c->click();
}

void emision_cochera() {
    luego(300, [] {
        auto* f = dynamic_cast<parking::frm_emision_comprobante_cochera*>(abrir(QStringLiteral("frm_emision_comprobante_cochera")));
        if (!f) return;
        f->cmbtipo_items->set_value(QStringLiteral("CT"));
        f->cntdesde->mostrar_fecha(QDate::currentDate().addMonths(-1).addDays(1 - QDate::currentDate().day()));
        f->cnthasta->mostrar_fecha(QDate::currentDate());
        f->cargar_items();
        f->marcar_todos();
        primero(f->cmbdocumento);
        luego(900, [f] {
            foto(QStringLiteral("emision_cochera"));
            f->cerrar();
        });
    });
}

void credito_cochera() {
    luego(300, [] {
        auto* f = dynamic_cast<parking::frm_emitir_comprobate_cochera*>(abrir(QStringLiteral("frm_emitir_comprobate_cochera")));
        if (!f) return;
        f->cntdesde->mostrar_fecha(QDate::currentDate().addDays(-7));
        f->cnthasta->mostrar_fecha(QDate::currentDate());
        f->consultar();
        for (int i = 0; i < std::min(3, f->grdlista->cursor().num_filas()); ++i) f->marcar(i);
        f->chkigv->setChecked(true);
        primero(f->cmbdocumento);
        f->optbuscar->set_value(2);
        f->elegir_busqueda();
        f->txtdni->setText(texto_sql(QStringLiteral("SELECT numdni FROM gen_personas WHERE CHAR_LENGTH(TRIM(numdni)) = 8"
                                                    " AND numdni <> '00000000' ORDER BY id_persona LIMIT 1")));
        f->buscar_dni();
        luego(900, [f] {
            foto(QStringLiteral("credito_cochera"));
            f->cerrar();
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    auto contexto = std::make_shared<zv::Contexto>();
    contexto->mensajes = std::make_shared<ui::MensajesQt>();
    contexto->avisos = std::make_shared<ui::AvisosQt>();
    const QStringList args = aplicacion.arguments();
    auto valor = [&](const char* opcion) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(opcion)));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    contexto->carpeta_programa = valor("--carpeta").isEmpty() ? QDir::currentPath() : valor("--carpeta");
    zv::instalar_contexto(contexto);
    app::registrar_todo();
    contexto->oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        valor("--bd").isEmpty() ? QStringLiteral("zentavo_demo") : valor("--bd"), qEnvironmentVariable("ZENTAVO_DB_USER"),
        qEnvironmentVariable("ZENTAVO_DB_PASSWORD"), QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    if (!app::setdesarrollo()) return 1;
    salida = valor("--salida").isEmpty() ? QDir::tempPath() : valor("--salida");
    QDir().mkpath(salida);

    for (const QString& escena : args.mid(1)) {
        if (escena == QLatin1String("hoja")) hoja();
        else if (escena == QLatin1String("plan")) plan();
        else if (escena == QLatin1String("vista")) vista();
        else if (escena == QLatin1String("personas")) listado(escena, QStringLiteral("frm_personas_listado"));
        else if (escena == QLatin1String("puestos")) listado(escena, QStringLiteral("frm_puestos_listado"));
        else if (escena == QLatin1String("ordenes")) ordenes();
        else if (escena == QLatin1String("aprobar")) aprobar();
        else if (escena == QLatin1String("panel")) panel();
        else if (escena == QLatin1String("comprobante")) comprobante();
        else if (escena == QLatin1String("retiro")) retiro();
        else if (escena == QLatin1String("tipos")) listado(escena, QStringLiteral("frm_doctributarios_datos"), {zv::Valor("001")});
        else if (escena == QLatin1String("series")) listado(escena, QStringLiteral("frm_seriedoc_listado"));
        else if (escena == QLatin1String("cochera")) cochera();
        else if (escena == QLatin1String("egreso")) egreso();
        else if (escena == QLatin1String("detraccion")) detraccion();
        else if (escena == QLatin1String("control")) listado(escena, QStringLiteral("frm_control_doc_emitidos"));
        else if (escena == QLatin1String("anulacion")) anulacion();
        else if (escena == QLatin1String("resumenes")) listado(escena, QStringLiteral("frm_listado_resumenes"));
        else if (escena == QLatin1String("resumen_nuevo")) listado(escena, QStringLiteral("frm_add_resumen_diario"));
        else if (escena == QLatin1String("facturador")) facturador();
        else if (escena == QLatin1String("tcambio")) listado(escena, QStringLiteral("frm_tcambio"));
        else if (escena == QLatin1String("emision_cochera")) emision_cochera();
        else if (escena == QLatin1String("credito_cochera")) credito_cochera();
    }
    siguiente();
    return aplicacion.exec();
}
