/*
 * Screens for entering accounting lines by hand. The entry screen keeps the lines in its grid's
 * cursor; each new one is typed in a modal dialog, which answers with a text of four parts
 * separated by bars that the entry screen parses and checks again. Nothing reaches the database
 * until grabar converts the grid into lines and passes them to escribir_asientos. The mode given
 * to init decides whether the date is free or fixed to the opening-balance year. A separate form
 * lists the posted periods and the entry types.
 */
#include "accounting/frm_asientos_manuales.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "accounting/escritura_asientos.h"
#include "members/ctrs_personas.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Fills the record, header and detail ids of manual lines, which come from no source document.
const QString kSinOrigen = QStringLiteral("XXXXXXXXXX");

// The column order matters: grabar reads by position (0 account, 2 debe, 3 haber, 4 fecha) and
// agregar_respuesta adds its values in the same order.
zv::Cursor lista_vacia() {
    return zv::Cursor(zv::generar_nombre_cursor(),
                      {{QStringLiteral("id_cuenta"), zv::TipoColumna::Texto, 12},
                       {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 160},
                       {QStringLiteral("debe"), zv::TipoColumna::Numero, 9, 2},
                       {QStringLiteral("haber"), zv::TipoColumna::Numero, 9, 2},
                       {QStringLiteral("fecha"), zv::TipoColumna::Fecha}});
}

ui::btn* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new ui::btn(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    return b;
}

}  // namespace

txtimporte::txtimporte(QWidget* padre) : ui::txt(padre) {
    // Allows an optional minus, up to seven whole digits and up to two decimals, so 9999999.99 is
    // the largest amount that can be typed. Unfinished texts such as "-" or "12." also match,
    // which is why valor has to deal with them.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?\\d{0,7}(\\.\\d{0,2})?$")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_valor(zv::Decimal());
}

// Turns unfinished input into a number: an empty text, "-" or "." gives zero, "12." loses its
// point and gives 12.00, and a text that cannot be parsed gives zero as well.
zv::Decimal txtimporte::valor() const {
    QString t = text().trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".")) return zv::Decimal();
    if (t.endsWith(u'.')) t.chop(1);
    return zv::Decimal::desde_texto(t).value_or(zv::Decimal()).redondear(2);
}

void txtimporte::set_valor(const zv::Decimal& d) { setText(d.redondear(2).texto(2)); }

// ---------------------------------------------------------------- entry screen

frm_asiento_manual::frm_asiento_manual(QWidget* padre) : ui::form_base(padre) {
    lblanio = new ui::etiqueta(QStringLiteral("Saldo Inicial del Año:"), this);
    txtanio = new ui::txt(this);
    txtanio->setObjectName(QStringLiteral("txtanio"));
    txtanio->setReadOnly(true);
    txtanio->setFocusPolicy(Qt::NoFocus);
    txtanio->setMaximumWidth(70);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    btnagregar = boton(this, "btnagregar", QStringLiteral("&Agregar"));
    btneliminar = boton(this, "btneliminar", QStringLiteral("&Eliminar"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btngrabar->setText(QStringLiteral("&Grabar"));
    connect(btnagregar, &QPushButton::clicked, this, &frm_asiento_manual::agregar);
    connect(btneliminar, &QPushButton::clicked, this, &frm_asiento_manual::eliminar);
    connect(btngrabar, &QPushButton::clicked, this, &frm_asiento_manual::grabar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblanio);
    arriba->addWidget(txtanio);
    arriba->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneliminar);
    botones->addStretch();
    botones->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdlineas, 1);
    v->addLayout(botones);

    // The cursor goes first because it supplies the columns that the next calls act on. Column 4,
    // the date, is hidden and has no heading, but grabar still needs it.
    grdlineas->set_cursor(lista_vacia());
    grdlineas->set_encabezados(
        {QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Debe"), QStringLiteral("Haber")});
    grdlineas->setColumnHidden(4, true);
    grdlineas->set_anchos({100, 330, 100, 100});
    resize(700, 420);
}

// Accepts AM for manual entries and SI for opening balances, and returns false for any other mode.
// The text of txtanio is also the argument agregar passes to the dialog, so clearing it in AM
// leaves the date free, while the year set in SI fixes it.
bool frm_asiento_manual::init(const ui::Argumentos& args) {
    modo_ = args.empty() ? QString() : args.at(0).texto().trimmed().toUpper();
    if (modo_ == QLatin1String("AM")) {
        setWindowTitle(QStringLiteral("Registro de Asiento Manual"));
        lblanio->hide();
        txtanio->hide();
        txtanio->clear();
        return true;
    }
    if (modo_ == QLatin1String("SI")) {
        setWindowTitle(QStringLiteral("Registro de Saldo Iniciales"));
        txtanio->setText(QString::number(kAnioSaldosIniciales));
        return true;
    }
    return false;
}

// Parses account, date, debe and haber, for example "101|31/01/2024|50.00|0.00". A wrong number of
// parts, an unreadable value or an account that is not found returns false and leaves the grid as
// it was. The description is read from the account record, since the answer does not carry it.
bool frm_asiento_manual::agregar_respuesta(const QString& respuesta) {
    const QStringList p = respuesta.split(u'|');
    if (p.size() != 4) return false;
    const QDate fecha = QDate::fromString(p.at(1), QStringLiteral("dd/MM/yyyy"));
    const auto debe = zv::Decimal::desde_texto(p.at(2));
    const auto haber = zv::Decimal::desde_texto(p.at(3));
    if (!fecha.isValid() || !debe || !haber) return false;
    const auto reg = Contabilidad().registro_a_objeto(QStringLiteral("ctb_plcuentas"), p.at(0).trimmed());
    if (!reg || !reg->valido()) return false;
    zv::Cursor c = grdlineas->cursor();
    c.agregar_fila({reg->get(QStringLiteral("id_cuenta")).texto().trimmed(),
                    reg->get(QStringLiteral("descripcion")).texto().trimmed(), *debe, *haber, fecha});
    // Taken before the move, after which c can no longer be relied on for its row count.
    const int fila = c.num_filas() - 1;
    grdlineas->set_cursor(std::move(c));
    grdlineas->set_fila_actual(fila);
    return true;
}

void frm_asiento_manual::agregar() {
    const zv::Valor r =
        ui::abrir_pantalla(QStringLiteral("frm_add_asiento_manual"), {zv::Valor(txtanio->text().trimmed())}, this);
    // The dialog's answer is X unless a line was registered, so closing it adds nothing.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    agregar_respuesta(r.texto());
}

void frm_asiento_manual::eliminar() {
    if (!zv::mensajes().preguntar(QStringLiteral("¿Seguro de quitar este registro?"))) return;
    const int f = grdlineas->fila_actual();
    if (f < 0 || f >= grdlineas->cursor().num_filas()) return;
    zv::Cursor c = grdlineas->cursor();
    c.eliminar_fila(f);
    const int resto = c.num_filas();
    grdlineas->set_cursor(std::move(c));
    // Selects the row that took the deleted one's place, or the new last row: deleting index 2 of
    // three rows selects index 1.
    if (resto > 0) grdlineas->set_fila_actual(std::min(f, resto - 1));
}

// The whole list is one run of the write step: either every line is written or none, and the
// list stays for another try.
void frm_asiento_manual::grabar() {
    const zv::Cursor& c = grdlineas->cursor();
    if (!c.vacio()) {
        std::vector<LineaAsiento> lineas;
        lineas.reserve(static_cast<size_t>(c.num_filas()));
        for (int i = 0; i < c.num_filas(); ++i) {
            // The values follow the field order of LineaAsiento: account, debe, haber, record id,
            // date, origin, header id and detail id.
            lineas.push_back({c.valor(i, 0).texto().trimmed(), c.valor(i, 2).numero(), c.valor(i, 3).numero(), kSinOrigen,
                              c.valor(i, 4).fecha(), QStringLiteral("X"), kSinOrigen, kSinOrigen});
        }
        CorridaAsientos corrida;
        corrida.id_periodo.clear();  // each line in the period of its date
        corrida.tipo_documento = QStringLiteral("IM");
        corrida.tipo = QStringLiteral("M");
        // Existing entries are not replaced. No user or registration date is set here;
        // escribir_asientos supplies the current user and the station's date when they are blank
        // or invalid.
        corrida.reemplazo = CorridaAsientos::Reemplazo::Ninguno;
        corrida.numeracion = CorridaAsientos::Numeracion::Contador;
        if (!escribir_asientos(corrida, lineas).ok()) {
            zv::mensajes().aviso(QStringLiteral("No se registró el asiento: no se grabó ninguna de sus líneas"));
            return;
        }
    }
    zv::mensajes().aviso(QStringLiteral("Se ha registrado el asiento"));
    cerrar();
}

// ---------------------------------------------------------------- line dialog

frm_add_asiento_manual::frm_add_asiento_manual(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Ingrese Detalle de Asiento"));
    txtid_cuenta = new members::txtvalida(this);
    txtid_cuenta->setObjectName(QStringLiteral("txtid_cuenta"));
    txtid_cuenta->setMaxLength(12);
    // The field calls this check itself; buscar_cuenta calls the same method after a selection, so
    // both ways of entering an account obey the same rules.
    txtid_cuenta->validar = [this] { return validar_cuenta(); };
    btnbuscar = members::boton_buscar(this);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_add_asiento_manual::buscar_cuenta);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    txtdescripcion->setFocusPolicy(Qt::NoFocus);
    txtdebe = new txtimporte(this);
    txtdebe->setObjectName(QStringLiteral("txtdebe"));
    txthaber = new txtimporte(this);
    txthaber->setObjectName(QStringLiteral("txthaber"));
    cntfecha_asiento = new ui::cntfecha(this);
    cntfecha_asiento->setObjectName(QStringLiteral("cntfecha_asiento"));
    btnregistrar = boton(this, "btnregistrar", QStringLiteral("&Registrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_add_asiento_manual::registrar);

    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(txtid_cuenta);
    cuenta->addWidget(btnbuscar);
    cuenta->addStretch();
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this), 0, 0);
    g->addLayout(cuenta, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Debe"), this), 2, 0);
    g->addWidget(txtdebe, 2, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(QStringLiteral("Haber"), this), 3, 0);
    g->addWidget(txthaber, 3, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fec. Asiento"), this), 4, 0);
    g->addWidget(cntfecha_asiento, 4, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(520, 230);
}

bool frm_add_asiento_manual::init(const ui::Argumentos& args) {
    // Set before anything else so that closing the dialog without registering reads as a
    // cancellation to agregar.
    retorno = zv::Valor(QStringLiteral("X"));
    txtdebe->set_valor(zv::Decimal());
    txthaber->set_valor(zv::Decimal());
    bool ok = false;
    const int anio = args.empty() ? 0 : args.at(0).texto().trimmed().toInt(&ok);
    // A positive year fixes the date at 1 January of that year and locks the field: 2024 gives
    // 01/01/2024. An empty or non-numeric argument fails the conversion and leaves the date
    // editable.
    if (ok && anio > 0) {
        cntfecha_asiento->mostrar_fecha(QDate(anio, 1, 1));
        cntfecha_asiento->setEnabled(false);
    }
    txtid_cuenta->setFocus();
    return true;
}

// Accepts only an existing account whose tipo is D, and shows its description. A rejection empties
// both fields and returns the focus to the code. An empty code passes, so the user can leave the
// field; registrar is what insists on an account.
bool frm_add_asiento_manual::validar_cuenta() {
    const QString id = txtid_cuenta->text().trimmed();
    if (id.isEmpty()) return true;
    // Cleared before the lookup so that the description of an earlier account cannot stay beside a
    // new code.
    txtdescripcion->clear();
    const auto reg = Contabilidad().registro_a_objeto(QStringLiteral("ctb_plcuentas"), id);
    auto rechazar = [this](const QString& texto) {
        if (!texto.isEmpty()) zv::mensajes().aviso(texto);
        txtid_cuenta->clear();
        txtdescripcion->clear();
        txtid_cuenta->setFocus();
        return false;
    };
    if (!reg) return rechazar(QString());  // the gateway has said why
    if (!reg->valido()) return rechazar(QStringLiteral("El código de cuenta ingresado no se encuentra registrado"));
    if (reg->get(QStringLiteral("tipo")).texto().trimmed() != QLatin1String("D"))
        return rechazar(QStringLiteral("La cuenta ingresada no es cuenta detalle o de registro"));
    txtdescripcion->setText(reg->get(QStringLiteral("descripcion")).texto().trimmed());
    return true;
}

void frm_add_asiento_manual::buscar_cuenta() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_plctas_seleccion"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    txtid_cuenta->setText(r.texto().trimmed());
    // Needed because setText only places the code; this call checks it and fills in the
    // description.
    validar_cuenta();
}

void frm_add_asiento_manual::registrar() {
    // The description is filled only by a successful check, so requiring it also requires an
    // account that passed validar_cuenta.
    if (txtid_cuenta->text().trimmed().isEmpty() || txtdescripcion->text().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Cuenta"));
        txtid_cuenta->setFocus();
        return;
    }
    const std::optional<QDate> fecha = cntfecha_asiento->value();
    // A date can be valid for Qt and still count as empty for the application, hence the separate
    // test.
    if (!fecha || !fecha->isValid() || zv::es_fecha_vacia(*fecha)) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha"));
        return;
    }
    // The order, the bar and the dd/MM/yyyy format must match what agregar_respuesta splits and
    // parses. The amounts are not tested here, so a line with zero on both sides is accepted.
    retorno = zv::Valor(QStringList{txtid_cuenta->text().trimmed(), fecha->toString(QStringLiteral("dd/MM/yyyy")),
                                    txtdebe->valor().texto(2), txthaber->valor().texto(2)}
                            .join(u'|'));
    cerrar();
}

// ---------------------------------------------------------------- periods and entry types

ctb_asiento_manual::ctb_asiento_manual(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Formulario Base"));
    lstperiodos = new ui::lst(this);
    lstperiodos->setObjectName(QStringLiteral("lstperiodos"));
    lsttipos = new ui::lst(this);
    lsttipos->setObjectName(QStringLiteral("lsttipos"));
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Periodos Contabilizados"), this), 0, 0);
    g->addWidget(lstperiodos, 1, 0);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipos de Asiento"), this), 0, 1);
    g->addWidget(lsttipos, 1, 1);
    resize(560, 320);
}

// Each list is loaded on its own: if one query fails that list stays empty, the other is still
// filled and the form opens.
bool ctb_asiento_manual::init(const ui::Argumentos&) {
    const Contabilidad c;
    if (const auto p = c.todos_periodos_contabilizados()) {
        for (int i = 0; i < p->num_filas(); ++i)
            lstperiodos->agregar(p->valor(i, QStringLiteral("nombre_periodo")).texto().trimmed(),
                                 p->valor(i, QStringLiteral("id_periodo")).texto().trimmed());
    }
    if (const auto t = c.tasiento_listado()) {
        for (int i = 0; i < t->num_filas(); ++i)
            lsttipos->agregar(t->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                              t->valor(i, QStringLiteral("id_tipo_asiento")).texto().trimmed());
    }
    return true;
}

}  // namespace accounting
