#include "contracts/frm_contratos_listas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSet>
#include <QVBoxLayout>

#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

namespace {

ui::grddatos* grilla(QWidget* padre, const char* nombre) {
    auto* g = nombrado(new ui::grddatos(padre), nombre);
    // With no edit triggers a double click cannot open a cell editor, which leaves that gesture
    // free for frm_contratos_listado to open its edit screen.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

ui::btn* boton(QWidget* padre, const char* texto, const char* nombre) {
    return nombrado(new ui::btn(QString::fromUtf8(texto), padre), nombre);
}

// Runs `f` whenever the grid's current row changes (a click, the keys, or the program).
template <class F>
void al_elegir(ui::grddatos* g, QObject* dueno, F f) {
    // The connection belongs to the selection model the grid has at this moment. In Qt a later
    // setModel call installs a new selection model, and `f` would then have to be connected again.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, dueno, f);
}

// The distinct holders of the rows (person id and name), sorted by name: two persons of one
// name are two holders.
zv::Cursor titulares(const zv::Cursor& filas, const char* nombre) {
    // The name comes first and the id second; frm_contratos_lista shows this cursor as it is and
    // sets its two headings in that order.
    zv::Cursor t = filas.distintos({QString::fromLatin1(nombre), QStringLiteral("id_persona")});
    t.ordenar({{QString::fromLatin1(nombre)}, {QStringLiteral("id_persona")}});
    return t;
}

// A grid's columns by name, the last `ocultas` kept but hidden.
void mostrar(ui::grddatos* g, const zv::Cursor& c, const QStringList& columnas, const QStringList& encabezados,
             int ocultas = 0) {
    // Hidden columns stay in the grid's cursor, so code can still read them by name. With 11
    // columns and `ocultas` 2, indexes 9 and 10 are hidden. The loop sets the flag on every
    // column, so one hidden by an earlier call with another layout becomes visible again.
    g->set_cursor(c.proyectar(columnas));
    g->set_encabezados(encabezados);
    for (int i = 0; i < columnas.size(); ++i) g->setColumnHidden(i, i >= columnas.size() - ocultas);
}

}  // namespace

// ---------------------------------------------------------------- frm_contratos_lista

frm_contratos_lista::frm_contratos_lista(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Contratos de Arriendo"));
    setModal(false);
    grdtitulares = grilla(this, "grdtitulares");
    grdcontratos = grilla(this, "grdcontratos");
    btnnuevo = boton(this, "&Nuevo Contrato", "btnnuevo");
    btndetalle = boton(this, "&Detalle Contrato", "btndetalle");
    btnfinalizar = boton(this, "&Finalizar Contrato", "btnfinalizar");
    btnarchivo = boton(this, "&Generar Archivo Contrato", "btnarchivo");
    btnrenovar = boton(this, "&Renovar Contrato", "btnrenovar");
    auto* botones = new QHBoxLayout;
    for (ui::btn* b : {btnnuevo, btndetalle, btnfinalizar, btnarchivo, btnrenovar}) botones->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Titularees de Contrato"), this));
    v->addWidget(grdtitulares, 1);
    v->addWidget(grdcontratos, 1);
    v->addLayout(botones);
    al_elegir(grdtitulares, this, [this] { elegir_titular(); });

    connect(btnnuevo, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_genera_contrato"));
        if (ui::es_falso(r) || ui::es_x(r)) return;
        cargar();
        const int k = todos_.localizar(QStringLiteral("id_contrato"), r.texto().trimmed());
        if (k >= 0) cargar(texto(todos_, k, "id_persona"));
    });
    connect(btndetalle, &QPushButton::clicked, this, [this] {
        if (!contrato_actual().isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_detalle_contrato"), {contrato_actual()});
    });
    connect(btnfinalizar, &QPushButton::clicked, this, [this] {
        const int f = grdcontratos->fila_actual();
        if (f < 0) return;
        // A state of 0 marks a finished contract. It is read from the hidden "estado" column, so
        // that column must stay in the list elegir_titular passes to mostrar.
        if (grdcontratos->cursor().valor(f, QStringLiteral("estado")).entero() == 0) {
            zv::mensajes().aviso(QStringLiteral("El contrato ya esta terminado"));
            return;
        }
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_terminar_contrato"), {contrato_actual()});
        // Only the answer "S" counts as finished; any other result leaves the lists as they are.
        // The reload keeps the same holder selected.
        if (r.texto().trimmed() == QLatin1String("S")) cargar(titular_actual());
    });
    connect(btnarchivo, &QPushButton::clicked, this, [this] {
        if (!contrato_actual().isEmpty()) datos::Contratos().generar_archivo_contrato(contrato_actual());
    });
    connect(btnrenovar, &QPushButton::clicked, this, [this] {
        // The renewal screen receives no contract from here, so the holder is noted beforehand
        // only to return to the same row after the reload.
        const QString antes = titular_actual();
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_renovar_contrato_alquiler"));
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar(antes);
    });
    resize(900, 560);
}

bool frm_contratos_lista::init(const ui::Argumentos&) {
    cargar();
    return true;
}

void frm_contratos_lista::cargar(const QString& id_persona) {
    auto c = datos::Contratos().listado_contratos();
    todos_ = c ? *c : zv::Cursor();
    const zv::Cursor t = todos_.num_columnas() ? titulares(todos_, "titular_contrato") : zv::Cursor();
    grdtitulares->set_cursor(t);
    if (t.num_columnas()) grdtitulares->set_encabezados({QStringLiteral("Titular"), QStringLiteral("Id. Persona")});
    int fila = id_persona.isEmpty() ? -1 : t.localizar(QStringLiteral("id_persona"), id_persona);
    if (fila < 0 && !t.vacio()) fila = 0;
    grdtitulares->set_fila_actual(fila);
    // Called directly because the row signal fires only when the current row changes: after a
    // reload that lands on the same row, the contracts below still have to be rebuilt.
    elegir_titular();
}

QString frm_contratos_lista::titular_actual() const {
    return texto(grdtitulares->cursor(), grdtitulares->fila_actual(), "id_persona");
}

QString frm_contratos_lista::contrato_actual() const {
    return texto(grdcontratos->cursor(), grdcontratos->fila_actual(), "id_contrato");
}

void frm_contratos_lista::elegir_titular() {
    const QString persona = titular_actual();
    zv::Cursor suyos = todos_.filtrar([&](const zv::Cursor& c, int f) { return texto(c, f, "id_persona") == persona; });
    if (!todos_.num_columnas()) return;
    // The id settles the order between contracts generated on the same date, so the list does not
    // shuffle from one reload to the next.
    suyos.ordenar({{QStringLiteral("fec_gencontrato"), true}, {QStringLiteral("id_contrato"), true}});
    mostrar(grdcontratos, suyos,
            {QStringLiteral("cod_contrato"), QStringLiteral("fec_gencontrato"), QStringLiteral("desc_puesto"),
             QStringLiteral("fec_inicio"), QStringLiteral("fec_fin"), QStringLiteral("monto_mensual"),
             QStringLiteral("monto_garantia"), QStringLiteral("tipo_contrato"), QStringLiteral("desc_estado"),
             QStringLiteral("estado"), QStringLiteral("id_contrato")},
            {QStringLiteral("Contrato"), QStringLiteral("Fecha Contrato"), QStringLiteral("Puesto"), QStringLiteral("Desde"),
             QStringLiteral("Hasta"), QStringLiteral("Merced Conductiva"), QStringLiteral("Garantia"),
             QStringLiteral("Tipo"), QStringLiteral("Estado Actual"), QString(), QString()},
            2);
    // Columns are addressed by their place in the list above: 5 is the monthly rent and 6 the
    // guarantee. Inserting a column before them means changing these numbers.
    grdcontratos->modelo().set_decimales(5, 2);
    grdcontratos->modelo().set_decimales(6, 2);
    grdcontratos->set_fila_actual(suyos.vacio() ? -1 : 0);
}

// ---------------------------------------------------------------- frm_contratos_listado

frm_contratos_listado::frm_contratos_listado(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Contratos de Alquiler"));
    setModal(false);
    grdcontratos = grilla(this, "grdcontratos");
    btnnuevo = boton(this, "&Nuevo Contrato", "btnnuevo");
    btnarchivo = boton(this, "&Generar Archivo Contrato", "btnarchivo");
    btnfinalizar = boton(this, "&Finalizar Contrato", "btnfinalizar");
    btndetalle = boton(this, "&Detalle Contrato", "btndetalle");
    btnrenovar = boton(this, "&Renovación de Contrato", "btnrenovar");
    auto* botones = new QHBoxLayout;
    for (ui::btn* b : {btnnuevo, btnarchivo, btnfinalizar, btndetalle, btnrenovar}) botones->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcontratos, 1);
    v->addLayout(botones);
    connect(grdcontratos, &QAbstractItemView::doubleClicked, this, [this] { editar(); });
    connect(btnnuevo, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_registro_contrato"));
        // The result of the registration screen is taken as a contract id, and the reload uses it
        // to select the new row.
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar(r.texto().trimmed());
    });
    connect(btnarchivo, &QPushButton::clicked, this, [this] {
        // Calls generar_contrato_nuevo, whereas the button with the same caption in
        // frm_contratos_lista calls generar_archivo_contrato; the two are not interchangeable by
        // caption.
        if (!contrato_actual().isEmpty()) datos::Contratos().generar_contrato_nuevo(contrato_actual());
    });
    connect(btnfinalizar, &QPushButton::clicked, this, [this] {
        if (contrato_actual().isEmpty()) return;
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_terminar_contrato"), {contrato_actual()});
        // No contract is named in this reload, so the first row becomes current instead of the one
        // just finished.
        if (r.texto().trimmed() == QLatin1String("S")) cargar();
    });
    connect(btndetalle, &QPushButton::clicked, this, [this] {
        if (!contrato_actual().isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_detalle_contrato"), {contrato_actual()});
    });
    connect(btnrenovar, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_renovar_contrato_alquiler"));
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar(contrato_actual());
    });
    resize(860, 520);
}

bool frm_contratos_listado::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// A failed query returns early and leaves the grid as it was. The headings and the hiding of
// columns go by position: the first six columns of the query are shown and the rest hidden, so the
// query's column order matters. The id is looked up by name. An unknown or empty id selects the
// first row, and an empty list selects none.
void frm_contratos_listado::cargar(const QString& id_contrato) {
    const auto c = datos::Contratos().lista_contratos_activos();
    if (!c) return;
    grdcontratos->set_cursor(*c);
    grdcontratos->set_encabezados({QStringLiteral("Cod. Contrato"), QStringLiteral("Apellidos y Nombres del Titular"),
                                   QStringLiteral("Bien "), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                   QStringLiteral("Fecha de Generación")});
    for (int i = 0; i < c->num_columnas(); ++i) grdcontratos->setColumnHidden(i, i >= 6);
    const int f = id_contrato.isEmpty() ? -1 : c->localizar(QStringLiteral("id_contrato"), id_contrato);
    grdcontratos->set_fila_actual(f >= 0 ? f : (c->vacio() ? -1 : 0));
}

QString frm_contratos_listado::contrato_actual() const {
    return texto(grdcontratos->cursor(), grdcontratos->fila_actual(), "id_contrato");
}

// Reached by double click. Changing a contract needs the user's CON01 value to be exactly 1, and
// having no user in the context counts as having no permission. The check runs before the edit
// screen opens, so a refused user gets only the message.
void frm_contratos_listado::editar() {
    if (contrato_actual().isEmpty()) return;
    const auto& u = zv::ctx().ouser;
    if (!u || u->get(QStringLiteral("CON01")).entero() != 1) {
        zv::mensajes().aviso(QStringLiteral("El usuario no tiene permisos para cambiar datos del contrato"));
        return;
    }
    const QString id = contrato_actual();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_modifca_contrato"), {id});
    // Only a number above zero means that something was changed. The type is tested first, so a
    // text or other non-numeric result is not read as a number. Reloading with the saved id brings
    // the user back to the same contract.
    if (r.es_numero() && r.numero() > zv::Decimal(0)) cargar(id);
}

// ---------------------------------------------------------------- frm_control_contratos

frm_control_contratos::frm_control_contratos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    grdcontratantes = grilla(this, "grdcontratantes");
    grdcontratos = grilla(this, "grdcontratos");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcontratantes, 1);
    v->addWidget(grdcontratos, 1);
    al_elegir(grdcontratantes, this, [this] { elegir_persona(); });
    resize(820, 520);
}

bool frm_control_contratos::init(const ui::Argumentos&) {
    const auto c = datos::Contratos().lista_contratantes();
    // Without a result the screen still opens, with both grids empty.
    if (!c) return true;
    mostrar(grdcontratantes, *c, {QStringLiteral("apenom"), QStringLiteral("id_persona")},
            {QStringLiteral("Apellidos y Nombres Contratantes"), QString()}, 1);
    // Nobody is selected at the start, so the lower grid stays empty until the user picks a row.
    grdcontratantes->set_fila_actual(-1);
    return true;
}

void frm_control_contratos::elegir_persona() {
    const QString persona = texto(grdcontratantes->cursor(), grdcontratantes->fila_actual(), "id_persona");
    if (persona.isEmpty()) return;
    const auto c = datos::Contratos().lista_contratos_x_persona(persona);
    if (!c) return;
    mostrar(grdcontratos, *c,
            {QStringLiteral("cod_contrato"), QStringLiteral("descpuesto"), QStringLiteral("fec_inicio"),
             QStringLiteral("fec_fin"), QStringLiteral("monto_mensual"), QStringLiteral("desc_estado"),
             QStringLiteral("desc_tipo"), QStringLiteral("id_contrato")},
            {QStringLiteral("Id. Contrato"), QStringLiteral("Descripción de Puesto"), QStringLiteral("Desde"),
             QStringLiteral("Hasta"), QStringLiteral("Merced Conductiva"), QStringLiteral("Estado"),
             QStringLiteral("Tipo"), QString()},
            1);
    grdcontratos->modelo().set_decimales(4, 2);
}

// ---------------------------------------------------------------- frm_detalle_contrato

frm_detalle_contrato::frm_detalle_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Detalle de Contrato"));
    setModal(true);
    txtidcontrato = nombrado(new ui::txt(this), "txtidcontrato");
    txttitular = nombrado(new ui::txt(this), "txttitular");
    txtdni = nombrado(new ui::txt(this), "txtdni");
    txtruc = nombrado(new ui::txt(this), "txtruc");
    txtdireccion = nombrado(new ui::txt(this), "txtdireccion");
    txtalquiler = nombrado(new ui::txtnumdec(2, this), "txtalquiler");
    txtgarantia = nombrado(new ui::txtnumdec(2, this), "txtgarantia");
    txtdeuda = nombrado(new ui::txtnumdec(2, this), "txtdeuda");
    // The list type is spelled out because the boxes are of two classes, ui::txt and
    // ui::txtnumdec, and a plain braced list of mixed pointer types would not compile.
    for (ui::txt* t : std::initializer_list<ui::txt*>{txtidcontrato, txttitular, txtdni, txtruc, txtdireccion, txtalquiler,
                                                      txtgarantia, txtdeuda})
        t->setReadOnly(true);
    grdmeses = grilla(this, "grdmeses");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Contrato"), txtidcontrato);
    f->addRow(QStringLiteral("Titular"), txttitular);
    f->addRow(QStringLiteral("D.N.I."), txtdni);
    f->addRow(QStringLiteral("R.U.C."), txtruc);
    f->addRow(QStringLiteral("Dirección"), txtdireccion);
    f->addRow(QStringLiteral("Alquiler"), txtalquiler);
    f->addRow(QStringLiteral("Garantia"), txtgarantia);
    f->addRow(QStringLiteral("Deuda Vencida"), txtdeuda);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(grdmeses, 1);
    resize(760, 560);
}

// Expects the contract id as its first argument and returns false when it is missing or blank, or
// when the query fails or finds no rows. The query gives one row per month with the contract's own
// data repeated, so the header boxes are read from row 0. The debt adds up the balances of rows
// with a receipt: balances of 300 with a receipt and 300 without one give 300.
bool frm_detalle_contrato::init(const ui::Argumentos& args) {
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    const auto c = datos::Contratos().detalle_contrato(id);
    if (!c) return false;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existe información a mostrar"));
        return false;
    }
    txtidcontrato->setText(texto(*c, 0, "id_contrato"));
    txttitular->setText(texto(*c, 0, "apenom_titular"));
    txtdni->setText(texto(*c, 0, "dni_titular"));
    txtruc->setText(texto(*c, 0, "ruc_titular"));
    txtdireccion->setText(texto(*c, 0, "direccion"));
    txtalquiler->set_valor(c->valor(0, QStringLiteral("monto_alquiler")).numero());
    txtgarantia->set_valor(c->valor(0, QStringLiteral("monto_garantia")).numero());
    // Only the months already charged owe: an unbilled month's dates may be past.
    txtdeuda->set_valor(c->sumar(QStringLiteral("saldo"),
                                 [](const zv::Cursor& k, int f) { return !texto(k, f, "recibo").isEmpty(); }));
    zv::Cursor meses(QStringLiteral("qMeses"), {{QStringLiteral("mes")},
                                                {QStringLiteral("periodo")},
                                                {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                                {QStringLiteral("recibo")},
                                                {QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2},
                                                {QStringLiteral("fcpago"), zv::TipoColumna::Fecha}});
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < c->num_filas(); ++i) {
        // The payment date may be null for a month. The null is passed on as an empty value, so
        // the cell stays blank instead of going through a date conversion.
        const zv::Valor& pago = c->valor(i, QStringLiteral("fcpago"));
        meses.agregar_fila({texto(*c, i, "nummes"),
                            c->valor(i, QStringLiteral("fec_inicio")).fecha().toString(formato) + QStringLiteral(" - ") +
                                c->valor(i, QStringLiteral("fec_fin")).fecha().toString(formato),
                            c->valor(i, QStringLiteral("monto")).numero(), texto(*c, i, "recibo"),
                            c->valor(i, QStringLiteral("saldo")).numero(),
                            pago.es_nulo() ? zv::Valor() : zv::Valor(pago.fecha())});
    }
    grdmeses->set_cursor(meses);
    grdmeses->set_encabezados({QStringLiteral("Mes"), QStringLiteral("Periodo"), QStringLiteral("Monto"),
                               QStringLiteral("Recibo Emitido"), QStringLiteral("Saldo"), QStringLiteral("Fec. Pago")});
    // The number of decimals for the amount and the balance comes from the "set01" parameter. Zero
    // or a negative number falls back to 2, so this setting cannot be used to show whole amounts.
    const int decimales = static_cast<int>(parametro("set01").toInt());
    grdmeses->modelo().set_decimales(2, decimales > 0 ? decimales : 2);
    grdmeses->modelo().set_decimales(4, decimales > 0 ? decimales : 2);
    return true;
}

// ---------------------------------------------------------------- frm_estado_contratros

frm_estado_contratros::frm_estado_contratros(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Revision de Infromación de Contratos"));
    setModal(false);
    grdtitulares = grilla(this, "grdtitulares");
    grdcontratos = grilla(this, "grdcontratos");
    grdmeses = grilla(this, "grdmeses");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Titular de Contrato"), this));
    v->addWidget(grdtitulares, 1);
    v->addWidget(grdcontratos, 1);
    v->addWidget(grdmeses, 2);
    al_elegir(grdtitulares, this, [this] { elegir_titular(); });
    al_elegir(grdcontratos, this, [this] { elegir_contrato(); });
    resize(900, 640);
}

bool frm_estado_contratros::init(const ui::Argumentos&) {
    const auto c = datos::Contratos().detalle_contatos_estado();
    if (!c) return true;
    todos_ = *c;
    mostrar(grdtitulares, titulares(todos_, "titular"), {QStringLiteral("titular"), QStringLiteral("id_persona")},
            {QStringLiteral("Titular de Contrato"), QString()}, 1);
    grdtitulares->set_fila_actual(-1);
    return true;
}

void frm_estado_contratros::elegir_titular() {
    const QString persona = texto(grdtitulares->cursor(), grdtitulares->fila_actual(), "id_persona");
    if (persona.isEmpty()) return;
    zv::Cursor suyos = todos_.filtrar([&](const zv::Cursor& c, int f) { return texto(c, f, "id_persona") == persona; })
                           .distintos({QStringLiteral("codcontrato"), QStringLiteral("desc_puesto"),
                                       QStringLiteral("fecini_cont"), QStringLiteral("fecfin_cont"),
                                       QStringLiteral("mgarantia"), QStringLiteral("estado"),
                                       QStringLiteral("id_contrato")});
    suyos.ordenar({{QStringLiteral("id_contrato"), true}, {QStringLiteral("estado"), true}});
    mostrar(grdcontratos, suyos, {QStringLiteral("codcontrato"), QStringLiteral("desc_puesto"), QStringLiteral("fecini_cont"),
                                  QStringLiteral("fecfin_cont"), QStringLiteral("mgarantia"), QStringLiteral("estado"),
                                  QStringLiteral("id_contrato")},
            {QStringLiteral("Código Contrato"), QStringLiteral("Puesto"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
             QStringLiteral("Garantía Custodia"), QStringLiteral("Estado"), QString()},
            1);
    grdcontratos->modelo().set_decimales(4, 2);
    grdcontratos->set_fila_actual(suyos.vacio() ? -1 : 0);
    // When the previous holder also had row 0 selected, the row may count as unchanged and no
    // signal arrives. This call makes sure the months belong to the new holder's contract.
    elegir_contrato();
}

void frm_estado_contratros::elegir_contrato() {
    const QString contrato = texto(grdcontratos->cursor(), grdcontratos->fila_actual(), "id_contrato");
    zv::Cursor meses(QStringLiteral("qMeses"), {{QStringLiteral("nummes")},
                                                {QStringLiteral("fec_inicio"), zv::TipoColumna::Fecha},
                                                {QStringLiteral("fec_fin"), zv::TipoColumna::Fecha},
                                                {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                                {QStringLiteral("estado_mes")},
                                                {QStringLiteral("orden_cobro")},
                                                {QStringLiteral("deuda"), zv::TipoColumna::Numero, 12, 2},
                                                {QStringLiteral("compemitido")}});
    for (int i = 0; i < todos_.num_filas(); ++i) {
        if (contrato.isEmpty() || texto(todos_, i, "id_contrato") != contrato) continue;
        // Only an overdue month owes here, whatever its balance.
        const bool vencido = texto(todos_, i, "estado_mes") == QLatin1String("VENCIDO");
        meses.agregar_fila({texto(todos_, i, "nummes"), todos_.valor(i, QStringLiteral("fec_inicio")),
                            todos_.valor(i, QStringLiteral("fec_fin")), todos_.valor(i, QStringLiteral("monto")),
                            texto(todos_, i, "estado_mes"), texto(todos_, i, "orden_cobro"),
                            vencido ? todos_.valor(i, QStringLiteral("saldo")).numero() : zv::Decimal(0),
                            texto(todos_, i, "compemitido")});
    }
    grdmeses->set_cursor(meses);
    grdmeses->set_encabezados({QStringLiteral("Mes"), QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin"),
                               QStringLiteral("Merced Conductiva"), QStringLiteral("Estado"), QStringLiteral("Orden Cobro"),
                               QStringLiteral("Deuda"), QStringLiteral("Comprobante Emitido")});
    grdmeses->modelo().set_decimales(3, 2);
    grdmeses->modelo().set_decimales(6, 2);
}

// ---------------------------------------------------------------- frm_contratos_activos

frm_contratos_activos::frm_contratos_activos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Listado de Contartos Alquilados Vigentes"));
    setModal(false);
    grdcontratos = grilla(this, "grdcontratos");
    btnexcel = boton(this, "Generar &Excel", "btnexcel");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcontratos, 1);
    v->addWidget(btnexcel, 0, Qt::AlignRight);
    connect(btnexcel, &QPushButton::clicked, this, [this] { generar_excel(); });
    resize(860, 520);
}

bool frm_contratos_activos::init(const ui::Argumentos&) {
    const auto c = datos::Generales().lista_contratos_actios();
    if (!c) return true;
    QStringList columnas;
    // The first seven columns are taken by position, not by name, so the query must deliver them
    // in the order of the headings below. generar_excel relies on the same order when it reads
    // column 5 as the end date.
    for (int i = 0; i < 7 && i < c->num_columnas(); ++i) columnas << c->columna(i).nombre;
    grdcontratos->set_cursor(c->proyectar(columnas));
    grdcontratos->set_encabezados({QStringLiteral("Cod. Contrato"), QStringLiteral("Titular"), QStringLiteral("Puesto"),
                                   QStringLiteral("Firma"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                   QStringLiteral("Monto")});
    grdcontratos->modelo().set_decimales(6, 2);
    return true;
}

// Exports what the grid holds, without a new query, into a fresh copy of the template. The path is
// returned only when the workbook was written and saved; each failure returns nullopt, and those
// from opening or saving also show the workbook's own error.
std::optional<QString> frm_contratos_activos::generar_excel() {
    const auto ruta = plantillas::copiar(QStringLiteral("Cont_Activos.xlsx"), QStringLiteral("Cont"),
                                         QStringLiteral("TmpFiles"));
    if (!ruta) return std::nullopt;
    excel::Libro libro;
    if (!libro.abrir(*ruta)) {
        zv::mensajes().aviso(libro.error());
        return std::nullopt;
    }
    const zv::Cursor& c = grdcontratos->cursor();
    // Counts contracts by the month in which they end. The array has 13 places so that months 1 to
    // 12 index it directly, leaving 0 unused. The year plays no part: contracts ending in March
    // 2024 and March 2025 both add to por_mes[3], which goes to row 9, column 10.
    int por_mes[13] = {};
    for (int i = 0; i < c.num_filas(); ++i) {
        for (int k = 0; k < 7 && k < c.num_columnas(); ++k) {
            const zv::Valor& v = c.valor(i, k);
            // The list starts at sheet row 7, column 1, so it fills columns 1 to 7 and stays clear
            // of the monthly counts in column 10. Text is trimmed; numbers and dates are passed
            // unchanged so that they keep their type.
            libro.escribir(7 + i, 1 + k, v.es_texto() ? zv::Valor(v.texto().trimmed()) : v);
        }
        const QDate fin = c.valor(i, 5).fecha();
        if (fin.isValid()) ++por_mes[fin.month()];
    }
    // A month without contracts keeps the template's cell.
    for (int m = 1; m <= 12; ++m)
        if (por_mes[m] > 0) libro.escribir(6 + m, 10, por_mes[m]);
    // Saving has to succeed before the file is opened for the user, who would otherwise see the
    // template's copy without the data.
    if (!libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return std::nullopt;
    }
    shell::abrir_archivo(*ruta);
    return ruta;
}

}  // namespace contracts
