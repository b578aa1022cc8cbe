/*
 * Fills drop-down lists from server queries, all through one base class driven by a DescLista: the
 * query, an optional row filter, the order, the shown and identifier columns, and an optional
 * editor screen. The derived classes mostly just supply that description. cargar_datos runs the
 * query, filters, sorts and adds the rows, then applies a pending initial value. Where an editor
 * is named, F3 opens it, and a saved entry makes the list load again and choose it.
 */
#include "members/ctrs_especificos.h"

#include <QKeyEvent>

#include "ui/form_base.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/seguridad.h"

namespace members {

using datos::Generales;

namespace {

bool activo(const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).entero() == 1; }

// The listing is passed as a member pointer and called on a new Generales at each load, so the
// description holds no service object or rows.
DescLista catalogo(datos::Generales::Consulta (Generales::*listado)() const, const QString& id, const QString& editor) {
    return {[listado] { return (Generales().*listado)(); }, activo, QStringLiteral("descripcion"), false,
            QStringLiteral("descripcion"), id, editor};
}

}  // namespace

cmb_lista::cmb_lista(DescLista d, QWidget* padre) : ui::cmb(padre), d_(std::move(d)) {
    // Reads d_ and not d, which has already been moved from. The option is on only for lists
    // without an editor.
    set_enter_elige_primero(d_.editor.isEmpty());
}

bool cmb_lista::cargar_datos() {
    const bool primera = !valor_inicial_.isNull();
    marcar_llena();
    setear_combo();
    limpiar();
    const auto cur = d_.filas();
    // A failed query leaves the list empty but keeps valor_inicial_, so the next load that
    // succeeds still applies it.
    if (!cur) return false;
    zv::Cursor filas = d_.conservar ? cur->filtrar(d_.conservar) : *cur;
    // Without an order column the rows stay as the server sent them.
    if (!d_.orden.isEmpty()) filas.ordenar({{d_.orden, d_.descendente}});
    for (int i = 0; i < filas.num_filas(); ++i)
        agregar(filas.valor(i, d_.mostrado).texto().trimmed(), filas.valor(i, d_.identificador).texto().trimmed());
    setCurrentIndex(-1);
    if (primera) {
        const QString v = valor_inicial_;
        // Cleared so that the initial value is applied once; later loads, such as the one after
        // F3, leave the list with no row chosen.
        valor_inicial_ = QString();
        set_value(v);
    }
    return true;
}

void cmb_lista::keyPressEvent(QKeyEvent* e) {
    // Without an editor, F3 goes on to the base class like any other key.
    if (e->key() == Qt::Key_F3 && !d_.editor.isEmpty()) {
        agregar_con_editor();
        return;
    }
    ui::cmb::keyPressEvent(e);
}

// F3: no row chosen while the editor is open; a saved entry is listed again and chosen.
void cmb_lista::agregar_con_editor() {
    setCurrentIndex(-1);
    const zv::Valor r = ui::abrir_pantalla(d_.editor, argumentos_editor(), this);
    // Nothing was saved, so the list is not read again and stays with no row chosen.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    // The new entry is not in the list yet, so the load must come before set_value.
    cargar_datos();
    set_value(r.texto().trimmed());
}

cmbcategoria::cmbcategoria(QWidget* padre)
    : cmb_lista(catalogo(&Generales::catpuesto_listado, QStringLiteral("id_categoria"),
                         QStringLiteral("frm_categoria_datos")),
                padre) {}

cmbestpared::cmbestpared(QWidget* padre)
    : cmb_lista(catalogo(&Generales::estpared_listado, QStringLiteral("id_estado"), QStringLiteral("frm_estpared_datos")),
                padre) {}

cmbpisos::cmbpisos(QWidget* padre)
    : cmb_lista(catalogo(&Generales::estpiso_listado, QStringLiteral("id_estado"), QStringLiteral("frm_estpiso_datos")),
                padre) {}

// Returns nullptr after a notice when the kind is blank, so callers must check it. The kind is
// trimmed and put in capitals for the exact comparison with estafecta.
cmbmotivo* cmbmotivo::crear(const QString& tipo, QWidget* padre) {
    if (tipo.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Asigne el tipo de motivo"));
        return nullptr;
    }
    return new cmbmotivo(tipo.trimmed().toUpper(), padre);
}

cmbmotivo::cmbmotivo(const QString& tipo, QWidget* padre)
    : cmb_lista({[] { return Generales().motalbj_listado(); },
                 [tipo](const zv::Cursor& c, int f) {
                     return activo(c, f) && c.valor(f, QStringLiteral("estafecta")).texto().trimmed() == tipo;
                 },
                 QStringLiteral("desc_larga"), false, QStringLiteral("desc_larga"), QStringLiteral("id_motivo"),
                 QStringLiteral("frm_motalbj_datos")},
                padre),
      tipo_(tipo) {}

// No filter, order or editor: it shows every row of the query in the order received.
cmbpuestos::cmbpuestos(QWidget* padre)
    : cmb_lista({[] { return Generales().puestos_disponible(); }, nullptr, QString(), false,
                 QStringLiteral("descripcion"), QStringLiteral("id_puesto"), QString()},
                padre) {}

cmbtdocrec::cmbtdocrec(QWidget* padre)
    : cmb_lista({[] { return Generales().tdocrec_listado(); }, activo, QStringLiteral("descripcion"), false,
                 QStringLiteral("descripcion"), QStringLiteral("id_tdoc"), QString()},
                padre) {}

cmbuser::cmbuser(QWidget* padre)
    : cmb_lista({[] { return datos::Seguridad().lista_usuarios_activos(); }, nullptr, QString(), false,
                 QStringLiteral("mostrado"), QStringLiteral("id_usuario"),
                 QString()},
                padre) {}

cmbperiodo::cmbperiodo(Diseno d, QWidget* padre)
    : cmb_lista({[] { return Generales().periodos_listado(); },
                 [d](const zv::Cursor& c, int f) {
                     // Future periods are dropped by comparing numbers: in March 2025, "202504" is
                     // left out and "202503" stays. The date is read while loading, not when the
                     // control is built.
                     if (d.mostrar_futuros) return true;
                     const QString actual = Generales::periodo_de(zv::ahora_estacion().date());
                     return c.valor(f, QStringLiteral("id_periodo")).texto().trimmed().toLongLong() <= actual.toLongLong();
                 },
                 QStringLiteral("id_periodo"), true, QStringLiteral("nomperiodo"), QStringLiteral("id_periodo"),
                 QString()},
                padre) {
    // Setting this after the base constructor is early enough, because that constructor loads
    // nothing; the first successful cargar_datos applies it.
    if (d.iniciar_periodo_actual) valor_inicial_ = Generales::periodo_de(zv::ahora_estacion().date());
}

}  // namespace members
