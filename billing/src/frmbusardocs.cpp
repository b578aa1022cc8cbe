/*
 * Finds a document by type, series and number and returns its id through retorno. init loads the
 * document types once; picking an option then fills the combo with those that apply, and each
 * completed field enables the next. The search runs from the button, and retorno keeps the "X" set
 * by init until a document is found.
 */
#include "billing/frmbusardocs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/ctrcobro.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

namespace {

QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

}  // namespace

frmbusardocs::frmbusardocs(QWidget* padre) : ui::form_base(padre) {
    opttipo = new ui::opts(this, Qt::Horizontal);
    opttipo->setObjectName(QStringLiteral("opttipo"));
    opttipo->agregar_opcion(QStringLiteral("Documento Emitido"));
    opttipo->agregar_opcion(QStringLiteral("Documento Sustento"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    txtserie = new ui::txt(this);
    txtserie->setObjectName(QStringLiteral("txtserie"));
    txtserie->setMaxLength(4);
    txtnumero = new ui::txt(this);
    txtnumero->setObjectName(QStringLiteral("txtnumero"));
    txtnumero->setMaxLength(8);
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    connect(opttipo, &ui::opts::cambio, this, &frmbusardocs::elegir_opcion);
    // Choosing a type and typing the series both re-evaluate the chain of enabled fields.
    connect(cmbdocumento, &QComboBox::currentIndexChanged, this, &frmbusardocs::habilitar);
    connect(txtserie, &QLineEdit::textChanged, this, &frmbusardocs::habilitar);
    connect(txtnumero, &ui::txt::perdio_foco, this, &frmbusardocs::salir_numero);
    connect(btnbuscar, &QPushButton::clicked, this, &frmbusardocs::buscar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Documento"), this), 0, 0);
    g->addWidget(opttipo, 0, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Documento "), this), 1, 0);
    g->addWidget(cmbdocumento, 1, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this), 2, 0);
    g->addWidget(txtserie, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Numero"), this), 2, 2);
    g->addWidget(txtnumero, 2, 3);
    g->addWidget(btnbuscar, 2, 4);
    g->setColumnStretch(3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    // Applies the chain once at the start, since no signal has fired yet to do it.
    habilitar();
    resize(520, 150);
}

bool frmbusardocs::init(const ui::Argumentos&) {
    retorno = zv::Valor(QStringLiteral("X"));
    auto tipos = datos::Contabilidad().doctrib_listado();
    if (!tipos) return false;  // the gateway has shown why
    tipos->ordenar({{QStringLiteral("id_doctrib")}});
    // Kept for the life of the dialog, so switching between the options refills the combo without
    // another read.
    qtipos_ = std::move(*tipos);
    return true;
}

// The order matters, as each line reads the enabled state just set by the one before. Disabling a
// field does not erase its text.
void frmbusardocs::habilitar() {
    cmbdocumento->setEnabled(opttipo->value() != 0);
    txtserie->setEnabled(cmbdocumento->isEnabled() && cmbdocumento->currentIndex() >= 0);
    txtnumero->setEnabled(txtserie->isEnabled() && !txtserie->text().trimmed().isEmpty());
}

void frmbusardocs::elegir_opcion() {
    const char* marca = opttipo->value() == kSustento ? "recepcion" : "emite";
    {
        // Keeps habilitar from running for each change of index while the combo is refilled; the
        // call after this block does it once.
        const QSignalBlocker b(cmbdocumento);
        cmbdocumento->limpiar();
        for (int f = 0; f < qtipos_.num_filas(); ++f)
            if (qtipos_.valor(f, QLatin1String(marca)).entero() == 1)
                cmbdocumento->agregar(texto(qtipos_, f, "descripcion"), texto(qtipos_, f, "id_doctrib"));
        // A QComboBox selects its first item when filled, so the index is reset to make the user
        // choose a type.
        cmbdocumento->setCurrentIndex(-1);
    }
    habilitar();
}

void frmbusardocs::salir_numero() {
    const QString n = txtnumero->text().trimmed();
    // "123" becomes "00000123". An empty number stays empty, because padding it to "00000000"
    // would get past the check in buscar.
    txtnumero->setText(n.isEmpty() ? n : n.rightJustified(8, u'0'));
}

// Ignores the click while any of the three values is missing. An unknown document leaves the
// dialog open with its fields intact, so the user can correct them.
void frmbusardocs::buscar() {
    const QString tipo = cmbdocumento->value().trimmed();
    const QString serie = txtserie->text().trimmed();
    const QString numero = txtnumero->text().trimmed();
    if (tipo.isEmpty() || serie.isEmpty() || numero.isEmpty()) return;
    // The first argument tells the search whether the supporting-document option is selected; the
    // type passed is the id_doctrib stored with the combo item.
    const auto hallado = datos::CtrCobro().buscar_documento_emitido(opttipo->value() == kSustento, tipo, serie, numero);
    if (!hallado) return;  // the gateway has shown why; the dialog stays for another try
    if (hallado->vacio()) {
        zv::mensajes().aviso(QStringLiteral("Doocumento no existe"));
        return;
    }
    retorno = zv::Valor(texto(*hallado, 0, "id_documento"));
    cerrar();
}

}  // namespace billing
