/*
 * Runs two dialogs over one assembly, whose id arrives as the first argument of init. The
 * attendance dialog loads the members into a grid, lets the user toggle marks there, and on update
 * writes the difference between the marks and the stored presence rows. The fine dialog checks
 * that the assembly is still open, asks for confirmation and hands the closing and the fines to
 * one server call. In both, init has to succeed first, because the later steps rely on the id it
 * stores.
 */
#include "members/frm_asistencia_asamblea.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// Record id that stands for "no presence row stored". It decides in actualizar whether a marked
// row needs an insert and whether an unmarked one has anything to delete, so it must be put back
// after a delete.
const QString kSinRegistro = QStringLiteral("0000000000");
// Grid column positions. They must follow the order of the proyectar list in leer_socios, because
// cells are read and written by these numbers.
enum Columna { kPersona, kApenom, kDni, kEstado, kAsistencia, kRegistro };

// Gives empty text when the context holds no user, so the caller needs no null check.
QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

}  // namespace

// ---------------------------------------------------------------- attendance

frm_regasistencia_asamblea::frm_regasistencia_asamblea(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Registro de Asistencia Asamblea"));
    grdsocios = con_nombre(new ui::grddatos(this), "grdsocios");
    btnactualizar = con_nombre(new ui::btn(QStringLiteral("&Actualizar Asistencia"), this), "btnactualizar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    // Just the row is passed on, so a click in any column toggles that member's mark.
    connect(grdsocios, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnactualizar, &QPushButton::clicked, this, &frm_regasistencia_asamblea::actualizar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnactualizar);
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsocios, 1);
    v->addLayout(pie);
    resize(760, 480);
}

bool frm_regasistencia_asamblea::init(const ui::Argumentos& args) {
    id_asamblea_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    // The short circuit keeps the query from running with an empty id. The argument is false
    // because the user has made no marks yet that would have to be kept.
    if (id_asamblea_.isEmpty() || !leer_socios(false)) return false;
    // Nobody marked yet: a first marking starts with everybody present.
    const zv::Cursor& c = grdsocios->cursor();
    // One stored mark is enough to leave the list as loaded. Marks 0, 0, 0 give -1 and all three
    // become 1; marks 0, 1, 0 give row 1 and nothing changes. The defaults exist in the grid alone
    // until actualizar writes them.
    if (c.localizar([](const zv::Cursor& k, int f) { return k.valor(f, kAsistencia).entero() == 1; }) < 0)
        grdsocios->modelo().modificar([](zv::Cursor& k) {
            for (int f = 0; f < k.num_filas(); ++f) k.set_valor(f, kAsistencia, Valor(1));
        });
    return true;
}

// Prepares the new rows completely before handing them to the grid, so a failed read leaves the
// rows and marks on screen as they were.
bool frm_regasistencia_asamblea::leer_socios(bool conservar) {
    const auto cur = Generales().asistencia_asamblea_socio(id_asamblea_);
    if (!cur) return false;  // the gateway has said why
    QHash<QString, int> marcas;
    // Marks are keyed by person id rather than row number, so they still reach the right member
    // when the reread list has another order or length.
    if (conservar) {
        const zv::Cursor& antes = grdsocios->cursor();
        for (int f = 0; f < antes.num_filas(); ++f)
            marcas.insert(antes.valor(f, kPersona).texto().trimmed(), static_cast<int>(antes.valor(f, kAsistencia).entero()));
    }
    zv::Cursor filas = cur->proyectar({QStringLiteral("id_persona"), QStringLiteral("apenom"), QStringLiteral("numdni"),
                                       QStringLiteral("estado"), QStringLiteral("asistencia"),
                                       QStringLiteral("id_registro")});
    for (int f = 0; f < filas.num_filas(); ++f) {
        const QString id = filas.valor(f, kPersona).texto().trimmed();
        // The user's mark wins over the stored one, while the record id stays as just read. A
        // member the user unmarked but who is still stored comes out as 0 with a real record id,
        // which the next actualizar deletes.
        const int marca = marcas.contains(id) ? marcas.value(id) : static_cast<int>(filas.valor(f, kAsistencia).entero());
        filas.set_valor(f, kAsistencia, Valor(marca));
    }
    const int actual = grdsocios->fila_actual();
    grdsocios->set_cursor(std::move(filas));
    grdsocios->set_encabezados({QStringLiteral("Id. Socio"), QStringLiteral("Apelldios y Nombres"), QStringLiteral("DNI"),
                                QStringLiteral("Estado"), QStringLiteral("Asist.")});
    grdsocios->modelo().set_columna_check(kAsistencia);
    grdsocios->setColumnHidden(kRegistro, true);
    grdsocios->setColumnWidth(kApenom, 340);
    // A negative row, meaning that none was current, becomes row 0.
    grdsocios->set_fila_actual(qMax(0, actual));
    return true;
}

bool frm_regasistencia_asamblea::marcado(int fila) const {
    return grdsocios->cursor().valor(fila, kAsistencia).entero() == 1;
}

void frm_regasistencia_asamblea::marcar(int fila) {
    if (fila < 0 || fila >= grdsocios->cursor().num_filas()) return;
    const int nueva = marcado(fila) ? 0 : 1;
    grdsocios->modelo().modificar([&](zv::Cursor& k) { k.set_valor(fila, kAsistencia, Valor(nueva)); });
}

// Works in two passes, inserts first and then deletes. Each successful write changes the row's
// record id at once, so the grid keeps matching what has been stored if a later row fails.
void frm_regasistencia_asamblea::actualizar() {
    const Generales g;
    // A write that failed names its member; the presence rows are then read again with the
    // user's marks kept, so that another press writes only what is still missing.
    auto fallo = [this](int f) {
        // The name has to be read before the reload, since f counts rows of the list being
        // replaced.
        zv::mensajes().aviso(QStringLiteral("No se pudo actualizar la asistencia de %1")
                                 .arg(grdsocios->cursor().valor(f, kApenom).texto().trimmed()));
        leer_socios(true);
    };
    const zv::Cursor& c = grdsocios->cursor();
    for (int f = 0; f < c.num_filas(); ++f) {
        // Skips unmarked members and those already stored; what remains is marked and still
        // carries the "no row" id.
        if (!marcado(f) || c.valor(f, kRegistro).texto().trimmed() != kSinRegistro) continue;
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("GEN12"));
        entidades::aaaentidadesaaa r(QStringLiteral("gen_asistencia_asamblea"));
        r.set(QStringLiteral("id_registro"), id);
        r.set(QStringLiteral("id_asamblea"), id_asamblea_);
        r.set(QStringLiteral("id_socio"), c.valor(f, kPersona).texto().trimmed());
        // An empty new id stops the run before the insert is tried. The loop cannot go on after
        // fallo, because the reloaded list may number its rows differently.
        if (id.isEmpty() || g.regasist_insertar(r) <= 0) return fallo(f);
        grdsocios->modelo().modificar([&](zv::Cursor& k) { k.set_valor(f, kRegistro, Valor(id)); });
    }
    for (int f = 0; f < c.num_filas(); ++f) {
        const QString id = c.valor(f, kRegistro).texto().trimmed();
        if (marcado(f) || id == kSinRegistro) continue;
        // Stays at -1 when no connection is obtained, so that case takes the same failure path as
        // a negative result.
        long long n = -1;
        {
            // The inner block ends the life of the connection scope before fallo can start another
            // read.
            conexion::Ambito a;
            if (a)
                n = gestor_bd::ejecutar_sentencia(
                    a.cn(), QStringLiteral("DELETE FROM gen_asistencia_asamblea WHERE Id_Registro = ?"), {Valor(id)});
        }
        // Zero deleted rows counts as success: the presence row is already gone, which is the
        // state wanted.
        if (n < 0) return fallo(f);
        grdsocios->modelo().modificar([&](zv::Cursor& k) { k.set_valor(f, kRegistro, Valor(kSinRegistro)); });
    }
    zv::mensajes().aviso(QStringLiteral("Asistencia Asamblea Actualizada"));
    cerrar();
}

// ---------------------------------------------------------------- fine run

frm_generar_multas::frm_generar_multas(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    cntfecemision = con_nombre(new ui::cntfecha(this), "cntfecemision");
    cntserie1 = cntserie::crear(QStringLiteral("I"), this);
    btnprocesar = con_nombre(new ui::btn(QStringLiteral("&Procesar y Cerrar"), this), "btnprocesar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(btnprocesar, &QPushButton::clicked, this, &frm_generar_multas::procesar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha Emsión"), this), 0, 0);
    g->addWidget(cntfecemision, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Recibo a Emitir"), this), 1, 0);
    // The series control can be null after crear. The layout then goes without it, and init
    // refuses to open the dialog, so procesar can use it unchecked.
    if (cntserie1) g->addWidget(cntserie1, 1, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnprocesar);
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(460, 180);
}

bool frm_generar_multas::init(const ui::Argumentos& args) {
    // The answer is 0 until the server call has succeeded, so leaving by any earlier way reports
    // that nothing was processed.
    retorno = Valor(0);
    id_asamblea_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id_asamblea_.isEmpty() || !cntserie1) return false;
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    return true;
}

void frm_generar_multas::procesar() {
    const Generales g;
    // The header is read afresh at each press, because the assembly may have changed since the
    // dialog opened. Just estado 1 goes on.
    const auto reg = g.registro_a_objeto(QStringLiteral("gen_asamblea_cab"), id_asamblea_);
    if (!reg) return;
    if (!reg->valido() || reg->get(QStringLiteral("estado")).entero() != 1) {
        zv::mensajes().aviso(
            QStringLiteral("La Asamblea seleccionada ya esta cerrada o anulada, no se puede procesar"));
        return;
    }
    const QString serie = cntserie1->CmbSerie->value();
    if (serie.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Recibo a Emitir"));
        return;
    }
    if (!zv::mensajes().preguntar(
            QStringLiteral("Este proceso serará el control de asistencia y se registrará las deudas por multas,"
                           "¿Seguro de Continar?"),
            QString(), zv::Icono::Ninguno))
        return;
    // An empty date box falls back to the workstation's current date. The period passed below
    // comes from that clock too, not from the chosen date: an emission in February processed in
    // March is sent with month 03.
    const QDate emision = cntfecemision->value().value_or(zv::ahora_estacion().date());
    // Closing and orders are one server transaction: a refusal (closed meanwhile by another
    // workstation) or any failure writes nothing, and the gateway has said why.
    const auto cur = g.generar_multas_asamblea(id_asamblea_, serie, emision,
                                               zv::ahora_estacion().date().toString(QStringLiteral("yyyyMM")),
                                               usuario_actual());
    if (!cur) return;
    // An empty result still counts as success; there is simply no last number to show.
    if (!cur->vacio()) cntserie1->TxtNumero->setText(cur->valor(0, QStringLiteral("ultimo")).texto());
    zv::mensajes().aviso(QStringLiteral("Asamblea Cerrada, Proceso terminado, multas asigndas"));
    retorno = Valor(1);
    cerrar();
}

}  // namespace members
