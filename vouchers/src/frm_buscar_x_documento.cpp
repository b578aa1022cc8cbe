/*
 * Finds an issued document by type, series and number and answers its id, which the function at
 * the top hands to the annulment screen. init loads the types and their series once; choosing a
 * type filters those series in memory, and the search then asks the data layer. The controls open
 * in sequence, type, series, number, button, and habilitar recomputes that chain from the current
 * selections. The answer stays "X" until a search succeeds.
 */
#include "vouchers/frm_buscar_x_documento.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/ctrcobro.h"
#include "mesa_comun.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"

namespace vouchers {

using mesa::texto;

void anular_comprobante_documento() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_x_documento"));
    // A refused, cancelled or blank answer ends here, so the annulment screen opens only with an
    // id in hand.
    if (ui::es_falso(r) || ui::es_x(r) || r.texto().trimmed().isEmpty()) return;
    ui::abrir_pantalla(QStringLiteral("frm_anular_comprobante"), {zv::Valor(r.texto().trimmed())});
}

frm_buscar_x_documento::frm_buscar_x_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Documento Emitido"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    txtcorrelativo = new ui::txt(this);
    txtcorrelativo->setObjectName(QStringLiteral("txtcorrelativo"));
    txtcorrelativo->setMaxLength(8);
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // Qt emits activated for a user's choice and not for setCurrentIndex, so filling the list in
    // init does not run elegir_documento.
    connect(cmbdocumento, &QComboBox::activated, this, &frm_buscar_x_documento::elegir_documento);
    connect(cmbserie, &QComboBox::currentIndexChanged, this, &frm_buscar_x_documento::habilitar);
    connect(txtcorrelativo, &QLineEdit::textChanged, this, &frm_buscar_x_documento::habilitar);
    connect(txtcorrelativo, &ui::txt::perdio_foco, this, &frm_buscar_x_documento::salir_correlativo);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_buscar_x_documento::buscar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Documento Emitido"), this), 0, 0);
    g->addWidget(cmbdocumento, 0, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this), 1, 0);
    g->addWidget(cmbserie, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Correlativo"), this), 1, 2);
    g->addWidget(txtcorrelativo, 1, 3);
    g->addWidget(btnbuscar, 1, 4);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    habilitar();
}

bool frm_buscar_x_documento::init(const ui::Argumentos&) {
    retorno = zv::Valor(QStringLiteral("X"));
    const datos::DocEmitir d;
    auto tipos = d.tipos_emitidos();
    auto series = tipos ? d.series_documentos() : std::nullopt;
    if (!tipos || !series) return false;  // the gateway has shown why
    series_ = std::move(*series);
    for (int f = 0; f < tipos->num_filas(); ++f) cmbdocumento->agregar(texto(*tipos, f, "descripcion"), texto(*tipos, f, "id_doctrib"));
    // Qt selects the first item added to an empty combo, so the selection is cleared to make the
    // user choose.
    cmbdocumento->setCurrentIndex(-1);
    habilitar();
    return true;
}

void frm_buscar_x_documento::habilitar() {
    // A lone series is selected by elegir_documento, so its combo stays locked; the number box
    // waits until some series is selected.
    cmbserie->setEnabled(cmbdocumento->currentIndex() >= 0 && cmbserie->count() != 1);
    txtcorrelativo->setEnabled(cmbserie->currentIndex() >= 0);
    btnbuscar->setEnabled(txtcorrelativo->isEnabled() && !txtcorrelativo->text().trimmed().isEmpty());
}

void frm_buscar_x_documento::elegir_documento() {
    const QString tipo = cmbdocumento->value();
    {
        // Filling the combo would fire habilitar on half-built contents; with signals blocked, the
        // call further down sets the final state once.
        const QSignalBlocker b(cmbserie);
        cmbserie->limpiar();
        for (int f = 0; f < series_.num_filas(); ++f)
            if (texto(series_, f, "id_documento") == tipo) cmbserie->agregar(texto(series_, f, "serie"), texto(series_, f, "serie"));
        cmbserie->setCurrentIndex(cmbserie->count() == 1 ? 0 : -1);
    }
    txtcorrelativo->clear();
    habilitar();
    if (cmbserie->count() == 1) txtcorrelativo->setFocus();
    else cmbserie->setFocus();
}

void frm_buscar_x_documento::salir_correlativo() {
    const QString n = txtcorrelativo->text().trimmed();
    if (n.isEmpty()) {
        txtcorrelativo->setFocus();
        return;
    }
    // Left-pads to eight places, so 57 becomes 00000057, the form passed to the search.
    txtcorrelativo->setText(n.rightJustified(8, u'0'));
}

void frm_buscar_x_documento::buscar() {
    // The number may not have been padded by a loss of focus yet, so it is done here before the
    // text is read.
    salir_correlativo();
    const QString tipo = cmbdocumento->value();
    const QString serie = cmbserie->value();
    const QString numero = txtcorrelativo->text().trimmed();
    if (tipo.isEmpty() || serie.isEmpty() || numero.isEmpty()) return;
    const auto hallado = datos::CtrCobro().buscar_documento_emitido(false, tipo, serie, numero);
    // No value is a failed query, unlike the empty cursor below, which ran and matched nothing;
    // either way the form stays open.
    if (!hallado) return;
    if (hallado->vacio()) {
        mesa::aviso(QStringLiteral("Doocumento no existe"));
        return;
    }
    retorno = zv::Valor(texto(*hallado, 0, "id_documento"));
    cerrar();
}

}  // namespace vouchers
