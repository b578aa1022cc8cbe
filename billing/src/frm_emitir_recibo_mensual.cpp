/*
 * Issues the monthly receipts of all the stalls the server lists, for one period, one series and
 * one issue date. procesar checks the three inputs, fetches the stalls and sends them in blocks;
 * each answer tells how far the server got, which decides where the next block starts. The label
 * and the number field show progress, and a ticked box sends each new receipt to printing. Blocks
 * already answered are not undone when a later one fails.
 */
#include "billing/frm_emitir_recibo_mensual.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "billing/ocobros.h"
#include "members/ctrs_contenedores.h"
#include "metering/operaciones.h"
#include "ordenes_comun.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"

namespace billing {

using comun::texto;
using comun::usuario;

frm_emitir_recibo_mensual::frm_emitir_recibo_mensual(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Recibo Mensual"));
    setModal(false);
    cntperiodo = new members::cntperiodo(this);
    cntperiodo->setObjectName(QStringLiteral("cntperiodo"));
    cntserie = members::cntserie::crear(QStringLiteral("I"), this);
    cntserie->setObjectName(QStringLiteral("cntserie"));
    cntfecha = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    chkimprimir = new ui::chk(QStringLiteral("Imprimir Directamente"), this);
    chkimprimir->setObjectName(QStringLiteral("chkimprimir"));
    lblavance = new ui::etiqueta(this);
    lblavance->setObjectName(QStringLiteral("lblavance"));
    btnprocesar = new ui::btn(this);
    btnprocesar->setObjectName(QStringLiteral("btnprocesar"));
    btnprocesar->setText(QStringLiteral("&Procesar"));
    // The lambda drops the count that procesar returns, which is of use only to a direct caller.
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Periodo a Facturar"), this), 0, 0);
    g->addWidget(cntperiodo, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Recibo a Emitir"), this), 1, 0);
    g->addWidget(cntserie, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Emisión"), this), 2, 0);
    g->addWidget(cntfecha, 2, 1);
    g->addWidget(chkimprimir, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(lblavance);
    v->addWidget(btnprocesar, 0, Qt::AlignRight);
    resize(460, 240);
}

// Returns how many orders were written in this run. A missing input, or a stall query that fails,
// gives 0 before anything is sent.
int frm_emitir_recibo_mensual::procesar() {
    const QString periodo = cntperiodo->id_periodo.trimmed();
    if (periodo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Periodo a Emitir"));
        return 0;
    }
    const QString serie = cntserie->CmbSerie->value();
    if (serie.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Serie de Recibos a Emitir"));
        return 0;
    }
    const auto emision = cntfecha->value();
    if (!emision) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha de emisión del comprobante"));
        return 0;
    }
    const auto puestos = datos::Operaciones().obtener_puestos_recibo_mensual();
    if (!puestos) return 0;
    const datos::OCobros oc;
    const bool imprimir = chkimprimir->isChecked();
    const QString id_usuario = usuario("id_usuario");
    const int total = puestos->num_filas();
    int escritas = 0;
    // A block of stalls per call and per transaction; the server answers for the stalls it got
    // to, and the next call begins where it stopped (a stall it refuses is then refused alone).
    constexpr int kBloque = 500;
    // The header has no step because f moves by the rows answered, not by the rows sent. With 1200
    // stalls, a first call sends 0 to 499; if the answer has 320 rows, the next call sends 320 to
    // 819.
    for (int f = 0; f < total;) {
        // The last block is cut to what is left: at f = 1000 of 1200 it ends at 1200, not 1500.
        const int hasta = std::min(total, f + kBloque);
        lblavance->setText(QStringLiteral("Procesando %1 de %2").arg(hasta).arg(total));
        // Lets the label repaint during the loop. User input is held back, so a second click on
        // the button cannot start procesar again inside this run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::vector<datos::OCobros::PuestoEmision> bloque;
        bloque.reserve(static_cast<size_t>(hasta - f));
        for (int i = f; i < hasta; ++i)
            bloque.push_back({texto(*puestos, i, "id_puesto"), texto(*puestos, i, "id_socio"), texto(*puestos, i, "numdni"),
                              texto(*puestos, i, "numruc"), texto(*puestos, i, "tipo")});
        // Stalls go in list order, since the answer is matched to them by count alone. An empty
        // answer has to end the loop, because f would not move and the same block would be sent
        // forever.
        const auto r = oc.emitir_ordenes_mensuales(bloque, serie, *emision, periodo, id_usuario);
        // A refusal or failure has been reported by the gateway; the blocks written before stay.
        if (!r || r->vacio()) break;
        for (int i = 0; i < r->num_filas(); ++i) {
            const QString id = texto(*r, i, "id_registro");
            if (id.isEmpty()) continue;  // the stall already has its order of the period
            ++escritas;
            cntserie->TxtNumero->setText(texto(*r, i, "correlativo"));
            if (imprimir) ui::ejecutar_programa(QStringLiteral("genera_recibo_caja_impresion"), {zv::Valor(id)});
        }
        // Rows with an empty id count here although they are left out of escritas; otherwise those
        // stalls would be sent again.
        f += r->num_filas();
    }
    return escritas;
}

}  // namespace billing
