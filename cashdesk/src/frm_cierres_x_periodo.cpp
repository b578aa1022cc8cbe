/*
 * Generates an Excel report of a fund's movements between the opening date of one closed session
 * and the closing date of another. Choosing a fund loads its closed sessions into cerradas_, and
 * both date handlers look there to accept a date and fill in its amount. The fields open in order,
 * fund, start and then closing date, under the control of habilitar. generar checks the inputs,
 * queries the documents, computes the totals and fills a copy of a template before opening it.
 */
#include "cashdesk/frm_cierres_x_periodo.h"

#include <QColor>
#include <QFormLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/contexto.h"

namespace cashdesk {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString dma(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);

// Empties both the value and the visible text. If this raises cambio_valor, the handlers cope with
// it: salir_cierre returns on an empty date and salir_inicio only refreshes the enabled fields.
void vaciar(ui::cntfecha* c) {
    c->set_value(std::nullopt);
    c->TxtFecha->clear();
}

}  // namespace

frm_cierres_x_periodo::frm_cierres_x_periodo(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_cierres_x_periodo"));
    setWindowTitle(S("Generación de Cierre Periodo"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtinicio = new ui::cntfecha(this);
    txtinicio->setObjectName(QStringLiteral("txtinicio"));
    txtcierre = new ui::cntfecha(this);
    txtcierre->setObjectName(QStringLiteral("txtcierre"));
    txtmonto_apertura = new txtimporte(this);
    txtmonto_apertura->setObjectName(QStringLiteral("txtmonto_apertura"));
    txtmonto_cierre = new txtimporte(this);
    txtmonto_cierre->setObjectName(QStringLiteral("txtmonto_cierre"));
    campos->addRow(QStringLiteral("Seleccione Fondo"), cmbfondo);
    campos->addRow(QStringLiteral("Fecha de Inicio"), txtinicio);
    campos->addRow(QStringLiteral("Monto de Apertura"), txtmonto_apertura);
    campos->addRow(QStringLiteral("Fecha de Cierre"), txtcierre);
    campos->addRow(QStringLiteral("Monto de Cierre"), txtmonto_cierre);
    capa->addLayout(campos);
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    connect(cmbfondo, &ui::cmb::click, this, &frm_cierres_x_periodo::cargar_fondo);
    connect(txtinicio, &ui::cntfecha::cambio_valor, this, &frm_cierres_x_periodo::salir_inicio);
    connect(txtcierre, &ui::cntfecha::cambio_valor, this, &frm_cierres_x_periodo::salir_cierre);
    connect(btngenerar, &QPushButton::clicked, this, &frm_cierres_x_periodo::generar);
    setMinimumWidth(440);
}

bool frm_cierres_x_periodo::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    // Runs even with no fund selected, because it also sets the initial enabled state of the date
    // fields.
    cargar_fondo();
    return true;
}

// Each field depends on the one before it: the start date needs a fund and the closing date needs
// a start date. Call it after any change to either.
void frm_cierres_x_periodo::habilitar() {
    txtinicio->setEnabled(!cmbfondo->value().isEmpty());
    txtcierre->setEnabled(txtinicio->value().has_value());
}

void frm_cierres_x_periodo::limpiar_fechas() {
    vaciar(txtinicio);
    vaciar(txtcierre);
    txtmonto_apertura->set_valor(zv::Decimal(0));
    txtmonto_cierre->set_valor(zv::Decimal(0));
}

void frm_cierres_x_periodo::cargar_fondo() {
    // Dates and amounts of another fund would be written under this one's name.
    limpiar_fechas();
    // Emptied before the query, so if that fails no date of the previous fund can be accepted.
    cerradas_ = zv::Cursor();
    const QString fondo = cmbfondo->value().trimmed();
    if (!fondo.isEmpty()) {
        const auto filas = datos::Caja().cierres_x_fondo(fondo);
        if (filas) {
            // Keeps only closed sessions; an invalid closing date or one in the year 1900 marks a
            // session that is still open.
            cerradas_ = filas->filtrar([](const zv::Cursor& c, int f) {
                const QDate d = c.valor(f, S("fecha_cierre")).fecha();
                return d.isValid() && d.year() != 1900;
            });
        }
    }
    habilitar();
}

// Accepts a start date only if a closed session of the fund was opened on that exact day, and
// takes the opening amount from it. Otherwise it warns, resets the amount and empties the field.
void frm_cierres_x_periodo::salir_inicio() {
    const auto d = txtinicio->value();
    if (d) {
        const int f = cerradas_.localizar([&d](const zv::Cursor& c, int i) { return c.valor(i, S("fecha_apertura")).fecha() == *d; });
        if (f >= 0) {
            txtmonto_apertura->set_valor(cerradas_.valor(f, S("monto_apertura")).numero());
        } else {
            zv::mensajes().aviso(QStringLiteral("No existe Cierre para el mes ingresado"));
            txtmonto_apertura->set_valor(zv::Decimal(0));
            vaciar(txtinicio);
        }
    }
    // Runs for accepted, rejected and empty dates alike, because the closing field depends on the
    // outcome.
    habilitar();
}

// Mirrors salir_inicio for the closing date, matching the day a session was closed and taking its
// closing amount. An empty date returns without a warning.
void frm_cierres_x_periodo::salir_cierre() {
    const auto d = txtcierre->value();
    if (!d) return;
    const int f = cerradas_.localizar([&d](const zv::Cursor& c, int i) { return c.valor(i, S("fecha_cierre")).fecha() == *d; });
    if (f >= 0) {
        txtmonto_cierre->set_valor(cerradas_.valor(f, S("monto_cierre")).numero());
    } else {
        zv::mensajes().aviso(QStringLiteral("No existe Cierre para el mes ingresado"));
        txtmonto_cierre->set_valor(zv::Decimal(0));
        vaciar(txtcierre);
    }
}

// Sums the documents by operation type and also groups them by document type. Rows I 100, I 50 and
// E 30 give ingresos 150 and egresos 30. A row of another type enters neither sum but still counts
// in por_tipo.
frm_cierres_x_periodo::Totales frm_cierres_x_periodo::totales(const zv::Cursor& documentos) {
    Totales t;
    t.ingresos = documentos.sumar(S("Total_Documento"), [](const zv::Cursor& c, int f) {
        return c.valor(f, S("Tipo_Opera")).texto().trimmed() == QLatin1String("I");
    });
    t.egresos = documentos.sumar(S("Total_Documento"), [](const zv::Cursor& c, int f) {
        return c.valor(f, S("Tipo_Opera")).texto().trimmed() == QLatin1String("E");
    });
    // Doc_Emitido is part of the key so that the name printed in the report survives the grouping.
    t.por_tipo = documentos.agrupar({S("Tipo_Documento"), S("Doc_Emitido")}, {S("Total_Documento")});
    t.por_tipo.ordenar({{S("Tipo_Documento")}});
    return t;
}

void frm_cierres_x_periodo::generar() {
    auto& msg = zv::mensajes();
    const QString fondo = cmbfondo->value().trimmed();
    const auto inicio = txtinicio->value();
    const auto cierre = txtcierre->value();
    if (fondo.isEmpty()) return msg.aviso(QStringLiteral("Seleccione el Fondo de Operaciones"));
    if (!inicio) return msg.aviso(QStringLiteral("Ingrese Inicio de Periodo"));
    if (!cierre) return msg.aviso(QStringLiteral("Ingrese Cierre del Periodo"));
    // Equal dates pass, so a period may be a single day.
    if (*cierre < *inicio) return msg.aviso(QStringLiteral("Incoherencia en las fechas"));
    const datos::Caja caja;
    const auto documentos = caja.documentos_cierres_periodo(fondo, *inicio, *cierre);
    if (!documentos) return;
    const Totales t = totales(*documentos);
    // Stays blank if the funds cannot be read or the fund is not among them; the report is still
    // generated.
    QString responsable;
    if (const auto fondos = caja.fondos_operaciones()) {
        const int f = fondos->localizar(S("id_fondo"), zv::Valor(fondo));
        if (f >= 0) responsable = fondos->valor(f, S("responsable")).texto().trimmed();
    }
    // The report is written to a copy, so the template itself stays unchanged for the next run.
    const auto ruta = plantillas::copiar(S("plCierrePer.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The chain stops at the first write that fails, and ok carries that result on, so the loops
    // below do nothing after an error.
    bool ok = libro.abrir(*ruta) && libro.escribir_texto(5, 2, cmbfondo->texto_mostrado().trimmed()) &&
              libro.escribir_texto(6, 2, responsable) &&
              libro.escribir_texto(7, 2, S("DESDE: ") + dma(*inicio) + S(" HASTA EL ") + dma(*cierre)) &&
              libro.escribir_numero(5, 5, txtmonto_apertura->valor()) && libro.escribir_numero(6, 5, t.ingresos) &&
              libro.escribir_numero(7, 5, t.egresos) && libro.escribir_numero(8, 5, txtmonto_cierre->valor());
    const zv::Cursor& d = *documentos;
    for (int i = 0; ok && i < d.num_filas(); ++i) {
        // Documents start at row 13: the first goes there and the fifth goes to row 17.
        const int fila = 13 + i;
        const QString tipo = d.valor(i, S("Tipo_Opera")).texto().trimmed();
        ok = libro.escribir(fila, 1, d.valor(i, S("FecMovCj"))) &&
             libro.escribir_texto(fila, 2, d.valor(i, S("Razon_Social")).texto().trimmed()) && libro.escribir_texto(fila, 3, tipo) &&
             libro.escribir_texto(fila, 4, d.valor(i, S("Doc_Emitido")).texto().trimmed()) &&
             libro.escribir_texto(fila, 5, d.valor(i, S("Serie")).texto().trimmed()) &&
             libro.escribir_texto(fila, 6, d.valor(i, S("Correlativo")).texto().trimmed()) &&
             libro.escribir_numero(fila, 7, d.valor(i, S("Total_Documento")).numero());
        if (tipo == QLatin1String("E") || tipo == QLatin1String("I")) {
            // Colours the seven document columns only; the type totals from column 8 on share
            // these rows and keep their format.
            for (int c = 1; ok && c <= 7; ++c) ok = libro.formato(fila, c, {.color = tipo == QLatin1String("E") ? kRojo : kAzul});
        }
    }
    // Type totals also start at row 13, in columns 8 and 9, beside the document list.
    for (int i = 0; ok && i < t.por_tipo.num_filas(); ++i) {
        ok = libro.escribir_texto(13 + i, 8, t.por_tipo.valor(i, S("Doc_Emitido")).texto().trimmed()) &&
             libro.escribir_numero(13 + i, 9, t.por_tipo.valor(i, S("Total_Documento")).numero());
    }
    // The file is saved only if every write succeeded; either failure shows the book's error text
    // and the report is not opened.
    if (!ok || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    // Opened only after saving, so the user sees the completed file.
    shell::abrir_archivo(*ruta);
    msg.aviso(S("Excel Generado"));
}

}  // namespace cashdesk
