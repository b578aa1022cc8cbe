/*
 * Runs a server process that readjusts the amounts of issued documents and logs its course in a
 * read-only text box. The button calls procesar, which makes a single DocEmitir call and then
 * writes the counts found in the first row of its result. progreso is the one way text reaches the
 * box after it is cleared.
 */
#include "vouchers/frm_actualizar_x_cnfconcepto.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/ctrs_genericos.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace vouchers {

frm_actualizar_x_cnfconcepto::frm_actualizar_x_cnfconcepto(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_actualizar_x_cnfconcepto"));
    setWindowTitle(QStringLiteral("Restructuración de Montos Documentos "));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    auto* nota = new QLabel(QStringLiteral("Este proceso reajusta los montos en el detalle de los documemtos emitidos de acuerdo a la "
                                           "configuración actual de los conceptos"),
                            this);
    nota->setWordWrap(true);
    capa->addWidget(nota);
    edtprogreso = new QPlainTextEdit(this);
    edtprogreso->setObjectName(QStringLiteral("edtprogreso"));
    edtprogreso->setReadOnly(true);
    capa->addWidget(edtprogreso, 1);
    btnprocesar = new ui::btn(QStringLiteral("Procesar Información"), this);
    btnprocesar->setObjectName(QStringLiteral("btnprocesar"));
    capa->addWidget(btnprocesar, 0, Qt::AlignRight);
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });
    resize(520, 320);
}

void frm_actualizar_x_cnfconcepto::progreso(const QString& texto) {
    edtprogreso->appendPlainText(texto);
    // The work runs on the interface thread, so pending events are handled here to paint the new
    // line. User input is left out, or a click could start procesar again in the middle of a run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool frm_actualizar_x_cnfconcepto::procesar() {
    edtprogreso->clear();
    const auto& p = zv::ctx().oparametros;
    // Without loaded parameters a default Decimal is sent to the server.
    const zv::Decimal igv = p ? p->numero(QStringLiteral("set05")) : zv::Decimal();
    // The steps run on the server in one call, so that a failure anywhere leaves every document
    // as it was.
    progreso(QStringLiteral("Obteniendo información de Origen"));
    progreso(QStringLiteral("Procesando y Reestructurando el detalle del documento"));
    progreso(QStringLiteral("Calculando Cabeceras de los documentos"));
    progreso(QStringLiteral("Generando lineas de comando"));
    // The four lines above are written before the call starts; nothing is logged while the server
    // works, and the button stays disabled until it returns.
    btnprocesar->setEnabled(false);
    const auto r = datos::DocEmitir().reestructurar_montos(igv);
    btnprocesar->setEnabled(true);
    // A result without rows counts as a failure just like a missing one, since the counts below
    // are read from row 0.
    if (!r || r->vacio()) {
        progreso(QStringLiteral("No se pudo reajustar los montos: no se guardó ningún cambio"));
        return false;
    }
    progreso(QStringLiteral("Registrado en la base de datos: 100.00%"));
    progreso(QStringLiteral("Lineas reajustadas: %1; documentos: %2")
                 .arg(r->valor(0, QStringLiteral("lineas")).entero())
                 .arg(r->valor(0, QStringLiteral("documentos")).entero()));
    // A closed session keeps the split its closing showed: its documents are left as they stand.
    const long long cerrados = r->valor(0, QStringLiteral("documentos_cerrados")).entero();
    // The line about closed sessions appears only when there is something to report; a count of 0
    // leaves it out.
    if (cerrados > 0)
        progreso(QStringLiteral("Documentos de cajas cerradas, sin cambios: %1; lineas: %2")
                     .arg(cerrados)
                     .arg(r->valor(0, QStringLiteral("lineas_cerradas")).entero()));
    progreso(QStringLiteral("Proceso terminado"));
    return true;
}

}  // namespace vouchers
