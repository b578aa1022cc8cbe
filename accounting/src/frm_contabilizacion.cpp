/*
 * Drives the screens that turn a period's records into journal lines: pick a period and an entry
 * type, calculate, show accounts and unconfigured concepts in two grids, then write those same
 * calculated lines. Both forms keep the last result in calculo_ with the period and type it
 * belongs to, and posting goes ahead only while listo() finds that pair still selected.
 * frm_generar_asientos needs a database screen lock from init on and asks about replacement before
 * calculating. frm_contabilizar_previa takes no lock, asks when posting, and gets its figures from
 * calcular in two subclasses configured through a Forma.
 */
#include "accounting/frm_contabilizacion.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/cursor.h"
#include "zentavo/mensajes.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace accounting {

using zv::Columna;
using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;

namespace {

// Key of the lock row in prg_bloqueo_pantalla. init reads and takes the lock under it and liberar
// releases it, so they must agree, and the row has to exist beforehand because init refuses to
// open without it.
const QString kPantallaBloqueo = QStringLiteral("CTB01");

// Gives an empty string when no user object is loaded. The id is trimmed so that it compares equal
// to the trimmed id_user_actual in the lock row.
QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// With no notice object in the context the text is dropped, so callers need no check of their own.
void aviso_pasajero(const QString& t, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t, segundos);
}

// The share done as a percentage with two decimals.
QString porcentaje(int hechas, int total) {
    // Guards the division: a run with nothing to do counts as finished.
    if (total <= 0) return QStringLiteral("100.00");
    // Multiplying before dividing leaves one rounding at the end: 1 of 3 gives 100 / 3 and shows
    // as 33.33.
    return (Decimal(hechas) * Decimal(100) / Decimal(total)).redondear(2).texto(2);
}

// Lets the progress text paint while a long step runs; no user input is taken meanwhile.
void repintar() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Builds the account summary with four columns, or five when con_lineas adds the count. Cells are
// matched to columns by position, so the optional cell has to be pushed at the same place as its
// column. An empty vector gives a cursor with columns and no rows, which the forms use to blank a
// grid.
Cursor cursor_resumen(const std::vector<ResumenCuenta>& filas, bool con_lineas) {
    std::vector<Columna> col{{QStringLiteral("id_cuenta"), TipoColumna::Texto, 12, 0},
                             {QStringLiteral("descripcion"), TipoColumna::Texto, 160, 0}};
    if (con_lineas) col.push_back({QStringLiteral("num_asientos"), TipoColumna::Numero, 8, 0});
    col.push_back({QStringLiteral("debe"), TipoColumna::Numero, 14, 2});
    col.push_back({QStringLiteral("haber"), TipoColumna::Numero, 14, 2});
    Cursor c(zv::generar_nombre_cursor(), col);
    for (const ResumenCuenta& r : filas) {
        zv::Fila f{r.id_cuenta, r.descripcion};
        if (con_lineas) f.emplace_back(r.lineas);
        f.emplace_back(r.debe);
        f.emplace_back(r.haber);
        c.agregar_fila(std::move(f));
    }
    return c;
}

// Works like cursor_resumen for concepts that have no rule: three columns, or four with
// con_registros. The concept id must stay in column 0, since the double-click handlers read it
// from there.
Cursor cursor_sin_regla(const std::vector<ConceptoSinRegla>& filas, bool con_registros) {
    std::vector<Columna> col{{QStringLiteral("id_concepto"), TipoColumna::Texto, 4, 0},
                             {QStringLiteral("descripcion"), TipoColumna::Texto, 160, 0}};
    if (con_registros) col.push_back({QStringLiteral("registros"), TipoColumna::Numero, 4, 0});
    col.push_back({QStringLiteral("monto"), TipoColumna::Numero, 14, 2});
    Cursor c(zv::generar_nombre_cursor(), col);
    for (const ConceptoSinRegla& r : filas) {
        zv::Fila f{r.id_concepto, r.descripcion};
        if (con_registros) f.emplace_back(r.registros);
        f.emplace_back(r.monto);
        c.agregar_fila(std::move(f));
    }
    return c;
}

// The message of a posting that did not take (journal and counter are as they were).
void avisar_fallo(const ResultadoEscritura& r) {
    // SinInicio selects the text for a run that could not begin; other failed states are reported
    // as entries that could not be recorded.
    zv::mensajes().aviso(r.estado == ResultadoEscritura::Estado::SinInicio ? QStringLiteral("No se puede contabilizar")
                                                                           : QStringLiteral("No se pudo regristrar el asiento"));
}

// The journal lines of the period and kind (tipo empty: any), or -1 after the gateway's message.
long long lineas_existentes(const QString& periodo, const QString& id_tipo, const QString& tipo) {
    auto c = datos::Contabilidad().asientos_contar(periodo, id_tipo, tipo);
    // A failed read must not look like zero, or callers would go on as if the period had no
    // entries to replace.
    if (!c || c->vacio()) return -1;
    return c->valor(0, 0).entero();
}

// Refills the combo with the description as the shown text and the type id as its value. If the
// read fails the combo stays empty, so no type can be chosen and nothing is calculated.
void llenar_tipos(ui::cmb* cmb, const QString& origen) {
    cmb->limpiar();
    auto c = datos::Contabilidad().tipo_asientos_activos(origen);
    if (!c) return;
    for (int f = 0; f < c->num_filas(); ++f)
        cmb->agregar(c->valor(f, "descripcion").texto().trimmed(), c->valor(f, "id_tipo_asiento").texto().trimmed());
    cmb->setCurrentIndex(-1);  // nothing chosen until the user picks one
}

// Code and description first, then counts and amounts at fixed widths (the last one stretches).
void mostrar(ui::grddatos* g, Cursor c) {
    // More than four columns means the summary with its count column, so the description gives up
    // width for it. That layout gets 90, 250, 80, 110, 110; the four-column summary gets 90, 320,
    // 110, 110.
    std::vector<int> anchos{90, c.num_columnas() > 4 ? 250 : 320};
    for (int i = 2; i < c.num_columnas(); ++i) anchos.push_back(c.columna(i).decimales > 0 ? 110 : 80);
    // The widths are worked out before this line because the cursor is moved into the grid and
    // can't be asked for its columns afterwards.
    g->set_cursor(std::move(c));
    g->set_anchos(anchos);
}

// The parent widget owns the grid, so nobody deletes it by hand.
ui::grddatos* grid(const char* nombre, QWidget* padre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

}  // namespace

// ---------------------------------------------------------------- frm_generar_asientos

frm_generar_asientos::frm_generar_asientos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Contabilización de Periodo"));
    cntperiodo = new members::cntctbperiodo(this);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    cmbtipo->setMinimumContentsLength(30);
    grdresumen = grid("grdresumen", this);
    grdnocontab = grid("grdnocontab", this);
    btncontabilizar = new ui::btn(QStringLiteral("Contabilizar"), this);
    btncontabilizar->setObjectName(QStringLiteral("btncontabilizar"));
    btnprocesar = new ui::btn(QStringLiteral("Procesar Todos"), this);
    btnprocesar->setObjectName(QStringLiteral("btnprocesar"));
    cntprogreso = new ui::cnt(this);
    cntprogreso->setObjectName(QStringLiteral("cntprogreso"));
    lblprogreso = new ui::etiqueta(cntprogreso);
    lblprogreso->setObjectName(QStringLiteral("lblprogreso"));
    auto* hp = new QHBoxLayout(cntprogreso);
    hp->addWidget(lblprogreso);
    // Stays hidden until contabilizar shows it for the length of a write.
    cntprogreso->hide();

    // An empty cursor gives the grid its columns before the headings are set. Four headings here
    // and three below match the layouts built without the count column.
    mostrar(grdresumen, cursor_resumen({}, false));
    grdresumen->set_encabezados({QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Debe"),
                                 QStringLiteral("Haber")});
    mostrar(grdnocontab, cursor_sin_regla({}, false));
    grdnocontab->set_encabezados({QStringLiteral("Id. Concepto"), QStringLiteral("Descripción"), QStringLiteral("Monto")});

    // The container updates its period first (its connections come first).
    auto recalcular = [this] {
        // Without a type there is nothing to calculate, so moving through periods before choosing
        // one does no work.
        if (!cmbtipo->value().isEmpty()) calcular();
    };
    // Qt calls slots in the order they were connected, so these have to stay after the
    // construction of cntperiodo, which makes its own connections.
    connect(cntperiodo->CmbPeriodo, &ui::cmb::click, this, recalcular);
    connect(cntperiodo->SpnAnio, &QSpinBox::valueChanged, this, recalcular);
    connect(cmbtipo, &ui::cmb::click, this, &frm_generar_asientos::calcular);
    // The lambda drops the checked flag of clicked. Connected directly, that flag would arrive as
    // preguntar_otro and replace its default.
    connect(btncontabilizar, &QPushButton::clicked, this, [this] { contabilizar(); });
    connect(btnprocesar, &QPushButton::clicked, this, &frm_generar_asientos::procesar_todos);
    connect(grdnocontab, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        const QString id = grdnocontab->cursor().valor(i.row(), 0).texto().trimmed();
        if (id.isEmpty()) return;
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_ctb_configuracion_conceptos"), {zv::Valor(id)}, this);
        // A rule may have been added in the other screen, so the figures are calculated again
        // unless es_x recognises the returned value.
        if (!ui::es_x(r)) calcular();
    });

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this), 0, 0);
    g->addWidget(cntperiodo, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Contabilización"), this), 1, 0);
    g->addWidget(cmbtipo, 1, 1);
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(new ui::etiqueta(QStringLiteral("Resumen de Asientos:"), this));
    v->addWidget(grdresumen, 3);
    v->addWidget(new ui::etiqueta(QStringLiteral("Conceptos del periodo que no se contabilizan"), this));
    v->addWidget(grdnocontab, 2);
    v->addWidget(cntprogreso);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btncontabilizar);
    b->addWidget(btnprocesar);
    v->addLayout(b);
    resize(760, 560);
}

// Opens the form only if this user and workstation obtain the screen lock. Each false return
// happens before bloqueo_ is set, so a refused form never releases a lock it did not get.
bool frm_generar_asientos::init(const ui::Argumentos&) {
    const datos::Seguridad seg;
    const QString yo = usuario_actual();
    const QString equipo = procedimientos::sistema().obtener_nombre_maquina();
    // Held by someone else: by another user, or by this user on another workstation. The same
    // user on the same workstation (the program stopped there) takes it over.
    auto ocupada = [&](const zv::Registro& b) {
        // User and workstation must both match for a held lock to be taken over. If ANA holds it
        // from PC1, ANA on PC1 gets in, while ANA on PC2 or another user on PC1 finds it busy.
        return b.get(QStringLiteral("estado")).entero() == 1 &&
               !(b.get(QStringLiteral("id_user_actual")).texto().trimmed() == yo &&
                 b.get(QStringLiteral("id_equipo")).texto().trimmed() == equipo);
    };
    auto avisar_ocupada = [&](const zv::Registro& b) {
        const QString id = b.get(QStringLiteral("id_user_actual")).texto().trimmed();
        const auto usuario = seg.registro_a_objeto(QStringLiteral("seg_usuarios"), id);
        // Falls back to the bare user id when the user's row can't be read, so the message still
        // says who holds the lock.
        const QString nombre =
            usuario && usuario->valido() ? usuario->get(QStringLiteral("nombre_usuario")).texto().trimmed() : id;
        zv::mensajes().aviso(QStringLiteral("No se puede iniciar esta pantalla, el usuario: ") + nombre +
                             QStringLiteral(" esta procesando Información desde: ") +
                             b.get(QStringLiteral("fec_inicio")).fecha().toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral(" a las ") + b.get(QStringLiteral("hor_inicio")).texto().trimmed());
    };
    const auto bloqueo = seg.registro_a_objeto(QStringLiteral("prg_bloqueo_pantalla"), kPantallaBloqueo);
    // A null result is a failed read, while an object that is not valid() means the row does not
    // exist; the latter gets its own message below.
    if (!bloqueo) return false;
    if (!bloqueo->valido()) {
        zv::mensajes().aviso(QStringLiteral("No se puede iniciar esta pantalla: falta su registro de bloqueo (") +
                             kPantallaBloqueo + QStringLiteral(") en la base de datos"));
        return false;
    }
    // This first look serves to tell the user who is inside. It does not reserve anything: the
    // state can change before tomar_bloqueo, whose result decides.
    if (ocupada(*bloqueo)) {
        avisar_ocupada(*bloqueo);
        return false;
    }
    const QDateTime ahora = zv::ahora_estacion();
    if (!seg.tomar_bloqueo(kPantallaBloqueo, yo, equipo, ahora.date(), ahora.toString(QStringLiteral("HH:mm")))) {
        // Another workstation took it in between (or the call failed: the gateway said why).
        const auto otra = seg.registro_a_objeto(QStringLiteral("prg_bloqueo_pantalla"), kPantallaBloqueo);
        // The row is read again because the copy in bloqueo predates the other holder. If the
        // fresh row is not busy, no holder is named.
        if (otra && otra->valido() && ocupada(*otra)) avisar_ocupada(*otra);
        return false;
    }
    // From here on liberar has something to release.
    bloqueo_ = true;
    llenar_tipos(cmbtipo, QString());
    return true;
}

// Refreshes the container before reading its id, so the answer follows the current controls.
// Anything but a six-character id becomes empty, which calcular and listo treat as no period.
QString frm_generar_asientos::periodo_elegido() const {
    cntperiodo->actualizar();
    return cntperiodo->id_periodo.size() == 6 ? cntperiodo->id_periodo : QString();
}

// Tells whether calculo_ still belongs to what is selected. Calculate for one period and then move
// to another without recalculating, and this turns false, so the first period's lines can't be
// posted under the second. contabilizar relies on it before it dereferences calculo_.
bool frm_generar_asientos::listo() const {
    return calculo_ && !listo_periodo_.isEmpty() && listo_periodo_ == periodo_elegido() &&
           listo_tipo_ == cmbtipo->value();
}

// Discards the old result before anything else, so every early return below leaves blank grids and
// listo() false. procesar_todos depends on that to recognise a type it must skip.
void frm_generar_asientos::calcular() {
    calculo_.reset();
    listo_periodo_.clear();
    listo_tipo_.clear();
    mostrar(grdresumen, cursor_resumen({}, false));
    mostrar(grdnocontab, cursor_sin_regla({}, false));
    const QString periodo = periodo_elegido();
    const QString tipo = cmbtipo->value();
    if (periodo.isEmpty() || tipo.isEmpty()) return;
    const long long hay = lineas_existentes(periodo, tipo, QString());
    if (hay < 0) return;
    // Replacement is agreed here, before the calculation, which is why contabilizar does not ask
    // again. Declining leaves no result to post.
    if (hay > 0 && !zv::mensajes().preguntar(QStringLiteral("Este periodo ya ha sido contabilidado, ¿Desea remplazar los registro")))
        return;
    const auto registro = datos::Contabilidad().registro_a_objeto(QStringLiteral("ctb_tipo_asientos"), tipo);
    if (!registro || !registro->valido()) return;
    // The type's origen, read from its own row, is handed to the calculation along with the tax
    // rate.
    auto c = calcular_periodo(periodo, tipo, registro->get(QStringLiteral("origen")).texto(), tasa_igv(),
                              [last = QString()](int hechas, int total) mutable {
                                  const QString p = porcentaje(hechas, total);
                                  if (p == last) return;
                                  last = p;
                                  aviso_pasajero(QStringLiteral("Procesando informacion ") + p + u'%');
                              });
    if (!c) return;
    // The grids copy what they need first, because c is moved into calculo_ right after and its
    // vectors can't be relied on then.
    mostrar(grdresumen, cursor_resumen(c->resumen, false));
    mostrar(grdnocontab, cursor_sin_regla(c->sin_regla, false));
    calculo_ = std::move(c);
    // The local copies used for the calculation are stored, not a new reading of the controls, so
    // the pair describes what was really calculated.
    listo_periodo_ = periodo;
    listo_tipo_ = tipo;
    aviso_pasajero(QStringLiteral("Mostrado Información"), 0);
}

// Writes the lines of the last calculation and returns true once they took, whether or not the
// user then closes the form. procesar_todos passes false to leave out the closing question.
bool frm_generar_asientos::contabilizar(bool preguntar_otro) {
    if (!listo()) return false;
    cntprogreso->show();
    CorridaAsientos corrida;
    // The run is labelled from the stored pair, so lines, period and type come from the same
    // calculation.
    corrida.id_periodo = listo_periodo_;
    corrida.tipo_documento = listo_tipo_;
    corrida.reemplazo = CorridaAsientos::Reemplazo::Automaticas;
    corrida.numeracion = CorridaAsientos::Numeracion::Contador;
    const ResultadoEscritura r = escribir_asientos(corrida, calculo_->lineas, [this](int escritas, int total) {
        lblprogreso->setText(QStringLiteral("REGISTRANDO ASIENTOS: ") + porcentaje(escritas, total) + QStringLiteral("% - ") +
                             QString::number(escritas) + QStringLiteral(" de ") + QString::number(total));
        // Repainting inside the write would be risky if it handled clicks: a change of type could
        // reset calculo_ while its lines are being written. Leaving out user input prevents that.
        repintar();
    });
    if (!r.ok()) {
        cntprogreso->hide();
        avisar_fallo(r);
        return false;
    }
    lblprogreso->setText(QStringLiteral("Se Registro los Asientos"));
    cntprogreso->hide();
    // The combo is disabled during procesar_todos, so the question belongs to single postings.
    // Answering no gives the lock back and closes the form.
    if (preguntar_otro && cmbtipo->isEnabled() &&
        !zv::mensajes().preguntar(QStringLiteral("Se registro los Asientos, ¿Desea registrar otro periodo?"))) {
        liberar();
        cerrar();
    }
    return true;
}

// Runs calcular and contabilizar for each type in the combo against one period. Both selectors are
// disabled so the user can't change the pair between the two steps. calcular may still ask about
// replacement for each type that already has entries.
void frm_generar_asientos::procesar_todos() {
    cmbtipo->setEnabled(false);
    cntperiodo->setEnabled(false);
    cmbtipo->preparar();
    for (int i = 0; i < cmbtipo->count(); ++i) {
        cmbtipo->setCurrentIndex(i);
        calcular();
        if (!listo()) continue;  // declined replacement (or a failed read): skipped
        // A failed write ends the loop, and the types after it are not tried. Those before it were
        // written by separate runs and are not undone here. The break still reaches the lines that
        // enable the selectors.
        if (!contabilizar(false)) break;
    }
    cmbtipo->setEnabled(true);
    cntperiodo->setEnabled(true);
}

// Does nothing on a form that never obtained the lock. The release names the same user and
// workstation that took it.
void frm_generar_asientos::liberar() {
    if (!bloqueo_) return;
    datos::Seguridad().liberar_bloqueo(kPantallaBloqueo, usuario_actual(), procedimientos::sistema().obtener_nombre_maquina());
}

// Clearing the flag after the release makes a later call to liberar do nothing. The base class
// finishes the close last.
void frm_generar_asientos::paso_cierre() {
    liberar();
    bloqueo_ = false;
    ui::form_base::paso_cierre();
}

// ---------------------------------------------------------------- frm_contabilizar_previa

frm_contabilizar_previa::frm_contabilizar_previa(const Forma& forma, QWidget* padre) : ui::form_base(padre), forma_(forma) {
    // The constructor builds what both screens share and takes the differences from forma_. It
    // calls no virtual method: calcular is reached through previa, once the subclass exists.
    setModal(false);
    lstperiodo = new ui::lst(this);
    lstperiodo->setObjectName(QStringLiteral("lstperiodo"));
    lstperiodo->setMaximumWidth(180);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    cmbtipo->setMinimumContentsLength(30);
    grdresumen = grid("grdresumen", this);
    grdnocontab = grid("grdnocontab", this);
    // Makes a read-only total box that takes no focus and starts at 0, the same value previa puts
    // back before each calculation.
    auto contador = [this](const char* nombre) {
        auto* t = new ui::txt(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(90);
        t->setText(QStringLiteral("0"));
        return t;
    };
    txtcuentas = contador("txtcuentas");
    txtasientos = contador("txtasientos");
    txtconceptos = contador("txtconceptos");
    txtsincontab = contador("txtsincontab");
    btngenerar = new ui::btn(QStringLiteral("Generar Asientos"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    lblprogreso = new ui::etiqueta(this);
    lblprogreso->setObjectName(QStringLiteral("lblprogreso"));

    mostrar(grdresumen, cursor_resumen({}, true));
    // The headings come from the subclass and must follow the layouts with count columns: five for
    // the summary and four for the concepts.
    grdresumen->set_encabezados(forma_.encabezados_resumen);
    mostrar(grdnocontab, cursor_sin_regla({}, true));
    grdnocontab->set_encabezados(forma_.encabezados_sin_regla);

    connect(lstperiodo, &ui::lst::click, this, &frm_contabilizar_previa::previa);
    connect(cmbtipo, &ui::cmb::click, this, &frm_contabilizar_previa::previa);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
    connect(grdnocontab, &QAbstractItemView::doubleClicked, this, [this] { configurar_concepto(); });

    auto* izq = new QVBoxLayout;
    izq->addWidget(lstperiodo, 1);
    auto* der = new QVBoxLayout;
    auto* t = new QHBoxLayout;
    t->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Contabilización"), this));
    t->addWidget(cmbtipo, 1);
    der->addLayout(t);
    der->addWidget(grdresumen, 3);
    auto* c1 = new QHBoxLayout;
    c1->addStretch();
    c1->addWidget(new ui::etiqueta(QStringLiteral("Cuentas Afectadas"), this));
    c1->addWidget(txtcuentas);
    c1->addWidget(new ui::etiqueta(QStringLiteral("Asientos en total a generar"), this));
    c1->addWidget(txtasientos);
    der->addLayout(c1);
    // An empty label text leaves out the caption row altogether, as on the screen by document.
    if (!forma_.etiqueta_sin_regla.isEmpty()) der->addWidget(new ui::etiqueta(forma_.etiqueta_sin_regla, this));
    der->addWidget(grdnocontab, 2);
    auto* c2 = new QHBoxLayout;
    c2->addStretch();
    c2->addWidget(new ui::etiqueta(QStringLiteral("Conceptos sin Configurar"), this));
    c2->addWidget(txtconceptos);
    c2->addWidget(new ui::etiqueta(QStringLiteral("Asientos sin Contabilizar"), this));
    c2->addWidget(txtsincontab);
    der->addLayout(c2);
    auto* b = new QHBoxLayout;
    b->addWidget(lblprogreso, 1);
    b->addWidget(btngenerar);
    der->addLayout(b);
    auto* h = new QHBoxLayout(this);
    h->addLayout(izq);
    h->addLayout(der, 1);
    resize(900, 560);
}

bool frm_contabilizar_previa::init(const ui::Argumentos&) {
    lstperiodo->limpiar();
    if (auto p = datos::Contabilidad().periodos_para_contabilizar(forma_.periodos)) {
        // The id is read as a number, which loses leading zeros, so it is padded back to six
        // digits: 12024 becomes 012024. The result is the value used later as the period.
        for (int f = 0; f < p->num_filas(); ++f)
            lstperiodo->agregar(p->valor(f, "nomperiodo").texto().trimmed(),
                                QString::number(p->valor(f, "id_periodo").entero()).rightJustified(6, u'0'));
    }
    llenar_tipos(cmbtipo, forma_.origen_tipos);
    // With a single type there is no choice to make, so it is selected and fixed, and picking a
    // period is enough to get a preview.
    if (cmbtipo->count() == 1) {
        cmbtipo->setCurrentIndex(0);
        cmbtipo->setEnabled(false);
    }
    return true;
}

// Same rule as in the other form, with the period taken from the list: the stored pair must equal
// the current selection. generar needs it before using calculo_.
bool frm_contabilizar_previa::listo() const {
    return calculo_ && !listo_periodo_.isEmpty() && listo_periodo_ == lstperiodo->value() &&
           listo_tipo_ == cmbtipo->value();
}

// Recalculates for the selected period and type without writing to the journal. The counters and
// the stored result are reset first, so a missing selection or a failed calculation leaves zeros
// and nothing for generar to post.
void frm_contabilizar_previa::previa() {
    aviso_pasajero(QStringLiteral("Generando resumen de asientos"));
    for (ui::txt* t : {txtcuentas, txtasientos, txtconceptos, txtsincontab}) t->setText(QStringLiteral("0"));
    calculo_.reset();
    listo_periodo_.clear();
    listo_tipo_.clear();
    const QString periodo = lstperiodo->value();
    const QString tipo = cmbtipo->value();
    if (periodo.isEmpty() || tipo.isEmpty()) return;
    mostrar(grdresumen, cursor_resumen({}, true));
    mostrar(grdnocontab, cursor_sin_regla({}, true));
    // Each subclass supplies its own calculation here; an empty result ends the preview with the
    // grids already blank.
    auto c = calcular(periodo, tipo);
    if (!c) return;
    // The boxes show both group counts and record counts. Two accounts with 3 and 5 lines give 2
    // in txtcuentas and 8 in txtasientos, and the concepts are counted the same way.
    int lineas = 0, sin = 0;
    for (const ResumenCuenta& r : c->resumen) lineas += r.lineas;
    for (const ConceptoSinRegla& r : c->sin_regla) sin += r.registros;
    txtcuentas->setText(QString::number(c->resumen.size()));
    txtasientos->setText(QString::number(lineas));
    txtconceptos->setText(QString::number(c->sin_regla.size()));
    txtsincontab->setText(QString::number(sin));
    mostrar(grdresumen, cursor_resumen(c->resumen, true));
    mostrar(grdnocontab, cursor_sin_regla(c->sin_regla, true));
    // Moved last, after the totals and grids have read it. The pair is stored only now, so listo()
    // can't turn true for a half-finished preview.
    calculo_ = std::move(c);
    listo_periodo_ = periodo;
    listo_tipo_ = tipo;
    aviso_pasajero(QStringLiteral("Resumen mostrado"), 0);
}

// Posts the previewed lines. The check for earlier entries is made now and not during the preview,
// so looking at a period never raises the replacement question.
bool frm_contabilizar_previa::generar() {
    if (!listo()) return false;
    // Counts entries of kind A alone for this period and type; other kinds don't trigger the
    // question.
    const long long hay = lineas_existentes(listo_periodo_, listo_tipo_, QStringLiteral("A"));
    if (hay < 0) {
        zv::mensajes().aviso(QStringLiteral("No se puede contabilizar"));
        return false;
    }
    if (hay > 0 &&
        zv::mensajes().mostrar(
            QStringLiteral("El periodo o tipo de asiento a generar ya has sido procesado, ¿desea reemplazar la contabilización?"),
            QStringLiteral("Confirme Remplazo"), zv::Botones::SiNo, zv::Icono::Pregunta) != zv::Respuesta::Si)
        return false;
    CorridaAsientos corrida;
    corrida.id_periodo = listo_periodo_;
    corrida.tipo_documento = listo_tipo_;
    corrida.reemplazo = CorridaAsientos::Reemplazo::Automaticas;
    // Numbering is the part of the run that varies by screen: the receipt screen uses Contador and
    // the document screen TrasIndice.
    corrida.numeracion = forma_.numeracion;
    const ResultadoEscritura r = escribir_asientos(corrida, calculo_->lineas, [this](int escritas, int total) {
        lblprogreso->setText(QStringLiteral("Registrado Asientos: ") + porcentaje(escritas, total) + u'%');
        repintar();
    });
    if (!r.ok()) {
        // Removes the last percentage, which would otherwise suggest that part of the run had been
        // kept.
        lblprogreso->clear();
        avisar_fallo(r);
        return false;
    }
    zv::mensajes().aviso(QStringLiteral("Periodo Generado"));
    return true;
}

// Opens the rule screen for the concept in the current row. No current row or a blank id means
// there is nothing to configure, which also covers an empty grid.
void frm_contabilizar_previa::configurar_concepto() {
    const int f = grdnocontab->fila_actual();
    if (f < 0) return;
    const QString id = grdnocontab->cursor().valor(f, 0).texto().trimmed();
    if (id.isEmpty()) return;
    ui::abrir_pantalla(forma_.pantalla_regla, {zv::Valor(id)}, this);
    // When the flag is false, as on the receipt screen, the shown figures and calculo_ stay as
    // they were, and a new rule counts from the next preview. The document screen recalculates at
    // once.
    if (forma_.previa_tras_regla) previa();
}

// ---------------------------------------------------------------- the two screens

frm_contabilizar_x_recibo::frm_contabilizar_x_recibo(QWidget* padre)
    : frm_contabilizar_previa(
          Forma{QStringLiteral("R"), QStringLiteral("R"),
                {QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción de Cuenta"), QStringLiteral("Num. Asientos"),
                 QStringLiteral("Debe"), QStringLiteral("Haber")},
                {QStringLiteral("Id. Concepto"), QStringLiteral("Descripción del Concepto"), QStringLiteral("Registros"),
                 QStringLiteral("Monto")},
                QStringLiteral("Conceptos no contabilizados sin configuración (doble click sobre concepto para configurar)"),
                QStringLiteral("frm_cnfctbconc_recibo"), false, CorridaAsientos::Numeracion::Contador},
          padre) {
    setWindowTitle(QStringLiteral("Contabilización de Información Registrada por Ordenes de Cobros"));
}

// The type is left unnamed because this calculation depends on the period and the tax rate. It
// still matters to the run, since previa stores it and generar posts under it.
std::optional<Calculo> frm_contabilizar_x_recibo::calcular(const QString& periodo, const QString&) const {
    return calcular_x_recibo(periodo, tasa_igv());
}

frm_contabilizar_x_documento::frm_contabilizar_x_documento(QWidget* padre)
    : frm_contabilizar_previa(
          Forma{QStringLiteral("D"), QString(),
                {QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción de la Cuenta"), QStringLiteral("Num. Asientos"),
                 QStringLiteral("Debe"), QStringLiteral("Haber")},
                {QStringLiteral("Id. Concepto"), QStringLiteral("Descripción del Concepto"), QStringLiteral("Cantd"),
                 QStringLiteral("Monto")},
                QString(), QStringLiteral("frm_cnfctbconc"), true, CorridaAsientos::Numeracion::TrasIndice},
          padre) {
    setWindowTitle(QStringLiteral("Contabilización de Información Registrada por Documento Emitido"));
}

// Here the chosen type does take part in the calculation, and no tax rate is passed.
std::optional<Calculo> frm_contabilizar_x_documento::calcular(const QString& periodo, const QString& id_tipo) const {
    return calcular_x_documento(periodo, id_tipo);
}

}  // namespace accounting
