/*
 * Two composite input controls: one picks an issued-document type and its series and draws the
 * next number, the other takes a ledger account by typed id or from a search screen. In the first,
 * the document list is filled on demand by cargar, which keeps the series rows in qseries_;
 * elegir_documento then filters those rows without another query, and generar_correlativo needs a
 * series chosen there. In the second, typed and searched ids both pass through salir_id and
 * cargar_cuenta, so a description appears only for an account the database accepts.
 */
#include "accounting/cnt_contables.h"

#include <QHBoxLayout>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// The document list fills on first need, as the lookup lists do; the container then keeps the
// series it read.
class cmb_documentos : public ui::cmb {
public:
    cmb_documentos(std::function<void()> llenado, QWidget* padre) : ui::cmb(padre), llenado_(std::move(llenado)) {}

protected:
    void llenar() override { llenado_(); }

private:
    std::function<void()> llenado_;
};

}  // namespace

// ---------------------------------------------------------------- cntdocseremitido

cntdocseremitido::cntdocseremitido(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntdocseremitido"));
    // The callback lets the combo trigger cargar on the container, which owns the cursor that
    // elegir_documento needs later.
    CmbDocumento = new cmb_documentos([this] { cargar(); }, this);
    CmbDocumento->setObjectName(QStringLiteral("CmbDocumento"));
    CmbDocumento->setMinimumContentsLength(18);
    CmbSerie = new ui::cmb(this);
    CmbSerie->setObjectName(QStringLiteral("CmbSerie"));
    CmbSerie->setMinimumContentsLength(5);
    TxtCorrelativo = new ui::txt(this);
    TxtCorrelativo->setObjectName(QStringLiteral("TxtCorrelativo"));
    TxtCorrelativo->setEnabled(false);
    connect(CmbDocumento, &ui::cmb::click, this, &cntdocseremitido::elegir_documento);

    auto* h = new QHBoxLayout(this);
    h->addWidget(new ui::etiqueta(QStringLiteral("Documento"), this));
    h->addWidget(CmbDocumento, 2);
    h->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this));
    h->addWidget(CmbSerie);
    h->addWidget(new ui::etiqueta(QStringLiteral("Correlativo"), this));
    h->addWidget(TxtCorrelativo, 1);
}

void cntdocseremitido::cargar() {
    CmbDocumento->limpiar();
    // Reset before the query, so that a failed one leaves no series behind that belong to a list
    // no longer shown.
    qseries_ = zv::Cursor();
    const auto cur = Contabilidad().listadocemitir_activo();
    if (!cur) return;
    qseries_ = *cur;
    QStringList vistos;
    for (int f = 0; f < qseries_.num_filas(); ++f) {
        const QString id = qseries_.valor(f, QStringLiteral("id_documento")).texto().trimmed();
        // The rows come one per series, so a document repeats; only its first row adds an entry.
        // Two series of document 01 and one of 03 give two entries, 01 and 03.
        if (vistos.contains(id)) continue;
        vistos << id;
        CmbDocumento->agregar(qseries_.valor(f, QStringLiteral("desc_documento")).texto().trimmed(), id);
    }
    // No document is preselected, so the user has to choose one and thereby fill the series.
    CmbDocumento->setCurrentIndex(-1);
}

void cntdocseremitido::elegir_documento() {
    const QString id = CmbDocumento->value();
    if (id.isEmpty()) return;
    CmbSerie->limpiar();
    TxtCorrelativo->clear();
    setEnabled(true);
    for (int f = 0; f < qseries_.num_filas(); ++f) {
        if (qseries_.valor(f, QStringLiteral("id_documento")).texto().trimmed() != id) continue;
        CmbSerie->agregar(qseries_.valor(f, QStringLiteral("serie")).texto().trimmed(),
                          qseries_.valor(f, QStringLiteral("id_serie")).texto().trimmed());
    }
    // A single series is selected and locked, as there is nothing to choose. With two, the index
    // is -1 and the combo stays enabled, so generar_correlativo returns false until one is picked.
    const bool una = CmbSerie->count() == 1;
    CmbSerie->setCurrentIndex(una ? 0 : -1);
    CmbSerie->setEnabled(!una);
}

// Asks for a number for the selected series and shows it. False means no series was selected, in
// which case nothing is requested, or that the number came back empty.
bool cntdocseremitido::generar_correlativo() {
    const QString id = CmbSerie->value();
    if (id.isEmpty()) return false;
    const QString numero = procedimientos::sistema().generar_correlativo_doc_emitido(id);
    TxtCorrelativo->setText(numero);
    return !numero.isEmpty();
}

// ---------------------------------------------------------------- cntctacont

cntctacont::cntctacont(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntctacont"));
    txtIdCuenta = new members::txtvalida(this);
    txtIdCuenta->setObjectName(QStringLiteral("txtIdCuenta"));
    txtIdCuenta->setMaxLength(12);
    txtIdCuenta->setMinimumWidth(txtIdCuenta->fontMetrics().horizontalAdvance(QString(13, u'0')));
    txtIdCuenta->validar = [this] { return salir_id(); };
    TxtDescripcion = new ui::txt(this);
    TxtDescripcion->setObjectName(QStringLiteral("TxtDescripcion"));
    TxtDescripcion->setEnabled(false);
    btnbuscar = members::boton_buscar(this);
    connect(btnbuscar, &QPushButton::clicked, this, &cntctacont::buscar);

    auto* h = new QHBoxLayout(this);
    h->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this));
    h->addWidget(txtIdCuenta);
    h->addWidget(btnbuscar);
    h->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this));
    h->addWidget(TxtDescripcion, 1);
}

// An empty box is left without a check.
bool cntctacont::salir_id() {
    const QString id = txtIdCuenta->text().trimmed();
    return id.isEmpty() || cargar_cuenta(id);
}

bool cntctacont::cargar_cuenta(const QString& id) {
    const auto cur = Contabilidad().plcuentas_obtener_x_id(id.trimmed());
    // Shared refusal path: warns if there is a text, empties the id box and takes the focus back.
    // It returns false so that callers can return its result directly.
    auto rechazar = [this](const QString& texto) {
        if (!texto.isEmpty()) zv::mensajes().aviso(texto);
        txtIdCuenta->clear();
        txtIdCuenta->setFocus();
        return false;
    };
    if (!cur) {
        TxtDescripcion->clear();
        return rechazar(QString());  // the gateway has said why
    }
    if (cur->vacio()) return rechazar(QStringLiteral("El registro de cuenta no existe"));
    // Only accounts of type D take entries; any other type is refused even though the account
    // exists.
    if (cur->valor(0, QStringLiteral("tipo")).texto().trimmed() != QLatin1String("D"))
        return rechazar(QStringLiteral("La cuenta seleccionada no es una cuenta de registro"));
    // The id as stored replaces what was typed.
    txtIdCuenta->setText(cur->valor(0, QStringLiteral("id_cuenta")).texto().trimmed());
    TxtDescripcion->setText(cur->valor(0, QStringLiteral("descripcion")).texto().trimmed());
    return true;
}

void cntctacont::buscar() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_plctas_seleccion"), {}, this);
    // Leaving the search without a choice keeps the current account untouched.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    txtIdCuenta->setText(r.texto().trimmed());
    // The chosen id gets the same check as a typed one, which also fills in the description.
    salir_id();
}

}  // namespace accounting
