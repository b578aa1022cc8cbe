/*
 * Lists the registered people in a grid and edits one of them in a modal form. The list opens the
 * editor with an id, or with an empty text for a new record, and gets back either "X" or the saved
 * id, which it uses to rebuild the grid on that row. In the editor, init chooses the mode and
 * keeps it in accion ("N" new, "E" edit); the DNI lookup, the record building and the choice
 * between insert and update all depend on it. Saving checks the fields, settles the id, fills the
 * record and calls the gateway, in that order.
 */
#include "members/frm_personas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// "PATERNO MATERNO, NOMBRES", each part trimmed.
QString nombre_listado(const zv::Cursor& c, int f) {
    // With "ROJAS", "DIAZ" and "ANA" the result is "ROJAS DIAZ, ANA". The grid is sorted by this
    // text and the search box matches from its start, so a change of format changes both.
    return c.valor(f, QStringLiteral("apepat")).texto().trimmed() + u' ' +
           c.valor(f, QStringLiteral("apemat")).texto().trimmed() + QStringLiteral(", ") +
           c.valor(f, QStringLiteral("nombres")).texto().trimmed();
}

// Limits a text box to digits. With maximo 8 the pattern becomes [0-9]{0,8}; the lower bound of 0
// lets the user empty the box, so a required field still needs its own check in validar. The
// validator has the box as parent and is deleted with it.
void solo_digitos(QLineEdit* t, int maximo) {
    t->setMaxLength(maximo);
    t->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maximo)), t));
}

}  // namespace

// ---------------------------------------------------------------- list

frm_personas_listado::frm_personas_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Personas"));
    txtbuscar = con_nombre(new ui::txt(this), "txtbuscar");
    grdpersonas = con_nombre(new ui::grddatos(this), "grdpersonas");
    btnnuevo1 = con_nombre(new ui::btnnuevo(this), "btnnuevo1");
    btneditar1 = con_nombre(new ui::btneditar(this), "btneditar1");
    btnliquidar = con_nombre(new ui::btn(QStringLiteral("Liquidación de Socio"), this), "btnliquidar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_personas_listado::buscar);
    // A click on a row does not change the search text, so buscar would not run; the red
    // background of a failed search has to be cleared here.
    connect(grdpersonas, &QAbstractItemView::clicked, this, [this] { txtbuscar->setStyleSheet(QString()); });
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    // With no current row id_actual gives an empty text, which the editor takes as a request for a
    // new record.
    connect(btneditar1, &QPushButton::clicked, this, [this] { abrir_editor(id_actual()); });
    // Going through the button's click keeps one path for editing, and a disabled button ignores
    // the double click as well.
    connect(grdpersonas, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    // The settlement screen needs a person, so nothing opens while no row is current.
    connect(btnliquidar, &QPushButton::clicked, this, [this] {
        const QString id = id_actual();
        if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_liquida_socio"), {Valor(id)}, this);
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Buscador"), this));
    arriba->addWidget(txtbuscar, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo1);
    pie->addWidget(btneditar1);
    pie->addWidget(btnliquidar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdpersonas, 1);
    v->addLayout(pie);
    resize(760, 480);
}

bool frm_personas_listado::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Reads the people again and replaces the whole grid content, then puts the cursor on the person
// whose id is in actual. An empty or unknown id ends on row 0.
void frm_personas_listado::actualizar_grilla(const QString& actual) {
    const auto cur = Generales().persona_listado();
    // Column positions matter here: buscar reads the name at 0, the tick columns are 2 to 4 and
    // the hidden id is 5. A new column in the middle means changing those numbers and the
    // headings.
    zv::Cursor filas(QStringLiteral("curpersonas"),
                     {{QStringLiteral("nombre")}, {QStringLiteral("numdni")},
                      {QStringLiteral("socio"), zv::TipoColumna::Numero},
                      {QStringLiteral("inquilino"), zv::TipoColumna::Numero},
                      {QStringLiteral("tercero"), zv::TipoColumna::Numero}, {QStringLiteral("id_persona")}});
    // When the query gives no cursor, filas keeps its columns but has no rows, and the grid is
    // shown empty.
    if (cur)
        for (int f = 0; f < cur->num_filas(); ++f)
            filas.agregar_fila({Valor(nombre_listado(*cur, f)), cur->valor(f, QStringLiteral("numdni")),
                                cur->valor(f, QStringLiteral("socio")), cur->valor(f, QStringLiteral("inquilino")),
                                cur->valor(f, QStringLiteral("tercero")), cur->valor(f, QStringLiteral("id_persona"))});
    // Sorting has to come before the move, since filas must not be used afterwards.
    filas.ordenar({{QStringLiteral("nombre")}});
    grdpersonas->set_cursor(std::move(filas));
    grdpersonas->set_encabezados({QStringLiteral("Apellidos y Nombres"), QStringLiteral("DNI"),
                                  QStringLiteral("Socio"), QStringLiteral("Inquilino"), QStringLiteral("Tercero")});
    // Columns 2, 3 and 4 hold socio, inquilino and tercero, numeric flags shown as ticks.
    for (int c = 2; c <= 4; ++c) grdpersonas->modelo().set_columna_check(c);
    // The id gets no heading and is hidden, but it stays in the cursor because id_actual and the
    // search for the saved row read it there.
    grdpersonas->setColumnHidden(5, true);
    const int f =
        actual.isEmpty() ? 0 : grdpersonas->cursor().localizar(QStringLiteral("id_persona"), Valor(actual));
    // localizar gives a negative number when the id is not in the list, and that falls back to the
    // first row.
    grdpersonas->set_fila_actual(f < 0 ? 0 : f);
}

// Gives the trimmed id of the current row, or an empty text when there is none; callers take the
// empty text as "no selection".
QString frm_personas_listado::id_actual() const {
    const int f = grdpersonas->fila_actual();
    return f < 0 ? QString() : grdpersonas->cursor().valor(f, QStringLiteral("id_persona")).texto().trimmed();
}

// Moves to the first row whose full name starts with the typed text, ignoring case: "roj" stops at
// "ROJAS DIAZ, ANA", while "diaz" does not, because the match begins at the paternal surname. It
// runs on each change of the text.
void frm_personas_listado::buscar(const QString& texto) {
    const QString t = texto.trimmed();
    const zv::Cursor& c = grdpersonas->cursor();
    // Clearing the box goes back to row 0 and counts as found, so the red background goes away
    // too.
    const int f = t.isEmpty() ? 0 : c.localizar([&t](const zv::Cursor& k, int i) {
        return k.valor(i, 0).texto().startsWith(t, Qt::CaseInsensitive);
    });
    txtbuscar->setStyleSheet(f < 0 ? QStringLiteral("background-color: rgb(255,0,0);") : QString());
    // The conditional covers the whole "f < 0 && c.vacio()" test: a failed search passes its
    // negative row on, except with an empty grid, where 0 is passed.
    grdpersonas->set_fila_actual(f < 0 && c.vacio() ? 0 : f);
}

// Opens the editor and waits for its result. "X" or a false value means nothing was saved and the
// grid stays as it is; any other value is the id to show after the refresh.
void frm_personas_listado::abrir_editor(const QString& id) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_personas_datos"), {Valor(id)}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar_grilla(r.texto().trimmed());
}

// ---------------------------------------------------------------- editor

frm_personas_datos::frm_personas_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_persona = con_nombre(new ui::txt(this), "txtid_persona");
    // The id is never typed: cargar_registro fills it from the stored row and grabar sets it for a
    // new person.
    txtid_persona->setReadOnly(true);
    txtid_persona->setFocusPolicy(Qt::NoFocus);
    txtid_persona->setMaxLength(8);
    txtnumdni = con_nombre(new ui::txt(this), "txtnumdni");
    solo_digitos(txtnumdni, 8);
    txtnumruc = con_nombre(new ui::txt(this), "txtnumruc");
    solo_digitos(txtnumruc, 11);
    txtapepat = con_nombre(new ui::txt(this), "txtapepat");
    txtapepat->setMaxLength(40);
    txtapemat = con_nombre(new ui::txt(this), "txtapemat");
    txtapemat->setMaxLength(40);
    txtnombres = con_nombre(new ui::txt(this), "txtnombres");
    txtnombres->setMaxLength(45);
    // The order of the options fixes their values: 1 is Masculino, 2 is Femenino and 0 means none
    // chosen. cargar_registro and datos_a_objeto translate these numbers to and from "M" and "F".
    optsexo = con_nombre(new ui::opts(this, Qt::Horizontal), "optsexo");
    optsexo->agregar_opcion(QStringLiteral("Masculino"));
    optsexo->agregar_opcion(QStringLiteral("Femenino"));
    cntfecnac = con_nombre(new ui::cntfecha(this), "cntfecnac");
    txtfolio = con_nombre(new ui::txt(this), "txtfolio");
    txtfolio->setMaxLength(3);
    txtuser_sol = con_nombre(new ui::txt(this), "txtuser_sol");
    txtuser_sol->set_mayusculas(false);
    txtuser_sol->setMaxLength(25);
    txtclave_user = con_nombre(new ui::txt(this), "txtclave_user");
    txtclave_user->set_mayusculas(false);
    txtclave_user->setMaxLength(25);
    txtclave_user->setEchoMode(QLineEdit::Password);  // a masked box offers no copy or drag
    txtclave_user->setContextMenuPolicy(Qt::NoContextMenu);
    chksocio = con_nombre(new ui::chk(QStringLiteral("Socio"), this), "chksocio");
    chkinquilino = con_nombre(new ui::chk(QStringLiteral("Inquilino"), this), "chkinquilino");
    chktercero = con_nombre(new ui::chk(QStringLiteral("Tercero"), this), "chktercero");
    chkreporte_deuda = con_nombre(new ui::chk(QStringLiteral("Rpt. de Deudas"), this), "chkreporte_deuda");
    btnarchivos = con_nombre(new ui::btn(QStringLiteral("Archivos"), this), "btnarchivos");
    btnarchivos->setToolTip(QStringLiteral("Documentos de la persona"));
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = con_nombre(new ui::btncancelar(this), "btncancelar");

    // The lookup runs when the user leaves the DNI box, not at each digit, so it gets the number
    // as finally typed.
    connect(txtnumdni, &ui::txt::perdio_foco, this, &frm_personas_datos::consultar_dni);
    // Pads the folio with zeros to its full width of 3, so "7" becomes "007". An empty folio stays
    // empty and does not turn into "000".
    connect(txtfolio, &ui::txt::perdio_foco, this, [this] {
        const QString f = txtfolio->text().trimmed();
        if (!f.isEmpty()) txtfolio->setText(f.rightJustified(3, u'0'));
    });
    connect(btnarchivos, &QPushButton::clicked, this, &frm_personas_datos::abrir_archivos);
    connect(btngrabar, &QPushButton::clicked, this, &frm_personas_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        // The list reads this "X" as a cancelled edit and does not refresh.
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    int fila = 0;
    // Places a label at column col and its control in the next one, over ancho columns. fila is
    // captured by reference, so each ++fila below moves the following pairs down. Starting at
    // column 2 gives the second pair of a row; a width of 3 from column 0 fills the row.
    auto par = [&](const QString& etiqueta, QWidget* control, int col = 0, int ancho = 1) {
        g->addWidget(new ui::etiqueta(etiqueta, this), fila, col);
        g->addWidget(control, fila, col + 1, 1, ancho);
    };
    par(QStringLiteral("Id. Persona"), txtid_persona);
    g->addWidget(btnarchivos, fila, 3);
    ++fila;
    par(QStringLiteral("D.N.I."), txtnumdni);
    par(QStringLiteral("R.U.C."), txtnumruc, 2);
    ++fila;
    par(QStringLiteral("Apellido Paterno"), txtapepat, 0, 3);
    ++fila;
    par(QStringLiteral("Apellido Materno"), txtapemat, 0, 3);
    ++fila;
    par(QStringLiteral("Nombres"), txtnombres, 0, 3);
    ++fila;
    par(QStringLiteral("Sexo"), optsexo);
    par(QStringLiteral("Fec. Nacimiento"), cntfecnac, 2);
    ++fila;
    par(QStringLiteral("Folio Insc."), txtfolio);
    ++fila;
    par(QStringLiteral("Usuario Sol"), txtuser_sol);
    par(QStringLiteral("Clave Sol"), txtclave_user, 2);
    ++fila;
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(chksocio);
    tipos->addWidget(chkinquilino);
    tipos->addWidget(chktercero);
    tipos->addStretch();
    tipos->addWidget(chkreporte_deuda);
    g->addLayout(tipos, fila, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(640, 380);
}

bool frm_personas_datos::init(const ui::Argumentos& args) {
    // Set before anything else, so closing the form without saving already counts as a cancel.
    retorno = Valor(QStringLiteral("X"));
    // A missing argument and a blank one mean the same: a new record.
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) return cargar_registro(id);
    setWindowTitle(QStringLiteral("Nuevo Registro de Persona"));
    accion = QStringLiteral("N");
    return true;
}

// Fills the form from the stored row and switches to edit mode. Returning false makes init fail as
// well.
bool frm_personas_datos::cargar_registro(const QString& id) {
    const auto cur = Generales().persona_para_editar(id);
    if (!cur) return false;  // the gateway has said why
    // An id with no row behind it turns into a new record. The empty arguments take init down its
    // new-record branch, so the two methods cannot call each other in a loop.
    if (cur->vacio()) return init({});
    auto texto = [&cur](const char* c) { return cur->valor(0, QString::fromLatin1(c)).texto().trimmed(); };
    auto entero = [&cur](const char* c) {
        return static_cast<int>(cur->valor(0, QString::fromLatin1(c)).entero());
    };
    txtid_persona->setText(texto("id_persona"));
    txtnumdni->setText(texto("numdni"));
    txtnumruc->setText(texto("numruc"));
    txtapepat->setText(texto("apepat"));
    txtapemat->setText(texto("apemat"));
    txtnombres->setText(texto("nombres"));
    const QString sexo = texto("sexo");
    // Any stored value other than "M" or "F" leaves no option chosen, and validar then asks for
    // one before the record can be saved.
    optsexo->set_value(sexo == QLatin1String("M") ? 1 : sexo == QLatin1String("F") ? 2 : 0);
    const Valor fecnac = cur->valor(0, QStringLiteral("fecnac"));
    // A null or invalid date is not shown, so the user has to enter one before saving.
    if (!fecnac.es_nulo() && fecnac.fecha().isValid()) cntfecnac->mostrar_fecha(fecnac.fecha());
    txtfolio->setText(texto("folio"));
    // Read without the trim that the texto helper applies; datos_a_objeto writes it back untrimmed
    // too, so spaces in it survive an edit.
    txtuser_sol->setText(cur->valor(0, QStringLiteral("user_sol")).texto());
    const QString clave = cur->valor(0, QStringLiteral("clave_user")).texto();
    // The stored value is encrypted and is shown decrypted in the masked box. An empty one skips
    // the conversion here and again when saving, so empty stays empty.
    txtclave_user->setText(clave.isEmpty() ? QString() : procedimientos::sistema().desencriptar(clave));
    chksocio->set_value(entero("socio"));
    chkinquilino->set_value(entero("inquilino"));
    chktercero->set_value(entero("tercero"));
    chkreporte_deuda->set_value(entero("reporte_deuda"));
    // These three values have no field on the form. They are kept from the loaded row so that
    // datos_a_objeto can write them back unchanged.
    fecregistro_ = cur->valor(0, QStringLiteral("fecregistro"));
    user_registra_ = texto("user_registra");
    id_estado_ = texto("id_estado");
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Nuevo Documento"));
    // The DNI is fixed after the first save. For a person added without the Socio tick it is also
    // the id_persona, as grabar shows.
    txtnumdni->setEnabled(false);
    return true;
}

// Fills in the names for the typed DNI from the lookup service. It works for new records only, so
// an edit never has its stored names replaced.
void frm_personas_datos::consultar_dni() {
    if (accion != QLatin1String("N")) return;
    const QString dni = txtnumdni->text().trimmed();
    if (dni.isEmpty()) return;
    datos::Apis apis;
    // When ajustes_apis is set, its settings replace the default ones, but the token still comes
    // from the default object, which is read before the assignment overwrites it.
    if (ajustes_apis) apis = datos::Apis(*ajustes_apis, apis.token);
    const auto r = apis.ejecutar_consulta_dni(dni);
    // No result object (a refused number, no answer): the lookup has given its own message.
    if (!r) return;
    // The flag is compared as upper-case text, so "true", "True" and "TRUE" all count as success.
    if (r->get(QStringLiteral("success")).texto().trimmed().toUpper() == QLatin1String("TRUE")) {
        txtapepat->setText(r->get(QStringLiteral("apellidopaterno")).texto());
        txtapemat->setText(r->get(QStringLiteral("apellidomaterno")).texto());
        txtnombres->setText(r->get(QStringLiteral("nombres")).texto());
        // The names are now filled in and the sex is not taken from the answer, so the focus goes
        // to the next thing to enter.
        optsexo->opcion(1)->setFocus();
        return;
    }
    zv::mensajes().aviso(QStringLiteral("El DNI ingresado no esta registrado"));
    // Clears names that may belong to a DNI looked up earlier. The number itself stays, and the
    // user can type the names by hand.
    txtapepat->clear();
    txtapemat->clear();
    txtnombres->clear();
    txtapepat->setFocus();
}

void frm_personas_datos::abrir_archivos() {
    const QString id = txtid_persona->text().trimmed();
    // Documents are opened by id_persona, and a new record has none until grabar sets it.
    if (id.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de estar el registro grabado"));
        return;
    }
    ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {Valor(id)}, this);
}

// The checks are joined with ||, so the first one that fails shows its message, takes the focus
// and stops the rest; the user sees one message at a time, in the order written here. R.U.C.,
// folio and the two Sol fields are optional.
bool frm_personas_datos::validar() {
    const auto falta = falta_dato;
    return !(falta(txtnumdni->text().trimmed().isEmpty(), txtnumdni, "Ingrese Documento Nacional de Identidad") ||
             falta(txtapepat->text().trimmed().isEmpty(), txtapepat, "Ingrese Apellido Paterno") ||
             falta(txtapemat->text().trimmed().isEmpty(), txtapemat, "Ingrese Apellido Materno") ||
             falta(txtnombres->text().trimmed().isEmpty(), txtnombres, "Ingrese Nombres") ||
             falta(optsexo->value() == 0, optsexo, "Seleccione Sexo") ||
             falta(!cntfecnac->value().has_value(), cntfecnac, "Ingrese fecha de nacimiento") ||
             falta(chksocio->value() + chkinquilino->value() + chktercero->value() == 0, chksocio,
                   "Debe de seleccionar al menos una opción de tipo Socio | inquilino | tercero"));
}

// Copies the form into the record for both insert and update. It expects validar to have passed
// and the id box to be filled already.
void frm_personas_datos::datos_a_objeto(zv::Registro& r) const {
    const bool nuevo = accion == QLatin1String("N");
    r.set(QStringLiteral("id_persona"), txtid_persona->text().trimmed());
    r.set(QStringLiteral("numdni"), txtnumdni->text().trimmed());
    r.set(QStringLiteral("numruc"), txtnumruc->text().trimmed());
    r.set(QStringLiteral("apepat"), txtapepat->text().trimmed());
    r.set(QStringLiteral("apemat"), txtapemat->text().trimmed());
    r.set(QStringLiteral("nombres"), txtnombres->text().trimmed());
    // Everything except option 1 is written as "F", so this relies on validar having refused a
    // form with no option chosen.
    r.set(QStringLiteral("sexo"), optsexo->value() == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    r.set(QStringLiteral("fecnac"), cntfecnac->valor());
    r.set(QStringLiteral("folio"), txtfolio->text().trimmed());
    r.set(QStringLiteral("user_sol"), txtuser_sol->text());
    const QString clave = txtclave_user->text();
    r.set(QStringLiteral("clave_user"), clave.isEmpty() ? QString() : procedimientos::sistema().encriptar(clave));
    r.set(QStringLiteral("socio"), chksocio->value());
    r.set(QStringLiteral("inquilino"), chkinquilino->value());
    r.set(QStringLiteral("tercero"), chktercero->value());
    r.set(QStringLiteral("reporte_deuda"), chkreporte_deuda->value());
    if (nuevo) {
        const auto& u = zv::ctx().ouser;
        r.set(QStringLiteral("fecregistro"), procedimientos::sistema().obtener_fecha_actual());
        // With no user object in the context the field is written empty.
        r.set(QStringLiteral("user_registra"), u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString());
        // The first match wins: a person ticked as both Socio and Inquilino gets "00", an
        // Inquilino who is not Socio gets the parameter "per02", and a Tercero alone gets an empty
        // state.
        const QString estado = chksocio->value() == 1       ? QStringLiteral("00")
                               : chkinquilino->value() == 1 ? procedimientos::parametros().texto(QStringLiteral("per02")).trimmed()
                                                            : QString();
        r.set(QStringLiteral("id_estado"), estado);
    } else {
        // An update keeps the registration data and the state of the loaded row, so changing the
        // Socio or Inquilino tick during an edit does not recompute id_estado.
        r.set(QStringLiteral("fecregistro"), fecregistro_);
        r.set(QStringLiteral("user_registra"), user_registra_);
        r.set(QStringLiteral("id_estado"), id_estado_);
    }
}

// Saves the form and closes it on success. On each failure path it returns with the form open and
// the typed data in place.
void frm_personas_datos::grabar() {
    if (!validar()) return;
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        // A new person's id is the DNI unless Socio is ticked: DNI 12345678 as Inquilino gets id
        // "12345678", while a Socio gets the next index from "GEN01". An empty index stops the
        // save.
        QString id = txtnumdni->text().trimmed();
        if (chksocio->value() == 1) {
            id = procedimientos::sistema().generar_indice(QStringLiteral("GEN01"));
            if (id.isEmpty()) return;
        }
        // Must happen before datos_a_objeto, which reads the id from this box.
        txtid_persona->setText(id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("gen_personas"));
    datos_a_objeto(reg);
    const Generales g;
    if ((nuevo ? g.persona_insertar(reg) : g.persona_modificar(reg)) <= 0) {
        // The gateway has reported it; everything typed stays, the id is drawn again next time.
        if (nuevo) txtid_persona->clear();
        return;
    }
    // Set after the gateway call has succeeded; the list uses it to place the cursor on the saved
    // person.
    retorno = Valor(txtid_persona->text().trimmed());
    zv::mensajes().aviso(nuevo ? QStringLiteral("Registro de Persona Agregado") : QStringLiteral("Registro Actualizado"));
    cerrar();
}

}  // namespace members
