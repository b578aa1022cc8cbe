/*
 * Edits, for one stall and one period, the electricity and water readings and the table rental.
 * cargar keeps the full rows in periodos_ and gives the grid just the period names; the row chosen
 * there is an index into periodos_, from which mostrar fills the three groups and decides what can
 * be edited. actualizar checks the groups that apply, queues those not yet billed, writes them one
 * after another and reloads. Because both the display and the save read periodos_ by row number,
 * the grid and that cursor must keep the same order.
 */
#include "metering/frm_regmedidaserv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "members/generales.h"
#include "metering/lectura.h"
#include "metering/operaciones.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;

namespace {

// An identifier equal to this text is treated as no record: actualizar turns it into an empty
// id_registro before the write.
const QString kSinRegistro = QStringLiteral("XXXXXXXXXX");

// Builds one service's group; the suffix keeps the object names of the two groups apart. The
// widgets belong to the group and the group to the form, so the returned Panel does not own them.
frm_regmedidaserv::Panel crear_panel(QWidget* padre, const QString& titulo, const QString& sufijo) {
    frm_regmedidaserv::Panel p;
    p.grupo = new QGroupBox(titulo, padre);
    p.grupo->setObjectName(QStringLiteral("grp") + sufijo);
    p.fecha = new ui::cntfecha(p.grupo);
    p.fecha->setObjectName(QStringLiteral("fecmedida_") + sufijo);
    p.txtmedant = new ui::txtnumdec(0, p.grupo);
    p.txtmedant->setObjectName(QStringLiteral("txtmedant_") + sufijo);
    p.txtmedant->setReadOnly(true);
    p.txtmedant->setFocusPolicy(Qt::NoFocus);
    p.txtmedida = new ui::txtnumdec(0, p.grupo);
    p.txtmedida->setObjectName(QStringLiteral("txtmedida_") + sufijo);
    auto* g = new QGridLayout(p.grupo);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha Medida"), p.grupo), 0, 0);
    g->addWidget(p.fecha, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Medida Anteior"), p.grupo), 1, 0);
    g->addWidget(p.txtmedant, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Medida Actual"), p.grupo), 2, 0);
    g->addWidget(p.txtmedida, 2, 1);
    g->setColumnStretch(1, 1);
    return p;
}

// Accepts the flag as a number or as padded text, since both forms of 1 are treated as set.
bool es_uno(const zv::Valor& v) { return v.numero() == Decimal(1) || v.texto().trimmed() == QLatin1String("1"); }

}  // namespace

frm_regmedidaserv::frm_regmedidaserv(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    grdperiodos = new ui::grddatos(this);
    grdperiodos->setObjectName(QStringLiteral("grdperiodos"));
    luz = crear_panel(this, QStringLiteral("Consumo Eléctrico"), QStringLiteral("elc"));
    agua = crear_panel(this, QStringLiteral("Consumo Agua"), QStringLiteral("agu"));
    grpmesas = new QGroupBox(QStringLiteral("Alquiler Mesas"), this);
    grpmesas->setObjectName(QStringLiteral("grpmesas"));
    spndias = new ui::cont(grpmesas);
    spndias->setObjectName(QStringLiteral("spnnumdias"));
    spnmesas = new ui::cont(grpmesas);
    spnmesas->setObjectName(QStringLiteral("spnnummesas"));
    auto* gm = new QGridLayout(grpmesas);
    gm->addWidget(new ui::etiqueta(QStringLiteral("Días"), grpmesas), 0, 0);
    gm->addWidget(spndias, 0, 1);
    gm->addWidget(new ui::etiqueta(QStringLiteral("Mesas"), grpmesas), 1, 0);
    gm->addWidget(spnmesas, 1, 1);
    gm->setColumnStretch(1, 1);
    btnactualizar = new ui::btn(QStringLiteral("Actualizar Datos Periodo"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(btnactualizar, &QPushButton::clicked, this, &frm_regmedidaserv::actualizar);
    // An invalid index arrives when the grid loses its current row, as can happen while its cursor
    // is replaced; the groups then stay as they were until a row is chosen.
    connect(grdperiodos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) mostrar(i.row()); });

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
    botones->addWidget(btnactualizar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones);
    resize(640, 500);
}

bool frm_regmedidaserv::init(const ui::Argumentos& args) {
    id_puesto_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_puesto_.isEmpty()) return false;
    const datos::Generales g;
    const auto p = g.puesto_obtener_x_id(id_puesto_);
    const QString cod = p && !p->vacio() ? p->valor(0, QStringLiteral("codinterno")).texto().trimmed() : QString();
    setWindowTitle(QStringLiteral("SERVICIOS DEL: ") + cod);
    cargar();
    if (!periodos_.vacio()) elegir_periodo(periodos_.valor(0, QStringLiteral("id_periodo")).texto());
    return true;
}

void frm_regmedidaserv::cargar() {
    const datos::Operaciones o;
    const auto cur = o.medidas_x_puesto(id_puesto_);
    periodos_ = cur ? *cur : zv::Cursor();
    grdperiodos->set_cursor(periodos_.tiene_columna(QStringLiteral("nomperiodo"))
                                ? periodos_.proyectar({QStringLiteral("nomperiodo")})
                                : zv::Cursor());
    grdperiodos->set_encabezados({QStringLiteral("Periodo")});
}

void frm_regmedidaserv::elegir_periodo(const QString& id_periodo) {
    // Rows are looked up by identifier because positions may change after a reload; one no longer
    // in the list leaves the selection and the groups untouched.
    const int fila = periodos_.localizar(QStringLiteral("id_periodo"), zv::Valor(id_periodo));
    if (fila < 0) return;
    // mostrar is called directly, so the signal is held back; this way it also runs when the row
    // is already current and no signal would come.
    const QSignalBlocker b(grdperiodos->selectionModel());
    grdperiodos->set_fila_actual(fila);
    mostrar(fila);
}

void frm_regmedidaserv::mostrar(int fila) {
    if (fila < 0 || fila >= periodos_.num_filas()) return;
    auto v = [&](const char* c) { return periodos_.valor(fila, QString::fromLatin1(c)); };
    // Clears and disables the group before looking at the service flag, so a stall without that
    // service does not keep figures from the row shown before.
    auto llenar = [&](Panel& p, const char* fun, const char* fec, const char* ant, const char* act, const char* emi) {
        p.grupo->setEnabled(false);
        p.fecha->mostrar_fecha(QDate());
        p.txtmedant->set_valor(Decimal());
        p.txtmedida->set_valor(Decimal());
        if (!es_uno(v(fun))) return;
        p.grupo->setEnabled(true);
        p.fecha->mostrar_fecha(v(fec).es_fecha() ? v(fec).fecha() : QDate());
        p.txtmedant->set_valor(v(ant).numero().entero());
        p.txtmedida->set_valor(v(act).numero().entero());
        // A billed reading stays visible but its fields are disabled, while the group itself stays
        // enabled so actualizar still checks it. Both fields are set on each row that has the
        // service, since a disabled state left by a billed period would otherwise carry over to an
        // unbilled one.
        const bool facturado = es_uno(v(emi));
        p.fecha->setEnabled(!facturado);
        p.txtmedida->setEnabled(!facturado);
    };
    llenar(luz, "funmedluz", "cl_fecmedida", "ce_medant", "ce_actual", "rme_emitido");
    llenar(agua, "funmedagua", "ca_fecmedida", "ca_medant", "ca_actual", "rma_emitido");
    grpmesas->setEnabled(false);
    spndias->setValue(0);
    spnmesas->setValue(0);
    if (es_uno(v("alqmesa"))) {
        grpmesas->setEnabled(true);
        spndias->setValue(static_cast<int>(v("numdias").entero()));
        spnmesas->setValue(static_cast<int>(v("nummesas").entero()));
        const bool facturado = es_uno(v("ram_emitido"));
        spndias->setEnabled(!facturado);
        spnmesas->setEnabled(!facturado);
    }
}

// Every check runs before the first write; then each enabled, unbilled service is written.
void frm_regmedidaserv::actualizar() {
    const int fila = grdperiodos->fila_actual();
    if (fila < 0 || fila >= periodos_.num_filas()) return;
    auto v = [&](const char* c) { return periodos_.valor(fila, QString::fromLatin1(c)); };
    // Held as its own text because cargar replaces periodos_ at the end and the same period must
    // be chosen again afterwards.
    const QString periodo = v("id_periodo").texto();
    auto& msg = zv::mensajes();
    auto& avisos = *zv::ctx().avisos;
    Variante variante;
    variante.redondea = false;
    variante.carga_guardado = false;

    struct Pendiente {
        Servicio servicio;
        QString nota;
        Lectura lectura;
    };
    std::vector<Pendiente> lecturas;
    // Returns false to abandon the whole save, true to go on; true does not mean something was
    // queued, as a disabled group and a billed reading also give it.
    auto revisar = [&](Servicio s, Panel& p, const QString& nombre, const QString& nota, const char* col_id,
                       const char* col_ant, const char* col_emi) -> bool {
        if (!p.grupo->isEnabled()) return true;
        avisos.aviso_pasajero(nota, 3);
        if (!p.fecha->value()) {
            msg.aviso(nombre + QStringLiteral(": Debe de Ingresar Fecha de toma de medida"));
            return false;
        }
        // The previous reading as the list gives it, not its whole-number display.
        const Decimal anterior = v(col_ant).numero();
        // The entry is a whole number, while the previous reading may have decimals: with 120.6
        // before, 120 is refused and 121 accepted. Equal values pass, giving zero consumption.
        const Decimal medida = p.txtmedida->valor();
        // Below the previous reading would bill a negative consumption, for water as for electricity.
        if (anterior > medida) {
            msg.aviso(nombre + QStringLiteral(": Error de Medida actual"));
            return false;
        }
        // Billed readings leave here after the checks, so they are not queued for writing, though
        // one that fails a check still stops the save.
        if (es_uno(v(col_emi))) return true;
        const QString id = v(col_id).texto().trimmed();
        Lectura l;
        l.id_registro = id == kSinRegistro ? QString() : id;
        l.id_puesto = id_puesto_;
        l.id_periodo = periodo;
        l.anterior = anterior;
        l.medida = medida;
        l.fecha = *p.fecha->value();
        lecturas.push_back({s, nota, l});
        return true;
    };
    if (!revisar(Servicio::Luz, luz, QStringLiteral("Consumo Eléctrico"),
                 QStringLiteral("Procesando información del Consumo Eléctrico"), "ce_idreg", "ce_medant", "rme_emitido"))
        return;
    if (!revisar(Servicio::Agua, agua, QStringLiteral("Consumo Agua"),
                 QStringLiteral("Procesando información del Consumo Agua"), "ca_idreg", "ca_medant", "rma_emitido"))
        return;
    // Stays empty when the rental does not apply or is already billed, and the write below is then
    // skipped.
    std::optional<Alquiler> alquiler;
    if (grpmesas->isEnabled()) {
        avisos.aviso_pasajero(QStringLiteral("Procesando información del Alquiler de Mesas"), 3);
        if (spndias->value() == 0) {
            msg.aviso(QStringLiteral("Debe de Ingreser el numero de días"));
            return;
        }
        if (spnmesas->value() == 0) {
            msg.aviso(QStringLiteral("Debe de Ingresar el Numero de mesas"));
            return;
        }
        if (!es_uno(v("ram_emitido"))) {
            const QString id = v("am_idreg").texto().trimmed();
            Alquiler a;
            a.id_registro = id == kSinRegistro ? QString() : id;
            a.id_puesto = id_puesto_;
            a.id_periodo = periodo;
            a.mesas = spnmesas->value();
            a.dias = spndias->value();
            alquiler = a;
        }
    }

    // Electricity goes before water and the rental last. The first result of zero or less ends the
    // method: later items are not tried, and the list is not reloaded, so the typed values stay on
    // screen.
    for (const Pendiente& p : lecturas) {
        avisos.aviso_pasajero(p.nota, 3);
        if (grabar_lectura(p.servicio, p.lectura, variante).resultado <= 0) return;
    }
    if (alquiler) {
        avisos.aviso_pasajero(QStringLiteral("Procesando información del Alquiler de Mesas"), 3);
        Variante renta = variante;
        renta.redondea = true;  // the rental amount is rounded to six places here too
        if (grabar_alquiler(*alquiler, renta).resultado <= 0) return;
    }
    // Reads the rows again after the writes so the groups show what is stored, then returns to the
    // period that was being edited.
    cargar();
    elegir_periodo(periodo);
}

}  // namespace metering
