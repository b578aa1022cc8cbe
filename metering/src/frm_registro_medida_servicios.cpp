/*
 * Records the electricity and water readings and the table rental of one stall, period by period,
 * on a single screen. cargar reads the stall, which decides the panels that may be used, and puts
 * its periods into periodos_; picking a row makes mostrar fill the three panels and lock those
 * with a receipt. grabar checks the panels, writes them and loads everything again. A row number
 * of the grid is used as a row of periodos_, so the two must keep the same order.
 */
#include "metering/frm_registro_medida_servicios.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include "metering/lectura.h"
#include "metering/operaciones.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;

namespace {

// Builds the box of one service; the suffix sets its object names apart, as in txtmedant_elc and
// txtmedant_agu. PanelLectura holds pointers to widgets owned through p.grupo, so the copies
// returned and captured here refer to the same boxes.
PanelLectura crear_panel(QWidget* padre, const QString& titulo, const QString& sufijo) {
    PanelLectura p;
    p.grupo = new QGroupBox(titulo, padre);
    p.grupo->setObjectName(QStringLiteral("grp") + sufijo);
    p.txtmedant = new ui::txtnumdec(2, p.grupo);
    p.txtmedant->setObjectName(QStringLiteral("txtmedant_") + sufijo);
    p.txtmedper = new ui::txtnumdec(2, p.grupo);
    p.txtmedper->setObjectName(QStringLiteral("txtmedper_") + sufijo);
    p.fecha = new ui::cntfecha(p.grupo);
    p.fecha->setObjectName(QStringLiteral("fec_medida_") + sufijo);
    p.txtrecibo = new ui::txt(p.grupo);
    p.txtrecibo->setObjectName(QStringLiteral("txtrecemitido_") + sufijo);
    p.txtrecibo->setReadOnly(true);
    p.txtrecibo->setFocusPolicy(Qt::NoFocus);
    p.chkcambio = new ui::chk(QStringLiteral("Cambio de medidor / medidor reiniciado a cero"), p.grupo);
    p.chkcambio->setObjectName(QStringLiteral("chkcbmed_") + sufijo);
    auto* g = new QGridLayout(p.grupo);
    g->addWidget(new ui::etiqueta(QStringLiteral("Med. Anterior"), p.grupo), 0, 0);
    g->addWidget(p.txtmedant, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Med. Periodo"), p.grupo), 1, 0);
    g->addWidget(p.txtmedper, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fec. Medida"), p.grupo), 2, 0);
    g->addWidget(p.fecha, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Recibo Emitido "), p.grupo), 3, 0);
    g->addWidget(p.txtrecibo, 3, 1);
    g->addWidget(p.chkcambio, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // A meter change makes the whole new reading the consumption.
    QObject::connect(p.chkcambio, &QCheckBox::toggled, p.grupo, [p](bool marcado) {
        if (!marcado) return;
        // Agrees with grabar, which takes 0 as the previous reading when the box is ticked: a new
        // reading of 35 is a consumption of 35.
        p.txtmedant->set_valor(Decimal());
        p.txtmedant->setEnabled(false);
    });
    return p;
}

// Unlike the function of the same name in the table rental forms, this one has no cut at 1900: a
// date passes as it is, and other values give a null QDate.
QDate fecha_de(const zv::Valor& v) { return v.es_fecha() ? v.fecha() : QDate(); }

}  // namespace

void PanelLectura::habilitar(bool si) {
    txtmedant->setEnabled(si);
    txtmedper->setEnabled(si);
    fecha->setEnabled(si);
    chkcambio->setEnabled(si);
}

frm_registro_medida_servicios::frm_registro_medida_servicios(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Medida de Servicios"));
    setModal(false);
    grdperiodos = new ui::grddatos(this);
    grdperiodos->setObjectName(QStringLiteral("grdperiodos"));
    luz = crear_panel(this, QStringLiteral("Datos de Consumo Eléctrico"), QStringLiteral("elc"));
    agua = crear_panel(this, QStringLiteral("Datos de Consumo Agua"), QStringLiteral("agu"));
    grpmesas = new QGroupBox(QStringLiteral("Datos de Alquiler de Mesas"), this);
    grpmesas->setObjectName(QStringLiteral("grpmesas"));
    spnmesas = new ui::cont(grpmesas);
    spnmesas->setObjectName(QStringLiteral("spnnummesas"));
    spndias = new ui::cont(grpmesas);
    spndias->setObjectName(QStringLiteral("spnnumdias"));
    txtrecibo_alq = new ui::txt(grpmesas);
    txtrecibo_alq->setObjectName(QStringLiteral("txtrecemitido_alq"));
    txtrecibo_alq->setReadOnly(true);
    txtrecibo_alq->setFocusPolicy(Qt::NoFocus);
    auto* gm = new QGridLayout(grpmesas);
    gm->addWidget(new ui::etiqueta(QStringLiteral("Numero de Mesas"), grpmesas), 0, 0);
    gm->addWidget(spnmesas, 0, 1);
    gm->addWidget(new ui::etiqueta(QStringLiteral("Numero de Días"), grpmesas), 1, 0);
    gm->addWidget(spndias, 1, 1);
    gm->addWidget(new ui::etiqueta(QStringLiteral("Recibo Emitido "), grpmesas), 2, 0);
    gm->addWidget(txtrecibo_alq, 2, 1);
    gm->setColumnStretch(1, 1);
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_registro_medida_servicios::grabar);
    // The link is to the grid's present selection model. A setModel call on the grid would put a
    // new one in its place, and the panels would no longer follow the selected row.
    connect(grdperiodos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) mostrar(i.row()); });

    // The captions of the three panels take one width, so their boxes line up.
    int ancho = 0;
    // Two passes, since the width is known once the captions are measured: 60, 85 and 72 become
    // 85. The panels must be complete by now, or later labels would be left out.
    for (QGroupBox* g : {luz.grupo, agua.grupo, grpmesas})
        for (QLabel* l : g->findChildren<QLabel*>()) ancho = std::max(ancho, l->sizeHint().width());
    for (QGroupBox* g : {luz.grupo, agua.grupo, grpmesas})
        for (QLabel* l : g->findChildren<QLabel*>()) l->setMinimumWidth(ancho);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(luz.grupo);
    derecha->addWidget(agua.grupo);
    derecha->addWidget(grpmesas);
    derecha->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(grdperiodos, 1);
    cuerpo->addLayout(derecha, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones);
    resize(760, 560);
}

// The stall id is the first argument, and without it the form refuses to open. A stall with no
// periods still opens, with no row chosen.
bool frm_registro_medida_servicios::init(const ui::Argumentos& args) {
    id_puesto_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_puesto_.isEmpty()) return false;
    cargar();
    if (!periodos_.vacio()) elegir_periodo(periodos_.valor(0, QStringLiteral("id_periodo")).texto());
    return true;
}

// The stall and its period rows; the services the stall takes decide which boxes may be used.
void frm_registro_medida_servicios::cargar() {
    const datos::Operaciones o;
    const auto p = o.registro_a_objeto(QStringLiteral("gen_puestos"), id_puesto_);
    puesto_ = p ? *p : zv::Registro();
    con_luz_ = toma_servicio(puesto_, Servicio::Luz);
    con_agua_ = toma_servicio(puesto_, Servicio::Agua);
    con_mesas_ = toma_servicio(puesto_, Servicio::Mesas);
    // Enables by service alone; mostrar then narrows this for the chosen period, where a receipt
    // locks the panel.
    luz.habilitar(con_luz_);
    agua.habilitar(con_agua_);
    spnmesas->setEnabled(con_mesas_);
    spndias->setEnabled(con_mesas_);
    const auto cur = o.reg_medidas_serv_x_puesto(id_puesto_);
    periodos_ = cur ? *cur : zv::Cursor();
    // The grid gets the period names while periodos_ keeps the full rows. Sorting or filtering one
    // of them alone would make mostrar and grabar work on the wrong period.
    grdperiodos->set_cursor(periodos_.tiene_columna(QStringLiteral("nomperiodo"))
                                ? periodos_.proyectar({QStringLiteral("nomperiodo")})
                                : zv::Cursor());
    grdperiodos->set_encabezados({QStringLiteral("Periodo")});
}

void frm_registro_medida_servicios::elegir_periodo(const QString& id_periodo) {
    const int fila = periodos_.localizar(QStringLiteral("id_periodo"), zv::Valor(id_periodo));
    if (fila < 0) return;
    // With the signal blocked, mostrar runs once, from the call below. That call also refreshes
    // the panels when the row was already current and no signal would come.
    const QSignalBlocker b(grdperiodos->selectionModel());
    grdperiodos->set_fila_actual(fila);
    mostrar(fila);
}

void frm_registro_medida_servicios::mostrar(int fila) {
    if (fila < 0 || fila >= periodos_.num_filas()) return;
    auto v = [&](const char* c) { return periodos_.valor(fila, QString::fromLatin1(c)); };
    auto llenar = [&](PanelLectura& p, bool tiene, const char* cb, const char* ant, const char* per, const char* fec,
                      const char* rec) {
        {
            // Loading a stored tick must not set off the toggled handler, which would disable the
            // previous reading's box. The block ends with this scope, so the user's own clicks
            // still reach the handler.
            const QSignalBlocker b(p.chkcambio);
            p.chkcambio->set_value(static_cast<int>(v(cb).entero()));
        }
        p.txtmedant->set_valor(v(ant).numero());
        p.txtmedper->set_valor(v(per).numero());
        p.fecha->mostrar_fecha(fecha_de(v(fec)));
        p.txtrecibo->setText(v(rec).texto().trimmed());
        // Any text in the receipt box locks the panel, even for a service the stall takes.
        p.habilitar(tiene && p.txtrecibo->text().isEmpty());
    };
    llenar(luz, con_luz_, "cbmed_elc", "medant_elc", "medper_elc", "fec_medida_elc", "recemitido_elc");
    // The column names are passed in full and cannot be built from the panel's suffix: medper_ag
    // and recemitido_agua stand beside medant_agu.
    llenar(agua, con_agua_, "cbmed_agu", "medant_agu", "medper_ag", "fec_medida_agu", "recemitido_agua");
    spnmesas->setValue(static_cast<int>(v("nummesas").entero()));
    spndias->setValue(static_cast<int>(v("numdias").entero()));
    txtrecibo_alq->setText(v("recemitido_alq").texto().trimmed());
    const bool mesas = con_mesas_ && txtrecibo_alq->text().isEmpty();
    spnmesas->setEnabled(mesas);
    spndias->setEnabled(mesas);
}

// Every check runs before the first write, so a refused save writes nothing; then electricity,
// water and the table rental are written in that order, each by its own call.
void frm_registro_medida_servicios::grabar() {
    const int fila = grdperiodos->fila_actual();
    if (fila < 0 || fila >= periodos_.num_filas()) return;
    // Copied out because cargar replaces periodos_ at the end, and elegir_periodo needs the id to
    // return to the same period.
    const QString periodo = periodos_.valor(fila, QStringLiteral("id_periodo")).texto();
    auto& msg = zv::mensajes();
    const Variante variante;  // rounded to six; an update starts from the stored record

    struct Pendiente {
        Servicio servicio;
        Lectura lectura;
    };
    std::vector<Pendiente> lecturas;
    // Checks one panel and, if it passes, queues its reading; on false it has shown a message and
    // moved the focus to the box concerned. Electricity refuses a reading of 0 while water accepts
    // it, so water passes an empty text for that message.
    auto revisar = [&](Servicio s, PanelLectura& p, const char* col_id, bool cero_refusado, const QString& sin_medida,
                       const QString& sin_fecha) -> bool {
        const Decimal medida = p.txtmedper->valor();
        // A negative reading is refused like 0: it would be neither saved nor reported.
        if (cero_refusado && medida <= Decimal()) {
            msg.aviso(sin_medida);
            p.txtmedper->setFocus();
            return false;
        }
        if (!p.fecha->value()) {
            msg.aviso(sin_fecha);
            p.fecha->TxtFecha->setFocus();
            return false;
        }
        if (!p.txtmedper->isEnabled()) return true;  // billed: shown, never written again
        const bool cambio = p.chkcambio->value() == 1;
        // After a meter change the comparison starts from 0: 35 passes although the old meter
        // stood at 980, and would be refused without the tick. Equal readings pass, as a
        // consumption of 0.
        const Decimal anterior = cambio ? Decimal() : p.txtmedant->valor();
        if (medida < anterior) {
            msg.aviso(QStringLiteral("La medida ingresada no puede ser menor a la anterior"));
            p.txtmedper->setFocus();
            return false;
        }
        Lectura l;
        l.id_registro = periodos_.valor(fila, QString::fromLatin1(col_id)).texto().trimmed();
        l.id_puesto = id_puesto_;
        l.id_periodo = periodo;
        l.cambio_medidor = cambio;
        l.anterior = anterior;
        l.medida = medida;
        l.fecha = *p.fecha->value();
        lecturas.push_back({s, l});
        return true;
    };
    if (con_luz_ && !revisar(Servicio::Luz, luz, "idreg_elc", true, QStringLiteral("Ingrese medida actual"),
                             QStringLiteral("Ingrese Fecha de Registro de Medida")))
        return;
    if (con_agua_ && !revisar(Servicio::Agua, agua, "idreg_agu", false, QString(), QStringLiteral("Ingrese fecha de medida")))
        return;
    // Stays empty when the stall takes no tables or the rental's boxes are locked by a receipt,
    // and the rental write is then skipped.
    std::optional<Alquiler> alquiler;
    if (con_mesas_) {
        if (spnmesas->value() == 0) {
            msg.aviso(QStringLiteral("Ingrese Numero de mesas alquiladas"));
            spnmesas->setFocus();
            return;
        }
        if (spndias->value() == 0) {
            msg.aviso(QStringLiteral("Ingrese Numero de días de alquiler"));
            spndias->setFocus();
            return;
        }
        if (spnmesas->isEnabled()) {
            Alquiler a;
            a.id_registro = periodos_.valor(fila, QStringLiteral("idreg_mesa")).texto().trimmed();
            a.id_puesto = id_puesto_;
            a.id_periodo = periodo;
            // Amount and start date are not filled in here, unlike in
            // frm_registro_alqmesas::registrar.
            a.mesas = spnmesas->value();
            a.dias = spndias->value();
            alquiler = a;
        }
    }

    // A failed write ends the save without the closing message or the reload. Nothing here undoes
    // the writes before it: if water fails, the electricity reading already stored stays.
    for (const Pendiente& p : lecturas)
        if (grabar_lectura(p.servicio, p.lectura, variante).resultado <= 0) return;
    if (alquiler && grabar_alquiler(*alquiler, variante).resultado <= 0) return;
    msg.aviso(QStringLiteral("Datos de Medición registrado | actualizado"));
    // Reloading brings the stored record ids into periodos_, where the next grabar reads them,
    // before the same period is shown again.
    cargar();
    elegir_periodo(periodo);
}

}  // namespace metering
