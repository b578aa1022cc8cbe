/*
 * Runs four small catalogues through one list screen and one editor, with all that differs between
 * them held as data. Each Catalogo carries the table, columns, texts and pointers to Generales
 * methods, and the screens call through those pointers. The list opens the editor by name, passing
 * an identifier or an empty string, and reloads unless the answer is "X" or false. The reasons
 * catalogue needs more fields, so its editor extends loading, validation and saving, calling the
 * base step first each time.
 */
#include "members/frm_catalogos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;

// Built on the first call and shared by later ones. The values go by position, so two texts
// swapped by mistake still compile and simply appear in the wrong place. The 0 among them sets no
// length limit on the description.
const Catalogo& Catalogo::categoria() {
    static const Catalogo c{"gen_categoria_puestos", "id_categoria", "GEN03", "descripcion",
                            "Listado de Categoria", "frm_categoria_datos",
                            "Registro de Nueva Categoria", "Edición de Registro de Categoria", "Id. Categoria",
                            "Descripción", "Activo", 0,
                            "Ingrese Descripción de la Categoria", "Nuevo registro de Categoria Grabado",
                            "Datos de Categoria Actualizado", true,
                            &Generales::catpuesto_listado, &Generales::catpuesto_obtener_x_id,
                            &Generales::catpuesto_insertar, &Generales::catpuesto_modificar};
    return c;
}

// Has the same column names as estpiso, id_estado and descripcion. The table, the code used to
// draw identifiers and the four Generales pointers keep the two apart, so an entry copied from
// here must change all of them.
const Catalogo& Catalogo::estpared() {
    static const Catalogo c{"gen_estparedes", "id_estado", "GEN08", "descripcion",
                            "Listado de Estado de Paredes", "frm_estpared_datos",
                            "Agregar Registro de Estado de Pared", "Modificación de Registro", "Id. Estado",
                            "Descripción", "Activo", 35,
                            "Ingrese Descripción", "Nuevos Datos Registrado", "Datos Actualizados", false,
                            &Generales::estpared_listado, &Generales::estpared_obtener_x_id,
                            &Generales::estpared_insertar, &Generales::estpared_modificar};
    return c;
}

const Catalogo& Catalogo::estpiso() {
    static const Catalogo c{"gen_estpiso", "id_estado", "GEN07", "descripcion",
                            "Listado de Tipo de Pisos", "frm_estpiso_datos",
                            "Agregar Registro de Estado de Piso", "Modificación de Registro", "Id. Estado",
                            "Descripción", "Activo", 35,
                            "Ingrese Descripción", "Nuevos Datos Registrado", "Datos Actualizados", false,
                            &Generales::estpiso_listado, &Generales::estpiso_obtener_x_id,
                            &Generales::estpiso_insertar, &Generales::estpiso_modificar};
    return c;
}

// Here the description column is desc_larga. The table's further columns are not described in this
// entry; frm_motalbj_datos, named as the editor, reads and writes them.
const Catalogo& Catalogo::motivo() {
    static const Catalogo c{"gen_motaltasbajas", "id_motivo", "GEN02", "desc_larga",
                            "Listado de Motivos de Alta y Bajas", "frm_motalbj_datos",
                            "Registro de Nuevo Motivo", "Edición de Motivo", "Id. Motivo",
                            "Desc. Larga", "Estado", 90,
                            "Ingrese Descripción Larga", "Nuevo Motivo Grabado", "Registro de Motivo Actualizado", true,
                            &Generales::motalbj_listado, &Generales::motalbj_obtener_x_id,
                            &Generales::motalbj_insertar, &Generales::motalbj_modificar};
    return c;
}

// ---------------------------------------------------------------- list screen

frm_catalogo_listado::frm_catalogo_listado(const Catalogo& c, QWidget* padre) : ui::form_base(padre), cat_(c) {
    setWindowTitle(c.titulo_lista);
    grdlista1 = new ui::grdlista(this);
    grdlista1->setObjectName(QStringLiteral("grdlista1"));
    btnnuevo1 = new ui::btnnuevo(this);
    btnnuevo1->setObjectName(QStringLiteral("btnnuevo1"));
    btneditar1 = new ui::btneditar(this);
    btneditar1->setObjectName(QStringLiteral("btneditar1"));
    auto* salir = new ui::btncancelar(this);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));

    // An empty identifier makes the editor start a new entry.
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        // Column 0 holds the identifier because cargar projects the key first. With no row
        // selected the identifier is empty, so the editor opens as for a new entry.
        const int f = grdlista1->fila_actual();
        abrir_editor(f < 0 ? QString() : grdlista1->cursor().valor(f, 0).texto().trimmed());
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnnuevo1);
    botones->addWidget(btneditar1);
    botones->addStretch();
    botones->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlista1, 1);
    v->addLayout(botones);
    resize(520, 380);
}

bool frm_catalogo_listado::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// The grid shows identifier, description and the active flag; a failed query leaves it empty.
void frm_catalogo_listado::cargar() {
    const Generales g;
    // The parentheses are needed: a call binds tighter than .*, so without them the pointer itself
    // would be called.
    const auto cur = (g.*cat_.listado)();
    if (!cur) {
        grdlista1->set_cursor(zv::Cursor());
        return;
    }
    // The key must stay first, since the edit button reads the identifier from column 0.
    grdlista1->set_cursor(cur->proyectar({cat_.clave, cat_.columna_descripcion, QStringLiteral("estado")}));
}

// A cancelled editor answers "X" and the grid is left alone, selection included; a saved one
// answers with the identifier, which triggers the reload.
void frm_catalogo_listado::abrir_editor(const QString& id) {
    const zv::Valor r = ui::abrir_pantalla(cat_.editor, {zv::Valor(id)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar();
}

// ---------------------------------------------------------------- editor

frm_catalogo_datos::frm_catalogo_datos(const Catalogo& c, QWidget* padre) : ui::form_base(padre), cat_(c) {
    setModal(true);
    set_sin_cierre(c.sin_cierre);
    txtid = new ui::txt(this);
    txtid->setObjectName(QStringLiteral("txt") + c.clave);
    txtid->setReadOnly(true);
    txtid->setFocusPolicy(Qt::NoFocus);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txt") + c.columna_descripcion);
    // Zero means no limit of its own. Passing it on to setMaxLength would keep the user from
    // typing anything.
    if (c.largo_descripcion > 0) txtdescripcion->setMaxLength(c.largo_descripcion);
    chkestado = new ui::chk(c.etiqueta_activo, this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_catalogo_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = zv::Valor(QStringLiteral("X"));
        cerrar();
    });

    // Kept as a member so that a derived editor can add rows; 0 and 1 are taken here.
    rejilla = new QGridLayout;
    rejilla->addWidget(new ui::etiqueta(c.etiqueta_id, this), 0, 0);
    rejilla->addWidget(txtid, 0, 1);
    rejilla->addWidget(new ui::etiqueta(c.etiqueta_descripcion, this), 1, 0);
    rejilla->addWidget(txtdescripcion, 1, 1);
    rejilla->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(chkestado);
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(rejilla);
    v->addStretch();
    v->addLayout(pie);
    resize(460, 170);
}

// The result is "X" until grabar replaces it, so closing the window by any other route counts as a
// cancel. An identifier that finds a row opens it for editing; an empty one, or one without a row,
// leads to a new entry. Only a failed query keeps the editor from opening.
bool frm_catalogo_datos::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        const Generales g;
        const auto cur = (g.*cat_.obtener)(id);
        if (!cur) return false;  // the gateway has said why
        if (!cur->vacio()) {
            accion = QStringLiteral("E");
            setWindowTitle(cat_.titulo_edicion);
            txtid->setText(cur->valor(0, cat_.clave).texto().trimmed());
            desde_fila(*cur);
            chkestado->setEnabled(true);
            return true;
        }
    }
    // A new entry is always active.
    accion = QStringLiteral("N");
    setWindowTitle(cat_.titulo_nuevo);
    txtid->clear();
    chkestado->set_value(1);
    chkestado->setEnabled(false);
    return true;
}

// Reads row 0 without a check, so the cursor must not be empty; init tests that before calling.
void frm_catalogo_datos::desde_fila(const zv::Cursor& c) {
    txtdescripcion->setText(c.valor(0, cat_.columna_descripcion).texto().trimmed());
    chkestado->set_value(static_cast<int>(c.valor(0, QStringLiteral("estado")).entero()));
}

// Returns true when the field is missing, having warned the user and moved the focus there. Text
// made only of spaces counts as missing.
bool frm_catalogo_datos::falta(ui::txt* campo, const QString& aviso) {
    if (!campo->text().trimmed().isEmpty()) return false;
    zv::mensajes().aviso(aviso);
    campo->setFocus();
    return true;
}

bool frm_catalogo_datos::validar() { return !falta(txtdescripcion, cat_.falta_descripcion); }

// Takes the identifier from its text box, so grabar must have placed a newly drawn one there
// first.
void frm_catalogo_datos::a_registro(zv::Registro& r) const {
    r.set(cat_.clave, txtid->text().trimmed());
    r.set(cat_.columna_descripcion, txtdescripcion->text().trimmed());
    r.set(QStringLiteral("estado"), chkestado->value());
}

void frm_catalogo_datos::grabar() {
    if (!validar()) return;
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        // Drawn at each attempt: a failed insert uses up its identifier.
        const QString id = procedimientos::sistema().generar_indice(cat_.codigo);
        // Without an identifier nothing is written, and the editor stays open with what was typed.
        if (id.isEmpty()) return;
        txtid->setText(id);
    }
    entidades::aaaentidadesaaa reg(cat_.tabla);
    a_registro(reg);
    const Generales g;
    // A result of zero or less counts as failure. The editor then stays open with accion unchanged
    // and the result still "X", so the user can save again or cancel without causing a reload.
    if ((g.*(nuevo ? cat_.insertar : cat_.modificar))(reg) <= 0) return;
    // Returning the identifier, which is neither "X" nor false, tells the list to reload.
    retorno = zv::Valor(txtid->text().trimmed());
    zv::mensajes().aviso(nuevo ? cat_.grabado_nuevo : cat_.grabado_edicion);
    cerrar();
}

// ---------------------------------------------------------------- reasons editor

frm_motalbj_datos::frm_motalbj_datos(QWidget* padre) : frm_catalogo_datos(Catalogo::motivo(), padre) {
    txtdesc_corta = new ui::txt(this);
    txtdesc_corta->setObjectName(QStringLiteral("txtdesc_corta"));
    txtdesc_corta->setMaxLength(30);
    opttipo = new ui::opts(this, Qt::Horizontal);
    opttipo->setObjectName(QStringLiteral("opttipo"));
    // The order fixes the values used by the rest of this class: "Alta" is 1, "Baja" is 2, and 0
    // means no choice. Another order would swap the letters saved in estafecta.
    opttipo->agregar_opcion(QStringLiteral("Alta"));
    opttipo->agregar_opcion(QStringLiteral("Baja"));
    chkreq_recb = new ui::chk(QStringLiteral("Genera Movimiento en Caja"), this);
    chkreq_recb->setObjectName(QStringLiteral("chkreq_recb"));
    // Rows 2 to 4 continue the grid below the two rows placed by the base editor.
    rejilla->addWidget(new ui::etiqueta(QStringLiteral("Desc. Corta"), this), 2, 0);
    rejilla->addWidget(txtdesc_corta, 2, 1);
    rejilla->addWidget(new ui::etiqueta(QStringLiteral("Tipo"), this), 3, 0);
    rejilla->addWidget(opttipo, 3, 1);
    rejilla->addWidget(chkreq_recb, 4, 1);
    resize(520, 230);
}

bool frm_motalbj_datos::init(const ui::Argumentos& args) {
    if (!frm_catalogo_datos::init(args)) return false;
    // Only a new entry is prepared here; a stored one gets its type in desde_fila. The caller may
    // pass "A" or "B" as second argument to fix the type: "b" becomes "B", selects option 2 and
    // locks the choice. Anything else gives 0 and leaves it open.
    if (accion == QLatin1String("N")) {
        const QString tipo = args.size() > 1 ? args.at(1).texto().trimmed().toUpper() : QString();
        const int op = tipo == QLatin1String("A") ? 1 : tipo == QLatin1String("B") ? 2 : 0;
        opttipo->set_value(op);
        opttipo->setEnabled(op == 0);
    }
    return true;
}

void frm_motalbj_datos::desde_fila(const zv::Cursor& c) {
    frm_catalogo_datos::desde_fila(c);
    txtdesc_corta->setText(c.valor(0, QStringLiteral("desc_corta")).texto().trimmed());
    const QString tipo = c.valor(0, QStringLiteral("estafecta")).texto().trimmed();
    // A stored value other than "A" or "B" shows no choice, so validar will ask for one before the
    // entry can be saved again.
    opttipo->set_value(tipo == QLatin1String("A") ? 1 : tipo == QLatin1String("B") ? 2 : 0);
    opttipo->setEnabled(true);
    chkreq_recb->set_value(static_cast<int>(c.valor(0, QStringLiteral("req_recb")).entero()));
}

// The base check comes first, so the messages follow the order of the fields on screen, one at a
// time.
bool frm_motalbj_datos::validar() {
    if (!frm_catalogo_datos::validar()) return false;
    if (falta(txtdesc_corta, QStringLiteral("Ingrese Descripción Corta"))) return false;
    if (opttipo->value() == 0) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Tipo"));
        opttipo->setFocus();
        return false;
    }
    return true;
}

void frm_motalbj_datos::a_registro(zv::Registro& r) const {
    frm_catalogo_datos::a_registro(r);
    r.set(QStringLiteral("desc_corta"), txtdesc_corta->text().trimmed());
    // Whatever is not 1 is written as "B". This relies on validar having refused 0 beforehand,
    // which grabar ensures by validating before it fills the record.
    r.set(QStringLiteral("estafecta"), opttipo->value() == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    r.set(QStringLiteral("req_recb"), chkreq_recb->value());
}

}  // namespace members
