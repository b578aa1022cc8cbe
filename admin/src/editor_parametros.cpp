/*
 * Builds the controls that edit stored parameters and writes back the ones whose value changed.
 * crear turns a Fila into a Control: a widget with one function that loads a zv::Valor into it and
 * one that reads it back, so callers need not know the widget's type. construir lays out the rows
 * and keeps their Controls by code in controles_. Escritura pairs reading functions with initial
 * values, which must be set once the widgets are loaded, because cambiados and grabar compare
 * against them. recrear_parametros replaces the context's parameter set, the one parametro reads.
 */
#include "admin/editor_parametros.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "accounting/ctrs_contables.h"
#include "billing/ctrs_caja.h"
#include "members/ctrs_personas.h"
#include "ui/ctrs_genericos.h"
#include "ui/dialogos_archivo.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/seguridad.h"

namespace admin {

namespace {

zv::Valor texto_de(const QString& t) { return zv::Valor(t.trimmed()); }

// A lists' value: the identifier of the chosen entry, empty when none.
template <class L>
Control lista(L* l, Clase clase) {
    // Both functions trim, so padding around a stored identifier neither stops the entry from
    // being found nor comes back in the value read.
    return {l, clase, [l](const zv::Valor& v) { l->set_value(v.texto().trimmed()); },
            [l] { return texto_de(l->value()); }};
}

ui::txt* caja_ruta(const QString& codigo, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QStringLiteral("txt") + codigo);
    // Keeps the path as the dialog gave it: on a case-sensitive file system another spelling is
    // another file.
    t->set_mayusculas(false);
    t->setReadOnly(true);
    t->setMinimumWidth(360);
    return t;
}

QWidget* con_boton(ui::txt* caja, const QString& codigo, const std::function<void()>& pulsar, QWidget* padre) {
    auto* fila = new QWidget(padre);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    // The box moves from its first parent into the row, so hiding or deleting the row takes box
    // and button together.
    caja->setParent(fila);
    auto* b = new ui::btn(QStringLiteral("..."), fila);
    b->setObjectName(QStringLiteral("btn") + codigo);
    b->setFixedWidth(32);
    QObject::connect(b, &QPushButton::clicked, fila, pulsar);
    h->addWidget(caja, 1);
    h->addWidget(b);
    return fila;
}

// The root of the drive the program runs from.
QString unidad_actual() { return QStorageInfo(QDir::currentPath()).rootPath(); }

// A folder as the parameters keep it: ending in this platform's separator (empty stays empty).
QString con_separador_final(const QString& carpeta) {
    // Either slash counts as an ending, whatever the platform: "D:/copias/" stays as it is, while
    // "D:/copias" on Windows gets a backslash.
    if (carpeta.isEmpty() || carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) return carpeta;
    return carpeta + QDir::separator();
}

}  // namespace

// The meaning of f.a depends on the class: longest text for the text boxes, lower bound for
// Contador (f.b is the upper one), first constructor argument for Monto. The returned functions
// hold bare pointers to the widgets, so a Control may be used only while padre and its children
// live.
Control Formulario::crear(const Fila& f, QWidget* padre) {
    const QString& c = f.codigo;
    switch (f.clase) {
        case Clase::Texto:
        case Clase::Digitos:
        case Clase::Lectura:
        case Clase::Salida: {
            ui::txt* t = f.clase == Clase::Salida ? new members::txtvalida(padre) : new ui::txt(padre);
            t->setObjectName(QStringLiteral("txt") + c);
            if (f.a > 0) t->setMaxLength(f.a);
            if (f.clase == Clase::Digitos) {
                t->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("^\\d{0,%1}$").arg(f.a)), t));
            }
            if (f.clase == Clase::Lectura) t->setReadOnly(true);
            // Room for about as many characters as the box takes; a short code does not stretch.
            const int letras = f.a > 0 ? qBound(6, f.a, 60) : 48;
            // With an M 12 pixels wide, a code of 11 characters gets 12 * 11 * 3 / 4 + 12 = 111
            // pixels; one of 3 is raised to 6 letters and gets 66. Multiplying before dividing
            // keeps the integer division from losing more than a fraction of a pixel.
            t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('M')) * letras * 3 / 4 + 12);
            // Boxes of up to 25 characters keep their size; longer or unlimited ones widen with
            // the form, because construir lets the non-fixed fields grow.
            if (f.a > 0 && f.a <= 25) t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            return {t, f.clase, [t](const zv::Valor& v) { t->setText(v.texto().trimmed()); },
                    [t] { return texto_de(t->text()); }};
        }
        case Clase::Ingreso:
        case Clase::Egreso: {
            auto* l = new billing::cmbconceptos(QLatin1String(f.clase == Clase::Ingreso ? "I" : "E"), padre);
            l->setObjectName(QStringLiteral("cmb") + c);
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("DEVOLUCION DE GARANTIA")) + 40);
            return lista(l, f.clase);
        }
        case Clase::DocEmitido: {
            auto* l = new accounting::cmbdoctrib(QStringLiteral("E"), padre);
            l->setObjectName(QStringLiteral("cmb") + c);
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("DEVOLUCION DE GARANTIA")) + 40);
            return lista(l, f.clase);
        }
        case Clase::TipoCambio: {
            auto* l = new ui::cmb(padre);
            l->setObjectName(QStringLiteral("cmb") + c);
            l->agregar(QStringLiteral("COMPRA"), QStringLiteral("C"));
            l->agregar(QStringLiteral("VENTA"), QStringLiteral("V"));
            // A combo box selects its first entry when it is filled; without this an unset
            // parameter would read as "C".
            l->setCurrentIndex(-1);
            return lista(l, f.clase);
        }
        case Clase::Persona: {
            auto* p = new members::cntobtpersona(padre);
            p->setObjectName(QStringLiteral("cnt") + c);
            p->setMinimumWidth(420);
            return {p, f.clase,
                    [p](const zv::Valor& v) {
                        // An empty identifier leaves the box empty.
                        p->cargar_datos(v.texto().trimmed());
                    },
                    [p] { return texto_de(p->id_persona); }};
        }
        case Clase::Contador: {
            auto* s = new ui::cont(padre);
            s->setObjectName(QStringLiteral("spn") + c);
            s->setRange(f.a, f.b);
            s->setFixedWidth(80);
            return {s, f.clase, [s](const zv::Valor& v) { s->setValue(static_cast<int>(v.numero().a_entero())); },
                    [s] { return zv::Valor(zv::Decimal(s->value())); }};
        }
        case Clase::Porcentaje: {
            auto* s = new QDoubleSpinBox(padre);
            s->setObjectName(QStringLiteral("spn") + c);
            s->setRange(0, 100);
            s->setDecimals(2);
            s->setSingleStep(0.01);
            s->setFixedWidth(100);
            // The spin box limits what it is given to 0..100, so a stored 150 shows and reads back
            // as 100.
            return {s, f.clase,
                    [s](const zv::Valor& v) { s->setValue(v.numero().redondear(2).texto(2).toDouble()); },
                    [s] {
                        // Goes through text with two decimals so that the binary fraction of the
                        // double does not reach the Decimal: 18.1 is read as "18.10".
                        return zv::Valor(
                            zv::Decimal::desde_texto(QString::number(s->value(), 'f', 2)).value_or(zv::Decimal(0)));
                    }};
        }
        case Clase::Monto:
        case Clase::Numero:
        case Clase::Entero: {
            ui::txtnumdec* n = f.clase == Clase::Monto    ? new ui::txtnumdec(f.a, 2, padre)
                               : f.clase == Clase::Entero ? new ui::txtnumdec(0, padre)
                                                          : new ui::txtnumdec(padre);
            n->setObjectName(QStringLiteral("num") + c);
            n->setFixedWidth(n->fontMetrics().horizontalAdvance(n->mascara()) + 16);
            return {n, f.clase, [n](const zv::Valor& v) { n->set_valor(v.numero()); },
                    [n] { return zv::Valor(n->valor()); }};
        }
        case Clase::Archivo: {
            auto* t = caja_ruta(c, padre);
            QWidget* w = con_boton(
                t, c,
                [t] {
                    t->clear();
                    t->setText(ui::pedir_archivo(QStringLiteral("db"), QStringLiteral("Base Datos "),
                                                 QStringLiteral("Seleccione Archivo de Base de Datos"),
                                                 QStringLiteral("Seleccione")));
                },
                padre);
            // The row is the widget that gets laid out, but the value is that of the box inside
            // it.
            return {w, f.clase, [t](const zv::Valor& v) { t->setText(v.texto()); }, [t] { return texto_de(t->text()); }};
        }
        case Clase::Carpeta: {
            auto* t = caja_ruta(c, padre);
            // Copied because the button is clicked long after crear has returned, when the Fila
            // behind the reference may be gone.
            const QString titulo = f.titulo;
            QWidget* w = con_boton(
                t, c,
                [t, titulo] {
                    // The old path is dropped before the dialog opens, so the box ends up with
                    // just what the dialog returned; an empty answer stays empty instead of
                    // becoming a lone separator.
                    t->clear();
                    t->setText(con_separador_final(
                        ui::pedir_carpeta(QStringLiteral("Seleccione Carpeta"), titulo, unidad_actual())));
                },
                padre);
            return {w, f.clase, [t](const zv::Valor& v) { t->setText(v.texto()); }, [t] { return texto_de(t->text()); }};
        }
    }
    return {};
}

// Adds to controles_ without clearing it, so several sheets can share one Formulario. Codes must
// differ between them: a repeated code shows both widgets, but the map keeps only the later
// Control.
QWidget* Formulario::construir(const std::vector<Grupo>& grupos, QWidget* padre) {
    auto* hoja = new QWidget(padre);
    auto* v = new QVBoxLayout(hoja);
    for (const Grupo& g : grupos) {
        QWidget* dentro = hoja;
        if (!g.titulo.isEmpty()) {
            auto* marco = new QGroupBox(g.titulo, hoja);
            v->addWidget(marco);
            dentro = marco;
        }
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (const Fila& f : g.filas) {
            Control c = crear(f, dentro);
            auto* e = new ui::etiqueta(f.etiqueta, dentro);
            e->setBuddy(c.widget);
            form->addRow(e, c.widget);
            // Comes last in the loop because the move empties c, whose widget the label and the
            // row still need.
            controles_[f.codigo] = std::move(c);
        }
        // An untitled group has no box of its own, so its form goes straight into the sheet's
        // column; a titled one becomes the layout of its QGroupBox.
        if (g.titulo.isEmpty()) {
            v->addLayout(form);
        } else {
            dentro->setLayout(form);
        }
    }
    v->addStretch(1);
    return hoja;
}

// ---------------------------------------------------------------- Escritura

void Escritura::agregar(const QString& codigo, std::function<zv::Valor()> valor, const QString& nombre) {
    // The initial value starts as an empty Valor; until one of the fijar methods runs, a field
    // counts as changed unless its reading equals that.
    campos_.push_back({codigo, nombre, std::move(valor), zv::Valor()});
}

void Escritura::fijar_iniciales() {
    for (Campo& c : campos_) c.inicial = c.valor();
}

// Replaces the value to compare with, for instance by the stored one when the widget shows it
// differently. The code must match in case, unlike in grabar, which sends it in upper case.
void Escritura::fijar_inicial(const QString& codigo, const zv::Valor& v) {
    for (Campo& c : campos_) {
        if (c.codigo == codigo) c.inicial = v;
    }
}

// The pointers lead into campos_, so use them before the next agregar, which may move the
// elements.
std::vector<const Campo*> Escritura::cambiados() const {
    std::vector<const Campo*> r;
    for (const Campo& c : campos_) {
        if (!(c.valor() == c.inicial)) r.push_back(&c);
    }
    return r;
}

// Writes field by field and stops at the first failure. Fields already written have their new
// initial value, so calling it again sends just the rest. The callback antes runs before the
// write, while inicial still holds the old value.
bool Escritura::grabar(const std::function<void(const Campo&)>& antes) {
    const datos::Seguridad seg;
    for (Campo& c : campos_) {
        const zv::Valor v = c.valor();
        if (v == c.inicial) continue;
        if (antes) antes(c);
        if (seg.actualizar_valor_parametro(c.codigo.toUpper(), v) <= 0) return false;
        c.inicial = v;
    }
    return true;
}

// The button has the form as parent but no place in a layout; the caller adds it to one.
ui::btn* frm_editor_parametros::crear_boton(const QString& caption) {
    btnactualizar = new ui::btn(caption, this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(btnactualizar, &QPushButton::clicked, this, [this] { grabar(); });
    return btnactualizar;
}

// The new set is loaded apart and put in the context only on success, so a failed load leaves the
// previous parameters in use.
void recrear_parametros() {
    auto nuevo = std::make_shared<procedimientos::Parametros>(false);
    if (nuevo->cargar_parametros()) zv::ctx().oparametros = std::move(nuevo);
}

// Without a loaded set it returns the static empty value, so the reference stays valid. Copy the
// result before calling recrear_parametros, which can release the set it points into.
const zv::Valor& parametro(const QString& codigo) {
    static const zv::Valor nulo;
    const auto& p = zv::ctx().oparametros;
    return p ? p->valor(codigo) : nulo;
}

zv::Valor numero_en(const zv::Valor& v, int decimales) { return zv::Valor(v.numero().texto(decimales)); }

}  // namespace admin
