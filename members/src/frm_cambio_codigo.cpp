/*
 * Turns a registered person into a member by giving them a new code made of one letter and seven
 * digits. The user enters the current id, then types a number or lets the next one be generated,
 * and procesar validates both before asking the server for the change. On success retorno holds
 * the id the server answered with. The checks here serve to give early messages; the server call
 * decides.
 */
#include "members/frm_cambio_codigo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "zentavo/contexto.h"

namespace members {

using zv::Valor;

namespace {
// Decodes the literal as UTF-8, which the accented messages such as "código" need.
void aviso(const char* texto) { zv::mensajes().aviso(QString::fromUtf8(texto)); }
}  // namespace

frm_cambio_codigo::frm_cambio_codigo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Cambio de Tipo de Persona  Generación de Código de Socio"));
    txtid_persona = con_nombre(new ui::txt(this), "txtid_persona");
    txtid_persona->setMaxLength(8);
    lblnombre = con_nombre(new ui::etiqueta(QString(), this), "lblnombre");
    txtletra = con_nombre(new ui::txt(this), "txtletra");
    txtletra->setMaxLength(1);
    // The question mark lets the box be empty, so the preset letter can be deleted before another
    // is typed.
    txtletra->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), txtletra));
    txtletra->setText(QStringLiteral("S"));
    txtletra->setMaximumWidth(40);
    txtcodigo = con_nombre(new ui::txt(this), "txtcodigo");
    txtcodigo->setMaxLength(7);
    txtcodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), txtcodigo));
    chkautomatico = con_nombre(new ui::chk(QStringLiteral("Generar Automatico"), this), "chkautomatico");
    btnprocesar = con_nombre(new ui::btn(QStringLiteral("Procesar"), this), "btnprocesar");

    connect(txtid_persona, &ui::txt::perdio_foco, this, [this] { cargar_persona(); });
    // Pads on leaving the box: "123" becomes "0000123". An empty box stays empty, because procesar
    // has to tell a missing code from code zero.
    connect(txtcodigo, &ui::txt::perdio_foco, this, [this] {
        const QString c = txtcodigo->text().trimmed();
        if (!c.isEmpty()) txtcodigo->setText(c.rightJustified(7, u'0'));
    });
    connect(chkautomatico, &QCheckBox::toggled, this, &frm_cambio_codigo::generar_automatico);
    connect(btnprocesar, &QPushButton::clicked, this, &frm_cambio_codigo::procesar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), 0, 0);
    g->addWidget(txtid_persona, 0, 1);
    g->addWidget(lblnombre, 0, 2, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Cod. Socio"), this), 1, 0);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtletra);
    codigo->addWidget(txtcodigo, 1);
    g->addLayout(codigo, 1, 1);
    g->addWidget(chkautomatico, 1, 2);
    g->setColumnStretch(3, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnprocesar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(620, 140);
}

bool frm_cambio_codigo::init(const ui::Argumentos&) { return true; }

// Runs the cheap length test before any query, then requires that the person exists and isn't a
// member yet. Each refusal shows its own message, so callers just stop on false.
bool frm_cambio_codigo::persona_aceptable(bool mostrar_nombre) {
    const QString id = txtid_persona->text().trimmed();
    if (id.size() != 8) {
        aviso("Ingrese el Id. de Persona Completa");
        return false;
    }
    // The person lookup, not the whole row: the scrambled tax-portal key stays in the editor.
    const auto p = datos::Generales().persona_obtener_x_id(id);
    if (!p) return false;  // the gateway has shown its failure
    if (p->vacio()) {
        aviso("El Id. Persona Ingresado no esta registrado");
        return false;
    }
    const auto campo = [&p](const char* c) { return p->valor(0, QString::fromUtf8(c)).texto().trimmed(); };
    if (campo("socio") == QLatin1String("1")) {
        aviso("La persona ya esta considerado como socio, no puede hacer este procesos");
        return false;
    }
    if (mostrar_nombre) {
        QStringList n;
        // Given names go first here. The final trim removes the blanks left at the ends by empty
        // parts.
        for (const char* c : {"nombres", "apepat", "apemat"}) n << campo(c);
        lblnombre->setText(n.join(u' ').trimmed());
    }
    return true;
}

bool frm_cambio_codigo::cargar_persona() {
    // The label is cleared before checking, so a rejected id doesn't keep the previous person's
    // name beside it.
    lblnombre->clear();
    if (txtid_persona->text().trimmed().isEmpty()) {
        aviso("Ingrese Persona");
        return false;
    }
    return persona_aceptable(true);
}

// Shows the number after the last one used: an index of 41 gives "0000042". It is a preview, since
// procesar sends an empty code in automatic mode. If the index can't be read, the box stays empty
// and disabled.
void frm_cambio_codigo::generar_automatico(bool marcado) {
    txtcodigo->setEnabled(!marcado);
    if (!marcado) return;
    txtcodigo->clear();
    const auto v = datos::Generales().valor_indice_socio();
    if (v) txtcodigo->setText(QString::number(*v + 1).rightJustified(7, u'0'));
}

void frm_cambio_codigo::procesar() {
    if (txtid_persona->text().trimmed().isEmpty()) {
        aviso("Ingrese nombre de la persona");
        return;
    }
    // Checked again because the person may have changed since the id box lost focus. The name
    // isn't refreshed this time.
    if (!persona_aceptable(false)) return;
    const bool automatico = chkautomatico->isChecked();
    const QString codigo = txtcodigo->text().trimmed();
    if (!automatico && codigo.isEmpty()) {
        aviso("Ingrese el nuevo código a usar");
        return;
    }
    const datos::Generales g;
    if (!automatico) {
        const auto v = g.valor_indice_socio();
        if (!v) return;
        // A typed number may reach the next free position but not skip past it. With an index of
        // 41, 42 passes and 43 is refused; lower numbers go on to the lookup below.
        if (codigo.toLongLong() > *v + 1) {
            aviso("No se puede usar el valor de codigo de socio seleccionado");
            return;
        }
        // Builds the full id the person would get, for example "S" and "42" give "S0000042", and
        // looks for someone already holding it.
        const auto otro = g.persona_obtener_x_id(txtletra->text().trimmed() + codigo.rightJustified(7, u'0'));
        if (!otro) return;
        if (!otro->vacio()) {
            aviso("El codigo utilizado ya esta siendo usado");
            return;
        }
    }
    // The server checks all of it again inside its transaction and shows its refusal itself.
    const auto r = g.cambiar_codigo_socio(txtid_persona->text().trimmed(), txtletra->text().trimmed(),
                                          automatico ? QString() : codigo, automatico);
    // No result or an empty one leaves the dialog open with its entries, so the user can correct
    // them and try again.
    if (!r || r->vacio()) return;
    // The new id is taken from the answer, because in automatic mode the server sets the number
    // and it may differ from the preview.
    retorno = r->valor(0, QStringLiteral("id_persona"));
    aviso("Datos actualizado");
    cerrar();
}

}  // namespace members
