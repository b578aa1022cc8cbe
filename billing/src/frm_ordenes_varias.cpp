/*
 * Creates orders outside the monthly run: one set of lines charged to many people at once, and one
 * order covering several chosen periods of a stall. frm_addingreso enters a single line and hands
 * it back through a record owned by whoever opened it; frm_genorden_masiva opens it for each line,
 * collects the lines in its detail grid and sends the ticked people in blocks.
 * frm_ocobro_adelantado first checks that neither supply of the stall needs a meter reading, then
 * sends the chosen periods and concepts in one call. The two selection grids keep their ticks in a
 * `sel` column, which the generating methods read back.
 */
#include "billing/frm_ordenes_varias.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrcobro.h"
#include "billing/objeto_dialogo.h"
#include "billing/ocobros.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

// The user record may be null; the result is then an empty string, which the callers put into the
// note or the user id as it is.
QString usuario(const char* campo) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QLatin1String(campo)).texto().trimmed() : QString();
}

QString nombre_usuario() { return usuario("nombres") + u' ' + usuario("apellidos"); }

void aviso_pasajero(const QString& t, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t, segundos);
}

QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

// Flips `sel` of one row: 1 becomes 0 and another value becomes 1. Rows outside the cursor are
// ignored, so a grid's click handler can pass its index straight on.
void alternar(ui::grddatos* g, int fila) {
    if (fila < 0 || fila >= g->cursor().num_filas()) return;
    g->modelo().modificar([fila](zv::Cursor& c) {
        c.set_valor(fila, QStringLiteral("sel"), zv::Valor(c.valor(fila, QStringLiteral("sel")).entero() == 1 ? 0 : 1));
    });
}

}  // namespace

// ---------------------------------------------------------------- frm_addingreso

frm_addingreso::frm_addingreso(QWidget* padre) : ui::form_base(padre) {
    // The words the payment desk's own copy of this dialog shows.
    setWindowTitle(QStringLiteral("Agregar linea de Egreso"));
    txtid_concepto = new ui::txt(this);
    txtid_concepto->setObjectName(QStringLiteral("txtid_concepto"));
    // Matches buscar_concepto, which looks up codes of exactly four characters.
    txtid_concepto->setMaxLength(4);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    // The description is filled from the lookup and cannot be typed, so registrar can take an
    // empty one as a sign that no concept was accepted.
    txtdescripcion->setReadOnly(true);
    txtdescripcion->setFocusPolicy(Qt::NoFocus);
    txtmonto = new ui::txt(this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Accepts an optional minus, up to nine digits and up to two decimals. Unfinished entries such
    // as 12. or a lone minus also pass, and registrar deals with them.
    txtmonto->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?\\d{0,9}(\\.\\d{0,2})?$")), txtmonto));
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(txtid_concepto, &ui::txt::perdio_foco, this, &frm_addingreso::buscar_concepto);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_addingreso::buscar);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_addingreso::registrar);

    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtid_concepto);
    codigo->addWidget(btnbuscar);
    codigo->addStretch();
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Concepto"), codigo);
    f->addRow(QStringLiteral("Descripción del Concepto"), txtdescripcion);
    f->addRow(QStringLiteral("Monto"), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(480, 160);
}

// Builds the record that the caller and the dialog share. Proceso starts as N and becomes S in
// registrar, so a dialog closed in another way leaves N and the caller adds nothing.
zv::Registro frm_addingreso::nuevo_item() {
    zv::Registro r;
    r.set(QStringLiteral("Id_Concepto"), zv::Valor(QString()));
    r.set(QStringLiteral("DescripcioN"), zv::Valor(QString()));
    r.set(QStringLiteral("Monto"), zv::Valor(zv::Decimal()));
    r.set(QStringLiteral("Proceso"), zv::Valor("N"));
    return r;
}

bool frm_addingreso::init(const ui::Argumentos&) {
    // The dialog writes into the caller's record, which objeto_en_curso supplies; without one
    // there is nowhere to put the line, and init returns false.
    objeto_ = objeto_en_curso();
    return objeto_ != nullptr;
}

void frm_addingreso::buscar_concepto() {
    const QString codigo = txtid_concepto->text().trimmed();
    // The method runs when the code field loses focus, so an empty or unfinished code is passed
    // over without a message.
    if (codigo.size() != 4) return;
    const auto c = datos::Caja().concepto_obtener_x_id(codigo);
    if (!c) return;
    // Both refusals clear the code and the description, so a rejected concept cannot be
    // registered, and return the focus to the code.
    auto refusar = [this](const QString& t) {
        zv::mensajes().aviso(t);
        txtid_concepto->clear();
        txtdescripcion->clear();
        txtid_concepto->setFocus();
    };
    if (c->vacio()) return refusar(QStringLiteral("El codigo ingresado no esta registrado"));
    if (c->valor(0, QStringLiteral("ingreso")).entero() == 0) return refusar(QStringLiteral("No es un Concepto de Ingreso"));
    txtdescripcion->setText(texto(*c, 0, "desc_larga"));
    txtmonto->setFocus();
}

void frm_addingreso::buscar() {
    txtid_concepto->clear();
    txtdescripcion->clear();
    txtmonto->clear();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_seladdingreso"), {}, this);
    // A false or X result means that nothing was picked; the fields, emptied above, then stay
    // empty.
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtid_concepto->setText(r.texto().trimmed());
    // setText does not move the focus, so the lookup that a loss of focus would trigger is called
    // directly.
    buscar_concepto();
}

void frm_addingreso::registrar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione concepto"));
        txtid_concepto->setFocus();
        return;
    }
    QString t = txtmonto->text().trimmed();
    // The validator lets 12. through; the point is dropped so that the text reads as 12.
    if (t.endsWith(u'.')) t.chop(1);
    // Text that cannot be read as a number becomes zero and is refused below along with an empty
    // field and 0.00. A negative amount is not zero and is accepted, as the validator allows.
    const zv::Decimal monto = zv::Decimal::desde_texto(t).value_or(zv::Decimal()).redondear(2);
    if (monto.es_cero()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Monto de egreso"));
        txtmonto->setFocus();
        return;
    }
    objeto_->set(QStringLiteral("Id_Concepto"), zv::Valor(txtid_concepto->text().trimmed()));
    objeto_->set(QStringLiteral("DescripcioN"), zv::Valor(txtdescripcion->text().trimmed()));
    objeto_->set(QStringLiteral("Monto"), zv::Valor(monto));
    objeto_->set(QStringLiteral("Proceso"), zv::Valor("S"));
    cerrar();
}

// ---------------------------------------------------------------- frm_genorden_masiva

frm_genorden_masiva::frm_genorden_masiva(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Orden de Cobro Multiple"));
    setModal(false);
    optmostrar = new ui::opts(this, Qt::Horizontal);
    optmostrar->setObjectName(QStringLiteral("optmostrar"));
    optmostrar->agregar_opcion(QStringLiteral("Todos"));
    optmostrar->agregar_opcion(QStringLiteral("Solo Socios"));
    optmostrar->agregar_opcion(QStringLiteral("Solo Inquilinos"));
    chktodos = new ui::chk(QStringLiteral("Seleccionar Todos"), this);
    chktodos->setObjectName(QStringLiteral("chktodos"));
    grdpersonas = new ui::grddatos(this);
    grdpersonas->setObjectName(QStringLiteral("grdpersonas"));
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    txttotal = new ui::txtnumdec(2, this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setReadOnly(true);
    txttotal->setFocusPolicy(Qt::NoFocus);
    btnagregar = new ui::btn(QStringLiteral("&Agregar Concepto"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btngenerar = new ui::btn(QStringLiteral("&Generar Ordenes"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    // A value of 0 loads nothing; 1 to 3 go on to lista_personas as its filter.
    connect(optmostrar, &ui::opts::cambio, this, [this](int v) {
        if (v != 0) cargar(v);
    });
    // Qt emits clicked for the user's action and not for a setChecked in code, so a box changed by
    // code does not by itself rewrite the rows.
    connect(chktodos, &QCheckBox::clicked, this, [this](bool si) { seleccionar_todos(si); });
    connect(grdpersonas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnagregar, &QPushButton::clicked, this, &frm_genorden_masiva::agregar_concepto);
    connect(btngenerar, &QPushButton::clicked, this, &frm_genorden_masiva::generar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Mostrar:"), this));
    arriba->addWidget(optmostrar);
    arriba->addStretch();
    arriba->addWidget(chktodos);
    auto* total = new QHBoxLayout;
    total->addWidget(btnagregar);
    total->addStretch();
    total->addWidget(new ui::etiqueta(QStringLiteral("Total "), this));
    total->addWidget(txttotal);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdpersonas, 3);
    v->addWidget(grddetalle, 1);
    v->addLayout(total);
    v->addWidget(btngenerar, 0, Qt::AlignRight);
    resize(720, 600);
}

bool frm_genorden_masiva::init(const ui::Argumentos&) {
    // The empty person list still gives the grid its three columns, which the headings and the
    // check column need; people are loaded when an option is chosen.
    grdpersonas->set_cursor(lista_personas(zv::Cursor(), 1));
    grdpersonas->set_encabezados({QString(), QStringLiteral("Id. Persona"), QStringLiteral("Apellidos y Nombres")});
    grdpersonas->modelo().set_columna_check(0);
    grdpersonas->set_anchos({30, 100});
    mostrar_detalle();
    return true;
}

// Builds the grid's list from the person query. Filter 2 keeps rows with socio 1, filter 3 those
// with inquilino 1, and another value keeps them all. New rows start unticked, and the list is
// sorted by the joined name: both surnames, a comma, then the given names.
zv::Cursor frm_genorden_masiva::lista_personas(const zv::Cursor& personas, int filtro) {
    zv::Cursor c(QStringLiteral("qLista"), {{QStringLiteral("sel"), zv::TipoColumna::Numero},
                                            {QStringLiteral("id_persona")},
                                            {QStringLiteral("apenom")}});
    for (int f = 0; f < personas.num_filas(); ++f) {
        if (filtro == 2 && personas.valor(f, QStringLiteral("socio")).entero() != 1) continue;
        if (filtro == 3 && personas.valor(f, QStringLiteral("inquilino")).entero() != 1) continue;
        c.agregar_fila({zv::Valor(0), texto(personas, f, "id_persona"),
                        texto(personas, f, "apepat") + u' ' + texto(personas, f, "apemat") + QStringLiteral(", ") +
                            texto(personas, f, "nombres")});
    }
    c.ordenar({{QStringLiteral("apenom")}});
    return c;
}

void frm_genorden_masiva::cargar(int filtro) {
    const auto p = datos::Generales().persona_listado();
    // A failed query gives an empty list, not the previous filter's people. The new rows are all
    // unticked, so the select-all box is cleared with them.
    grdpersonas->set_cursor(lista_personas(p ? *p : zv::Cursor(), filtro));
    chktodos->set_value(0);
}

void frm_genorden_masiva::marcar(int fila) {
    alternar(grdpersonas, fila);
    // Unticking one row means that not everyone is selected, so the box is cleared. Ticking the
    // last missing row does not set it.
    if (fila >= 0 && fila < grdpersonas->cursor().num_filas() &&
        grdpersonas->cursor().valor(fila, QStringLiteral("sel")).entero() == 0)
        chktodos->set_value(0);
}

void frm_genorden_masiva::seleccionar_todos(bool si) {
    chktodos->set_value(si ? 1 : 0);
    grdpersonas->modelo().modificar([si](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, QStringLiteral("sel"), zv::Valor(si ? 1 : 0));
    });
    if (grdpersonas->cursor().num_filas() > 0) grdpersonas->set_fila_actual(0);
}

void frm_genorden_masiva::mostrar_detalle() {
    // The detail cursor is built on the first call, when the grid has no columns yet. Later calls
    // keep its rows and just add up the total again.
    if (grddetalle->cursor().num_columnas() == 0) {
        grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle"), {{QStringLiteral("descripcion"), zv::TipoColumna::Texto, 120},
                                                                       {QStringLiteral("valor"), zv::TipoColumna::Numero, 10, 2},
                                                                       {QStringLiteral("id_concepto"), zv::TipoColumna::Texto, 5}}));
        grddetalle->set_encabezados({QStringLiteral("Descripción"), QStringLiteral("Monto")});
        grddetalle->hideColumn(2);
        grddetalle->modelo().set_decimales(1, 2);
        // The description takes the spare width; the amount keeps its own.
        grddetalle->horizontalHeader()->setStretchLastSection(false);
        grddetalle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grddetalle->setColumnWidth(1, 110);
    }
    // The total is summed from the lines each time instead of being carried along, so it follows
    // the grid: 15.50 and 4.50 give 20.00.
    txttotal->set_valor(grddetalle->cursor().sumar(QStringLiteral("valor")));
}

void frm_genorden_masiva::agregar_concepto() {
    zv::Registro item = frm_addingreso::nuevo_item();
    // The dialog works on item itself, so item has to live until this call returns; its fields are
    // read right after it.
    abrir_con_objeto(QStringLiteral("frm_addingreso"), item, this);
    if (item.get(QStringLiteral("Proceso")).texto() != QLatin1String("S")) return;
    // The values follow the column order set in mostrar_detalle: description, amount, concept id.
    // A concept entered twice gives two lines.
    grddetalle->modelo().modificar([&item](zv::Cursor& c) {
        c.agregar_fila({item.get(QStringLiteral("DescripcioN")), item.get(QStringLiteral("Monto")),
                        item.get(QStringLiteral("Id_Concepto"))});
    });
    mostrar_detalle();
}

void frm_genorden_masiva::generar() {
    const zv::Cursor& det = grddetalle->cursor();
    // An order without lines would be an empty 0.00 receivable: refused before anything is drawn.
    if (det.vacio()) {
        zv::mensajes().aviso(QStringLiteral("Debe de agregar al menos un concepto a la orden de cobro"));
        btnagregar->setFocus();
        return;
    }
    // The lines are read once, as the same set is charged to each selected person.
    std::vector<datos::OCobros::LineaOrden> lineas;
    for (int f = 0; f < det.num_filas(); ++f)
        lineas.push_back({texto(det, f, "id_concepto"), det.valor(f, QStringLiteral("valor")).numero()});
    const zv::Cursor& lista = grdpersonas->cursor();
    std::vector<int> filas;
    for (int f = 0; f < lista.num_filas(); ++f)
        if (lista.valor(f, QStringLiteral("sel")).entero() == 1) filas.push_back(f);
    const QDate hoy = zv::ahora_estacion().date();
    const QString glosa = QStringLiteral("Orden de Cobro generada el: ") + hoy.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" por: ") + nombre_usuario();
    const datos::OCobros oc;
    // Advances one block per turn. With 120 people, and if the block size were 50, i would be 0,
    // 50 and 100 and the calls would carry 50, 50 and 20 people.
    for (std::size_t i = 0; i < filas.size(); i += kPersonasPorLlamada) {
        QStringList personas;
        for (std::size_t j = i; j < filas.size() && j < i + kPersonasPorLlamada; ++j)
            personas << texto(lista, filas[j], "id_persona");
        aviso_pasajero(QStringLiteral("Generando Orden de ") + texto(lista, filas[i], "apenom") + u'.');
        // A failure has been shown by the gateway; the blocks written before it stay.
        if (oc.generar_ordenes_personas(personas, lineas, hoy, glosa, usuario("id_usuario")) <= 0) return;
    }
    aviso_pasajero(QStringLiteral("Proceso Terminado"), 1);
    zv::mensajes().aviso(QStringLiteral("Proceso Terminado"));
    cerrar();
}

// ---------------------------------------------------------------- frm_ocobro_adelantado

const QStringList& frm_ocobro_adelantado::parametros_conceptos() {
    // Positions correspond to the check boxes: entry i names the parameter with the concept code
    // for caption i of the constructor, so cja09 belongs to APORTACION DE SOCIO. Changing the
    // order in one list means changing it in the other, or a box would charge another concept.
    static const QStringList p{QStringLiteral("cja09"), QStringLiteral("cja13"), QStringLiteral("cja12"),
                               QStringLiteral("cja10"), QStringLiteral("cja11")};
    return p;
}

frm_ocobro_adelantado::frm_ocobro_adelantado(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Orden de Cobro por Adelantado"));
    txtpuesto = new ui::txt(this);
    txtpuesto->setObjectName(QStringLiteral("txtpuesto"));
    txtpuesto->setReadOnly(true);
    txtresponsable = new ui::txt(this);
    txtresponsable->setObjectName(QStringLiteral("txtresponsable"));
    txtresponsable->setReadOnly(true);
    const QStringList captions{QStringLiteral("APORTACION DE SOCIO"), QStringLiteral("APORTE CON FINES DE ASISTENCIA SOCIAL"),
                               QStringLiteral("MANTENIMIENTO MENSUAL - GASTOS ADMINISTRATIVOS"),
                               QStringLiteral("CONSUMO ELECTRICO FIJO"), QStringLiteral("CONSUMO DE AGUA FIJO")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* c = new ui::chk(captions[i], this);
        c->setObjectName(QStringLiteral("chkconcepto%1").arg(i + 1));
        chkconceptos.push_back(c);
    }
    grdperiodos = new ui::grddatos(this);
    grdperiodos->setObjectName(QStringLiteral("grdperiodos"));
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    // One click is enough here, where the list of people in frm_genorden_masiva asks for a double
    // click.
    connect(grdperiodos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btngenerar, &QPushButton::clicked, this, &frm_ocobro_adelantado::generar);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Puesto"), txtpuesto);
    f->addRow(QStringLiteral("Responsable"), txtresponsable);
    auto* conceptos = new QVBoxLayout;
    conceptos->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Conceptos a Cobrar"), this));
    for (auto* c : chkconceptos) conceptos->addWidget(c);
    conceptos->addStretch();
    auto* periodos = new QVBoxLayout;
    periodos->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodos "), this));
    periodos->addWidget(grdperiodos, 1);
    auto* medio = new QHBoxLayout;
    medio->addLayout(conceptos, 3);
    medio->addLayout(periodos, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(medio, 1);
    v->addWidget(btngenerar, 0, Qt::AlignRight);
    resize(760, 420);
}

bool frm_ocobro_adelantado::init(const ui::Argumentos& args) {
    // The caller has to pass two arguments, the stall id and then the person id.
    id_puesto_ = args[0].texto().trimmed();
    id_persona_ = args[1].texto().trimmed();
    // An empty id and XXXXX are turned away before the server is asked.
    if (id_puesto_.isEmpty() || id_puesto_ == QLatin1String("XXXXX")) return false;
    const datos::CtrCobro cc;
    const auto puesto = cc.registro_a_objeto(QStringLiteral("gen_puestos"), id_puesto_);
    if (!puesto || !puesto->valido()) return false;
    const QString medluz = puesto->get(QStringLiteral("medluz")).texto().trimmed();
    const QString medagua = puesto->get(QStringLiteral("medagua")).texto().trimmed();
    QString razon;
    // The first test that applies gives the message, and one is enough to refuse. A stall passes
    // with MP in both meter fields and neither meter flag at 1, since a meter that needs a reading
    // cannot be charged ahead.
    if (medluz != QLatin1String("MP"))
        razon = QStringLiteral("Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de fluido electico");
    else if (puesto->get(QStringLiteral("mlfunciona")).entero() == 1)
        razon = QStringLiteral("Este puesto no se puede crear una orden de pago adelantados, por que el medidor de luz requiere medida");
    else if (medagua != QLatin1String("MP"))
        razon = QStringLiteral("Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de agua");
    else if (puesto->get(QStringLiteral("mafunciona")).entero() == 1)
        razon = QStringLiteral("Este puesto no se puede crear una orden de pago adelantados, por que el medidor de agua requiere medida");
    if (!razon.isEmpty()) {
        zv::mensajes().aviso(razon);
        return false;
    }
    txtpuesto->setText(puesto->get(QStringLiteral("codinterno")).texto().trimmed());
    const auto persona = datos::Generales().persona_obtener_x_id(id_persona_);
    // A person who cannot be read leaves the name blank but does not stop the form.
    if (persona && !persona->vacio()) {
        QStringList n;
        for (const char* c : {"nombres", "apepat", "apemat"}) n << texto(*persona, 0, c);
        txtresponsable->setText(n.join(u' '));
    }
    const QDate hoy = zv::ahora_estacion().date();
    // The current period as text, year times 100 plus month: November 2025 gives 202511.
    const QString periodo = QString::number(hoy.year() * 100 + hoy.month());
    const auto p = cc.periodos_adelantados(periodo, id_puesto_, id_persona_);
    zv::Cursor q(QStringLiteral("qPeriodos"), {{QStringLiteral("sel"), zv::TipoColumna::Numero},
                                               {QStringLiteral("nomperiodo")},
                                               {QStringLiteral("id_periodo")}});
    // `sel` comes from the query, so some periods may arrive already ticked; it is compared as
    // text and turned into 0 or 1. If the query failed the list stays empty, and generar then
    // refuses for lack of a period.
    if (p)
        for (int f = 0; f < p->num_filas(); ++f)
            q.agregar_fila({zv::Valor(texto(*p, f, "sel") == QLatin1String("1") ? 1 : 0), texto(*p, f, "nomperiodo"),
                            texto(*p, f, "id_periodo")});
    grdperiodos->set_cursor(std::move(q));
    grdperiodos->set_encabezados({QString(), QStringLiteral("Descripción del Periodo")});
    grdperiodos->modelo().set_columna_check(0, true);
    grdperiodos->hideColumn(2);
    grdperiodos->set_anchos({30, 220});
    // X is the return value until an order has been created; generar replaces it with the order's
    // id.
    retorno = zv::Valor("X");
    return true;
}

void frm_ocobro_adelantado::marcar(int fila) { alternar(grdperiodos, fila); }

void frm_ocobro_adelantado::generar() {
    QStringList conceptos;
    const auto& par = zv::ctx().oparametros;
    // Boxes are turned into concept codes through the parameter at the same position: the third
    // box, if ticked, adds the value of cja12.
    for (std::size_t i = 0; i < chkconceptos.size(); ++i)
        if (chkconceptos[i]->value() == 1)
            conceptos << (par ? par->texto(parametros_conceptos()[static_cast<int>(i)]).trimmed() : QString());
    if (conceptos.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de seleccionar al menos un concepto a agregar"));
        return;
    }
    QStringList periodos;
    const zv::Cursor& q = grdperiodos->cursor();
    for (int f = 0; f < q.num_filas(); ++f)
        if (q.valor(f, QStringLiteral("sel")).entero() == 1) periodos << texto(q, f, "id_periodo");
    if (periodos.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de seleccionar al menos un periodo"));
        return;
    }
    aviso_pasajero(QStringLiteral("Procesando la creación de la Orden de Cobro, Espere por favor..."));
    // One server step writes header, lines and control rows together, or nothing.
    const QString id = datos::OCobros().generar_orden_adelantada(
        id_puesto_, id_persona_, periodos, conceptos, zv::ahora_estacion().date(),
        QStringLiteral("ORDEN DE COBROS ADELANTADOS, GENERADO POR: ") + nombre_usuario(), usuario("id_usuario"));
    // An empty id is the sign of failure. The form stays open with its ticks and retorno is still
    // X.
    if (id.isEmpty()) return;
    zv::mensajes().aviso(QStringLiteral("Se genero la orden de cobro adelantada"));
    aviso_pasajero(QStringLiteral("Se genero la orden de cobro adelantada"), 2);
    // Set before cerrar, so that the form closes with the new id as its result.
    retorno = zv::Valor(id);
    cerrar();
}

}  // namespace billing
