/*
 * Builds the windows that launch accounting entry reports and those that show entries and
 * documents on screen. The three report windows share frm_rango_asientos, which supplies the
 * period range, the checks on it and the button. Each derived window connects that button to its
 * own generar, which validates first and then hands the period ids to ui::ejecutar_programa by
 * position. The viewing windows instead read cursors from Contabilidad and show them in grids: one
 * loads in its constructor, while two load in init, whose false result means that nothing usable
 * was loaded.
 */
#include "accounting/frm_reportes_asientos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;
using zv::Decimal;

namespace {

// Encodes the month as year * 100 + month, so March 2025 gives 202503. Numeric order is then also
// date order, across year ends too: 202412 is below 202501. Period ids must use the same form for
// the comparison in periodo_no_futuro to hold.
long long periodo_actual() {
    const QDate hoy = zv::ahora_estacion().date();
    return hoy.year() * 100LL + hoy.month();
}

ui::txt* caja_lectura(const QString& nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    return t;
}

// Formats for display only: the rounding to two decimals happens here, so callers can keep the
// full value for later arithmetic.
QString monto(const Decimal& d) { return d.redondear(2).texto_miles(2); }

}  // namespace

// ---------------------------------------------------------------- the period range

frm_rango_asientos::frm_rango_asientos(const QString& titulo, QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(titulo);
    auto* v = new QVBoxLayout(this);
    auto* periodo = new QGroupBox(QStringLiteral("Periodo"), this);
    auto* g = new QGridLayout(periodo);
    cntdesde = new members::cntctbperiodo(periodo);
    cntdesde->setObjectName(QStringLiteral("cntdesde"));
    cnthasta = new members::cntctbperiodo(periodo);
    cnthasta->setObjectName(QStringLiteral("cnthasta"));
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde"), periodo), 0, 0);
    g->addWidget(cntdesde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), periodo), 1, 0);
    g->addWidget(cnthasta, 1, 1);
    v->addWidget(periodo);
    // An empty slot between the period box and the button. Derived constructors can fill it
    // because this base constructor has already run by then.
    cuerpo_ = new QVBoxLayout;
    v->addLayout(cuerpo_);
    // Left unconnected here: each derived constructor ties it to its own generar, so a new report
    // window has to do the same or the button does nothing.
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngenerar);
    v->addStretch();
    v->addLayout(pie);
}

// Calls actualizar on both period controls before reading their ids, so it has to run ahead of any
// other check on those ids. Equal periods pass, which allows a report on a single month.
bool frm_rango_asientos::periodo_ordenado() const {
    cntdesde->actualizar();
    cnthasta->actualizar();
    if (cntdesde->id_periodo.toLongLong() > cnthasta->id_periodo.toLongLong()) {
        zv::mensajes().aviso(QStringLiteral("Error de Seleccione del Periodo a mostrar"));
        return false;
    }
    return true;
}

// Tests the upper end only, since periodo_ordenado has already shown that the lower end is not
// above it. It reads id_periodo without refreshing the control, so it relies on that earlier call.
// The current month itself is accepted.
bool frm_rango_asientos::periodo_no_futuro() const {
    if (cnthasta->id_periodo.toLongLong() > periodo_actual()) {
        zv::mensajes().aviso(QStringLiteral("No puede Reportar a futuro"));
        return false;
    }
    return true;
}

// The order matters: the left side refreshes the controls that the right side reads.
// Short-circuiting also means the user gets at most one warning per attempt.
bool frm_rango_asientos::periodo_valido() const { return periodo_ordenado() && periodo_no_futuro(); }

// ---------------------------------------------------------------- frm_asientos_periodo

frm_asientos_periodo::frm_asientos_periodo(QWidget* padre)
    : frm_rango_asientos(QStringLiteral("Asientos Contables por Periodo"), padre) {
    auto* plan = new QGroupBox(QStringLiteral("Plan Contable"), this);
    auto* g = new QGridLayout(plan);
    cmbcta_desde = new ui::cmb(plan);
    cmbcta_desde->setObjectName(QStringLiteral("cmbcta_desde"));
    cmbcta_hasta = new ui::cmb(plan);
    cmbcta_hasta->setObjectName(QStringLiteral("cmbcta_hasta"));
    chktodo = new ui::chk(QStringLiteral("Todo el Plan Contable"), plan);
    chktodo->setObjectName(QStringLiteral("chktodo"));
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde"), plan), 0, 0);
    g->addWidget(cmbcta_desde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), plan), 1, 0);
    g->addWidget(cmbcta_hasta, 1, 1);
    g->addWidget(chktodo, 2, 1);
    g->setColumnStretch(1, 1);
    cuerpo_->addWidget(plan);
    // The title accounts, code " - " description, bound to the code.
    if (const auto cuentas = Contabilidad().plcuentas_listado()) {
        // Sorting changes the cursor in place and the query result is const, so a copy is sorted.
        zv::Cursor c = *cuentas;
        c.ordenar({{QStringLiteral("id_cuenta")}});
        for (int i = 0; i < c.num_filas(); ++i) {
            // Rows of any other type are skipped, so only title accounts can serve as range
            // limits.
            if (c.valor(i, QStringLiteral("tipo")).texto().trimmed() != QLatin1String("T")) continue;
            const QString codigo = c.valor(i, QStringLiteral("id_cuenta")).texto().trimmed();
            const QString texto = codigo + QStringLiteral(" - ") + c.valor(i, QStringLiteral("descripcion")).texto().trimmed();
            cmbcta_desde->agregar(texto, codigo);
            cmbcta_hasta->agregar(texto, codigo);
        }
    }
    // Starts with no account selected, so the user has to pick both limits or tick the whole plan
    // before generar will go on.
    cmbcta_desde->setCurrentIndex(-1);
    cmbcta_hasta->setCurrentIndex(-1);
    connect(chktodo, &QCheckBox::toggled, this, &frm_asientos_periodo::todo_el_plan);
    connect(btngenerar, &QPushButton::clicked, this, &frm_asientos_periodo::generar);
    resize(520, 320);
}

// Clears both limits on every toggle, in either direction. Unticking the box therefore enables the
// lists again but does not bring back the accounts chosen before.
void frm_asientos_periodo::todo_el_plan() {
    cmbcta_desde->setCurrentIndex(-1);
    cmbcta_hasta->setCurrentIndex(-1);
    cmbcta_desde->setEnabled(!chktodo->isChecked());
    cmbcta_hasta->setEnabled(!chktodo->isChecked());
}

// Checks run in the order of start account, periods, end account, account order, and stop at the
// first failure with a single message. The account checks are skipped when the whole plan is
// ticked, because both lists are then blank.
void frm_asientos_periodo::generar() {
    auto& msg = zv::mensajes();
    const bool todo = chktodo->isChecked();
    if (!todo && cmbcta_desde->value().isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Inicio de Filtro de Cuenta"));
        return;
    }
    if (!periodo_valido()) return;
    if (!todo && cmbcta_hasta->value().isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Fin de Filtro de Cuenta"));
        return;
    }
    // Codes are compared as numbers, not as text, so 9 counts as lower than 10. Equal codes pass
    // and select a single account.
    if (!todo && cmbcta_desde->value().toLongLong() > cmbcta_hasta->value().toLongLong()) {
        msg.aviso(QStringLiteral("Error del filtro de Cuentas"));
        return;
    }
    // The third argument tells the report whether to filter by account. Accounts 10 to 40 send 1,
    // 10, 40; the whole plan sends 0 with "0" for both limits, so the five positions are filled in
    // either case.
    ui::ejecutar_programa(QStringLiteral("asientos_x_periodo"),
                          {cntdesde->id_periodo, cnthasta->id_periodo, zv::Valor(todo ? 0 : 1),
                           todo ? QStringLiteral("0") : cmbcta_desde->value(),
                           todo ? QStringLiteral("0") : cmbcta_hasta->value()});
}

// ---------------------------------------------------------------- the other two reports

frm_asientos_detallado_x_periodo::frm_asientos_detallado_x_periodo(QWidget* padre)
    : frm_rango_asientos(QStringLiteral("Asientos Contables Detallado por Periodo"), padre) {
    connect(btngenerar, &QPushButton::clicked, this, &frm_asientos_detallado_x_periodo::generar);
    resize(480, 200);
}

// Has no filter beyond the period range, so the shared check is enough and the two ids are the
// only arguments, lower one first.
void frm_asientos_detallado_x_periodo::generar() {
    if (!periodo_valido()) return;
    ui::ejecutar_programa(QStringLiteral("asientos_detallado_por_periodo"), {cntdesde->id_periodo, cnthasta->id_periodo});
}

frm_asientos_detalle_x_documento_periodo::frm_asientos_detalle_x_documento_periodo(QWidget* padre)
    : frm_rango_asientos(QStringLiteral("Asientos Contables Detallado Documento en Periodo"), padre) {
    connect(btngenerar, &QPushButton::clicked, this, &frm_asientos_detalle_x_documento_periodo::generar);
    resize(480, 200);
}

// Takes the same two arguments as the detailed report by period; the program name is what selects
// a different report.
void frm_asientos_detalle_x_documento_periodo::generar() {
    if (!periodo_valido()) return;
    ui::ejecutar_programa(QStringLiteral("asientos_documentos_periodo"), {cntdesde->id_periodo, cnthasta->id_periodo});
}

// ---------------------------------------------------------------- frm_asiento_documento

frm_asiento_documento::frm_asiento_documento(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Asiento de Documento"));
    auto* v = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    txtid_documento = caja_lectura(QStringLiteral("txtid_documento"), this);
    txtdocumento = caja_lectura(QStringLiteral("txtdocumento"), this);
    txtcontabilizado = caja_lectura(QStringLiteral("txtcontabilizado"), this);
    txtoperacion = caja_lectura(QStringLiteral("txtoperacion"), this);
    txtfec_documento = caja_lectura(QStringLiteral("txtfec_documento"), this);
    txtfec_actualizacion = caja_lectura(QStringLiteral("txtfec_actualizacion"), this);
    // Pairs each caption with its box, so the boxes must exist before this table is built. The
    // order here is the order on screen, left to right and then down.
    const std::pair<const char*, ui::txt*> campos[] = {
        {"Id. Documento", txtid_documento},       {"Documento", txtdocumento},
        {"Contabilizado por", txtcontabilizado}, {"Operación", txtoperacion},
        {"Fec. Documento", txtfec_documento},     {"Fec. Actualización", txtfec_actualizacion}};
    // Places two caption and box pairs per row. Entry 3, for instance, goes to row 3 / 2 = 1, with
    // its caption in column 2 and its box in column 3. The limit of 6 must follow the size of the
    // table.
    for (int i = 0; i < 6; ++i) {
        cab->addWidget(new ui::etiqueta(QString::fromUtf8(campos[i].first), this), i / 2, (i % 2) * 2);
        cab->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
    }
    v->addLayout(cab);
    grdasiento = new ui::grddatos(this);
    grdasiento->setObjectName(QStringLiteral("grdasiento"));
    v->addWidget(grdasiento, 1);
    auto* pie = new QGridLayout;
    txtdebe = caja_lectura(QStringLiteral("txtdebe"), this);
    txthaber = caja_lectura(QStringLiteral("txthaber"), this);
    cmbtcambio = new ui::cmb(this);
    cmbtcambio->setObjectName(QStringLiteral("cmbtcambio"));
    cmbtcambio->agregar(QStringLiteral("COMPRA"), QStringLiteral("C"));
    cmbtcambio->agregar(QStringLiteral("VENTA"), QStringLiteral("V"));
    cmbtcambio->setCurrentIndex(-1);
    txtdebe_me = caja_lectura(QStringLiteral("txtdebe_me"), this);
    txthaber_me = caja_lectura(QStringLiteral("txthaber_me"), this);
    for (ui::txt* t : {txtdebe, txthaber, txtdebe_me, txthaber_me}) t->setAlignment(Qt::AlignRight);
    pie->addWidget(new ui::etiqueta(QStringLiteral("Debe"), this), 0, 1);
    pie->addWidget(new ui::etiqueta(QStringLiteral("Haber"), this), 0, 2);
    pie->addWidget(txtdebe, 1, 1);
    pie->addWidget(txthaber, 1, 2);
    auto* tc = new QGroupBox(QStringLiteral("TC"), this);
    auto* h = new QHBoxLayout(tc);
    h->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Cambio"), tc));
    h->addWidget(cmbtcambio);
    pie->addWidget(tc, 2, 0);
    pie->addWidget(txtdebe_me, 2, 1);
    pie->addWidget(txthaber_me, 2, 2);
    pie->setColumnStretch(0, 1);
    v->addLayout(pie);
    connect(cmbtcambio, &ui::cmb::click, this, &frm_asiento_documento::convertir);
    resize(760, 480);
}

// Loads one document's entry and returns false when the id is missing, null or blank, when the
// query fails, or when there are no lines. Only the last case warns the user here.
bool frm_asiento_documento::init(const ui::Argumentos& args) {
    const QString id = args.empty() || args[0].es_nulo() ? QString() : args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const Contabilidad ctb;
    const auto lineas = ctb.asiento_documento(id);
    if (!lineas) return false;
    if (lineas->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El documento no ha sido contabilizado"));
        return false;
    }
    // The heading boxes are filled from row 0 alone, which is safe to read because the empty case
    // has already returned.
    const zv::Cursor& l = *lineas;
    txtid_documento->setText(l.valor(0, QStringLiteral("id_documento")).texto().trimmed());
    txtdocumento->setText(l.valor(0, QStringLiteral("comprobante")).texto().trimmed() + QStringLiteral(" - ") +
                          l.valor(0, QStringLiteral("sernum")).texto().trimmed());
    txtcontabilizado->setText(l.valor(0, QStringLiteral("user_contabiliza")).texto().trimmed());
    txtoperacion->setText(l.valor(0, QStringLiteral("operacion")).texto().trimmed());
    const QDate emision = l.valor(0, QStringLiteral("fecemision")).fecha();
    txtfec_documento->setText(l.valor(0, QStringLiteral("fecemision")).mostrar());
    txtfec_actualizacion->setText(l.valor(0, QStringLiteral("fec_registro")).mostrar());
    // Grouping by account gives the grid its four columns: code, description, debe and haber. The
    // headings, the widths and the decimal settings for columns 2 and 3 below depend on that
    // order.
    zv::Cursor cuentas = l.agrupar({QStringLiteral("id_cuenta"), QStringLiteral("desc_cuenta")},
                                   {QStringLiteral("debe"), QStringLiteral("haber")});
    // Totals come from the ungrouped lines and are kept unrounded in members, because convertir
    // divides them again each time the rate type changes.
    debe_ = l.sumar(QStringLiteral("debe"));
    haber_ = l.sumar(QStringLiteral("haber"));
    grdasiento->set_cursor(cuentas);
    grdasiento->set_encabezados({QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Debe"),
                                 QStringLiteral("Haber")});
    grdasiento->modelo().set_decimales(2, 2);
    grdasiento->modelo().set_decimales(3, 2);
    grdasiento->set_anchos({110, 360, 110, 110});
    txtdebe->setText(monto(debe_));
    txthaber->setText(monto(haber_));
    // Shows zero in the converted totals first. These values stay when the date has no usable
    // rate, since convertir is then not called.
    txtdebe_me->setText(monto(Decimal()));
    txthaber_me->setText(monto(Decimal()));
    // The rate record is looked up by the document's issue date written as yyyyMMdd, so 7 March
    // 2025 becomes 20250307. The current date plays no part.
    const auto tc = ctb.registro_a_objeto(QStringLiteral("ctb_tcambio"), emision.toString(QStringLiteral("yyyyMMdd")));
    compra_ = tc && tc->valido() ? tc->get(QStringLiteral("compra")).numero() : Decimal();
    venta_ = tc && tc->valido() ? tc->get(QStringLiteral("venta")).numero() : Decimal();
    // A rate of zero would divide by zero: it counts as no rate.
    if (compra_.es_cero() || venta_.es_cero()) {
        // Both rates are required: a buying rate of 3.70 with a selling rate of zero still
        // disables the list, so the user cannot switch to a missing rate.
        cmbtcambio->limpiar();
        cmbtcambio->setEnabled(false);
    } else {
        cmbtcambio->set_value(QStringLiteral("C"));
        // Called directly so that the converted totals are filled at once, without waiting for the
        // user to pick a rate type.
        convertir();
    }
    return true;
}

// Divides the stored totals by the chosen rate. A debe of 370.00 at a buying rate of 3.70 shows
// 100.00, and at a selling rate of 3.75 shows 98.67. It starts from debe_ and haber_, not from the
// displayed text, so switching back and forth adds no rounding error. With no type chosen or a
// zero rate, the boxes are left as they are.
void frm_asiento_documento::convertir() {
    const QString tipo = cmbtcambio->value();
    if (tipo.isEmpty() || compra_.es_cero() || venta_.es_cero()) return;
    const Decimal tasa = tipo == QLatin1String("V") ? venta_ : compra_;
    txtdebe_me->setText(monto(debe_ / tasa));
    txthaber_me->setText(monto(haber_ / tasa));
}

// ---------------------------------------------------------------- frn_control_contabilizacion

frn_control_contabilizacion::frn_control_contabilizacion(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Control de Procesos Cobtabilización"));
    auto* v = new QVBoxLayout(this);
    grdcontrol = new ui::grddatos(this);
    grdcontrol->setObjectName(QStringLiteral("grdcontrol"));
    v->addWidget(grdcontrol);
    // The query runs once, while the window is being built. If it fails, the grid gets no cursor
    // but still receives its headings. The projected columns must stay in the same order as those
    // headings.
    if (const auto c = Contabilidad().control_contabilizacion()) {
        grdcontrol->set_cursor(c->proyectar({QStringLiteral("desc_tipo_asiento"), QStringLiteral("nom_periodo"),
                                             QStringLiteral("fec_registro"), QStringLiteral("user_procesa")}));
    }
    grdcontrol->set_encabezados({QStringLiteral("Tipo de Contabilización"), QStringLiteral("Nombre de Periodo"),
                                 QStringLiteral("Fecha Registro"), QStringLiteral("Procesado por")});
    grdcontrol->set_anchos({260, 160, 110, 240});
    resize(820, 420);
}

// ---------------------------------------------------------------- frm_ver_documentos

frm_ver_documentos::frm_ver_documentos(QWidget* padre) : ui::form_base(padre) {
    // Modal, unlike the other windows here, so it blocks its parent until closed.
    setModal(true);
    setWindowTitle(QStringLiteral("Ver Documentos"));
    auto* v = new QVBoxLayout(this);
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    v->addWidget(grddocumentos);
    resize(640, 360);
}

// Takes the concept and then the period. A missing or null argument becomes an empty string and
// the query still runs; only a failed query returns false. An empty result is not treated
// specially, so the window can open with no rows.
bool frm_ver_documentos::init(const ui::Argumentos& args) {
    const QString concepto = args.size() > 0 && !args[0].es_nulo() ? args[0].texto().trimmed() : QString();
    const QString periodo = args.size() > 1 && !args[1].es_nulo() ? args[1].texto().trimmed() : QString();
    const auto c = Contabilidad().ver_doc_nocontab_x_concepto(concepto, periodo);
    if (!c) return false;
    zv::Cursor docs = *c;
    // Keeps the first four columns by position, or fewer if the query returns fewer, so std::min
    // prevents reading past the end. Their names are then collected because proyectar selects by
    // name. The fixed headings below assume the query puts series, number, business name and issue
    // date first.
    std::vector<zv::Columna> primeras(docs.columnas().begin(), docs.columnas().begin() + std::min(4, docs.num_columnas()));
    QStringList nombres;
    for (const auto& col : primeras) nombres << col.nombre;
    grddocumentos->set_cursor(docs.proyectar(nombres));
    grddocumentos->set_encabezados({QStringLiteral("Serie"), QStringLiteral("Correlativo"), QStringLiteral("Razóns Social"),
                                    QStringLiteral("Fec. Emision")});
    grddocumentos->set_anchos({70, 100, 300, 100});
    return true;
}

}  // namespace accounting
