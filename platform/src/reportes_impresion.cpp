// Print jobs: the current printer, the print protocol over the print dialog's answer, and the
// back end that reaches the system's printers and the preview window.
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "plataforma/reportes.h"
#include "sin_pantalla.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reportes {

namespace {

// Created at first use and returned by reference, so that instalar_servicio_impresion can replace
// the pointer itself.
std::shared_ptr<ServicioImpresion>& servicio() {
    static std::shared_ptr<ServicioImpresion> s = std::make_shared<ImpresionSistema>();
    return s;
}

QString& impresora() {
    static QString nombre;
    return nombre;
}

// Lets other code hold the current printer in place of impresora(). Both functions are set or
// neither is; enlazar_impresora_actual keeps to that, so reading and writing don't end up in
// different places.
struct Enlace {
    std::function<QString()> leer;
    std::function<void(const QString&)> fijar;
};

Enlace& enlace() {
    static Enlace e;
    return e;
}

// The dialog gives the printer in capitals; the system's name is found without regard to case.
QString nombre_sistema(const QStringList& impresoras, const QString& pedida) {
    // Gives the system's spelling: "OFICINA" finds "Oficina". A name with no match comes back
    // trimmed, and the service decides what to do with it.
    for (const QString& i : impresoras)
        if (i.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return pedida.trimmed();
}

// The system's printers and preview need a screen and a person in front of it (sin_pantalla.h).
bool rechazado_sin_pantalla() {
    if (!plataforma::sin_pantalla()) return false;
    qWarning("Sin pantalla: falta instalar una captura de impresión (reportes::instalar_servicio_impresion)");
    zv::mensajes().aviso(QStringLiteral("Sin pantalla no se imprime ni se muestra la vista previa"));
    return true;
}

}  // namespace

// The reference does not keep the service alive: once another is installed, it is valid only while
// someone holds the pointer that instalar_servicio_impresion returned.
ServicioImpresion& servicio_impresion() { return *servicio(); }

// A null s brings back the system's printers. The caller gets the previous service and can install
// it again later.
std::shared_ptr<ServicioImpresion> instalar_servicio_impresion(std::shared_ptr<ServicioImpresion> s) {
    if (!s) s = std::make_shared<ImpresionSistema>();
    std::shared_ptr<ServicioImpresion> previo = std::move(servicio());
    servicio() = std::move(s);
    return previo;
}

QString impresora_actual() { return enlace().leer ? enlace().leer() : impresora(); }

void set_impresora_actual(const QString& nombre) {
    if (enlace().fijar) enlace().fijar(nombre.trimmed());
    else impresora() = nombre.trimmed();
}

// Linking takes both functions; with either one empty the link is removed and the name held in
// impresora() counts again.
void enlazar_impresora_actual(std::function<QString()> leer, std::function<void(const QString&)> fijar) {
    if (leer && fijar) enlace() = {std::move(leer), std::move(fijar)};
    else enlace() = {};
}

// --- the system's printers ---

QStringList ImpresionSistema::impresoras() const { return QPrinterInfo::availablePrinterNames(); }

// Prints one copy. An empty nombre means the system's default printer, and an unknown one is
// refused before anything is painted. A run in which pintar gives 0 counts as a failure.
bool ImpresionSistema::imprimir(const Reporte& r, const QString& nombre, const zv::Cursor& datos, const Globales& g) {
    const QPrinterInfo info = nombre.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(nombre);
    if (info.isNull()) {
        zv::mensajes().aviso(nombre.isEmpty() ? QStringLiteral("No hay impresora instalada")
                                              : QStringLiteral("No se encontró la impresora %1").arg(nombre));
        return false;
    }
    if (rechazado_sin_pantalla()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setCopyCount(1);  // copies are separate runs
    printer.setDocName(r.nombre());
    r.preparar(printer);
    if (r.pintar(printer, datos, g) == 0) {
        zv::mensajes().aviso(QStringLiteral("No se pudo imprimir en %1").arg(info.printerName()));
        return false;
    }
    return true;
}

bool ImpresionSistema::vista_previa(const Reporte& r, const QString& nombre, const zv::Cursor& datos,
                                    const Globales& g) {
    QPrinter printer(QPrinter::HighResolution);
    // Unlike in imprimir, an unknown or empty name is no error: the printer object keeps its own
    // default and the preview goes ahead.
    const QPrinterInfo info = nombre.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(nombre);
    if (!info.isNull()) printer.setPrinterName(info.printerName());
    printer.setFullPage(true);
    printer.setDocName(r.nombre());
    r.preparar(printer);
    QPrintPreviewDialog dialogo(&printer);
    dialogo.setWindowTitle(r.nombre());
    // The lambda holds r, datos and g by reference. That works because mostrar runs the dialog to
    // its end before this function returns; a dialog left open would outlive them.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&](QPrinter* p) {
        // Printing from the preview may change the page; it is set again for every paint.
        r.preparar(*p);
        r.pintar(*p, datos, g);
    });
    return mostrar(dialogo);
}

bool ImpresionSistema::enviar_crudo(const QString& nombre, const QByteArray& datos) {
    const QString destino = nombre.isEmpty() ? QPrinterInfo::defaultPrinterName() : nombre;
    // A name is an argument of its own and never an option.
    if (destino.isEmpty() || destino.startsWith(u'-') || !impresoras().contains(destino)) {
        zv::mensajes().aviso(QStringLiteral("No se encontró la impresora %1").arg(destino));
        return false;
    }
    if (rechazado_sin_pantalla()) return false;
    QProcess lp;
    // raw asks for the bytes to be passed on without conversion, and the final "-" makes lp read
    // them from standard input.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), destino, QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-s"), QStringLiteral("--"), QStringLiteral("-")});
    if (!lp.waitForStarted(5000)) {
        zv::mensajes().aviso(QStringLiteral("No se pudo enviar a la impresora %1").arg(destino));
        return false;
    }
    lp.write(datos);
    // lp reads until its input ends; without this it would keep waiting and the 30 second limit
    // below would run out.
    lp.closeWriteChannel();
    // Blocks the caller until lp ends. Success means that lp took the job, not that paper came
    // out.
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        zv::mensajes().aviso(QStringLiteral("No se pudo enviar a la impresora %1").arg(destino));
        return false;
    }
    return true;
}

bool ImpresionSistema::mostrar(QPrintPreviewDialog& dialogo) {
    if (rechazado_sin_pantalla()) return false;
    dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
    dialogo.exec();
    return true;
}

// --- the print protocol ---

std::optional<Respuesta> leer_respuesta(const QString& texto) {
    // Four fields: report, printer, copies and preview. "ventas|OFICINA|2|0" asks for two copies
    // without a preview. The printer may be empty but the report may not, and copies must be a
    // whole number; its range is left to imprimir.
    if (texto.trimmed() == QLatin1String("X")) return std::nullopt;
    const QStringList campos = texto.split(u'|');
    if (campos.size() != 4) return std::nullopt;
    Respuesta r;
    r.reporte = campos[0].trimmed();
    r.impresora = campos[1].trimmed();
    bool ok = false;
    r.copias = campos[2].trimmed().toInt(&ok);
    if (!ok || r.reporte.isEmpty()) return std::nullopt;
    r.vista_previa = campos[3].trimmed() == QLatin1String("1");
    return r;
}

bool imprimir_segun_respuesta(const QString& respuesta, const zv::Cursor& datos, const Globales& g) {
    const std::optional<Respuesta> r = leer_respuesta(respuesta);
    if (!r) return false;
    return imprimir(*r, datos, g);
}

bool imprimir(const Respuesta& r, const zv::Cursor& datos, const Globales& g) {
    ServicioImpresion& s = servicio_impresion();
    // A preview asked without a printer paints on the current one (or none) and changes nothing.
    const QString nombre = r.impresora.isEmpty() ? impresora_actual() : nombre_sistema(s.impresoras(), r.impresora);
    // Stored before the layout is loaded, so the choice of printer remains even if loading fails.
    if (!r.impresora.isEmpty()) set_impresora_actual(nombre);
    Reporte rep;
    if (!rep.cargar(r.reporte)) {
        zv::mensajes().aviso(rep.error());
        return false;
    }
    if (r.vista_previa) return s.vista_previa(rep, nombre, datos, g);
    // Copies are separate runs of the layout; the dialog never asks for more than 999.
    const int copias = std::clamp(r.copias, 0, 999);
    // True after one good copy, even if a later one fails and ends the loop. Zero or negative
    // copies print nothing and give false.
    bool alguna = false;
    for (int i = 0; i < copias; ++i) {
        if (!s.imprimir(rep, nombre, datos, g)) break;
        alguna = true;
    }
    return alguna;
}

bool enviar_crudo(const QByteArray& datos) { return servicio_impresion().enviar_crudo(impresora_actual(), datos); }

bool vista_previa(const QString& reporte, const zv::Cursor& datos, const Globales& g) {
    Reporte rep;
    if (!rep.cargar(reporte)) {
        zv::mensajes().aviso(rep.error());
        return false;
    }
    return servicio_impresion().vista_previa(rep, impresora_actual(), datos, g);
}

}  // namespace reportes

namespace reportes {

ImpresionCaptura::ImpresionCaptura(QString carpeta, QStringList impresoras)
    : carpeta_(std::move(carpeta)), impresoras_(std::move(impresoras)) {}

bool ImpresionCaptura::imprimir(const Reporte& r, const QString& impresora, const zv::Cursor& datos,
                                const Globales& g) {
    return trabajo(r, impresora, false, datos, g);
}

bool ImpresionCaptura::vista_previa(const Reporte& r, const QString& impresora, const zv::Cursor& datos,
                                    const Globales& g) {
    return trabajo(r, impresora, true, datos, g);
}

// Keeps the bytes in memory and writes no file, but takes a place in trabajos: if this is the
// first job, a report captured next goes to trabajo-2.pdf.
bool ImpresionCaptura::enviar_crudo(const QString& impresora, const QByteArray& datos) {
    Trabajo t;
    t.impresora = impresora;
    t.crudo = datos;
    trabajos.push_back(t);
    return true;
}

// Paints the report to a PDF for printing and preview alike and records the job; vista tells the
// two apart. A report with no pages is recorded too, though the result is false.
bool ImpresionCaptura::trabajo(const Reporte& r, const QString& impresora, bool vista, const zv::Cursor& datos,
                               const Globales& g) {
    Trabajo t;
    t.reporte = r.nombre();
    t.impresora = impresora;
    t.vista_previa = vista;
    t.pdf = QStringLiteral("%1/trabajo-%2.pdf").arg(carpeta_).arg(trabajos.size() + 1);
    {
        // The writer ends with this block, so it has let go of the file before the job is listed
        // in trabajos.
        QPdfWriter w(t.pdf);
        r.preparar(w);
        t.paginas = r.pintar(w, datos, g);
    }
    trabajos.push_back(t);
    return t.paginas > 0;
}

}  // namespace reportes
