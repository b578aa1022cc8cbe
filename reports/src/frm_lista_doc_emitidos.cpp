#include "reports/frm_lista_doc_emitidos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

using zv::Valor;

namespace {

// The sheet's 25 columns, in order.
const char* const kColumnas[] = {"desc_tmovimiento", "docemitido",  "desc_estado",     "serie",          "correlativo",
                                 "fec_emision",      "nomperiodo",  "id_persona",      "numdni",         "numruc",
                                 "razsocial",        "subtotal",    "impuesto",        "total",          "forma_pago",
                                 "fecvenc",          "desc_puesto", "generado_por",    "desc_autoriza",  "docsustento",
                                 "serdoc_sustento",  "numdoc_sutento", "anulado_por",  "fec_anula",      "glosa"};
// Row of the first document; the rows above hold the two filter texts that escribir puts in rows 4
// and 6.
constexpr int kFilaInicio = 10;

}  // namespace

frm_lista_doc_emitidos::frm_lista_doc_emitidos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Generar Lista de Documentos Emitidos"));
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // "T" is not a document type: generar takes it as no filter, while "I" and "E" are compared
    // with tipo_documento.
    cmbtipo->agregar(QStringLiteral("TODOS"), QStringLiteral("T"));
    cmbtipo->agregar(QStringLiteral("INGRESOS"), QStringLiteral("I"));
    cmbtipo->agregar(QStringLiteral("EGRESOS"), QStringLiteral("E"));
    cmbtipo->setCurrentIndex(0);
    cmbperiodo = new members::cmbperiodo({.iniciar_periodo_actual = true}, this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    chktodos = new ui::chk(QStringLiteral("Todos"), this);
    chktodos->setObjectName(QStringLiteral("chktodos"));
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Movimiento"), this), 0, 0);
    g->addWidget(cmbtipo, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Periodo a Mostrar"), this), 1, 0);
    g->addWidget(cmbperiodo, 1, 1);
    g->addWidget(chktodos, 1, 2);
    g->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(botones);
    resize(440, 140);
    connect(chktodos, &QCheckBox::toggled, this, [this] { cambiar_todos(); });
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

void frm_lista_doc_emitidos::cambiar_todos() {
    if (chktodos->isChecked()) {
        // Clearing the choice shows that no period applies. generar does not rely on it, because
        // it checks the box itself.
        cmbperiodo->setCurrentIndex(-1);
        cmbperiodo->setEnabled(false);
        return;
    }
    cmbperiodo->setEnabled(true);
    cmbperiodo->preparar();
    // The first entry is selected, whatever was chosen before the box was ticked.
    if (cmbperiodo->count() > 0) cmbperiodo->setCurrentIndex(0);
}

// Writes the two filter texts in column 3 and then one row per document, and gives up at the first
// failed write. The texts are only labels: the documents arrive already filtered.
bool frm_lista_doc_emitidos::escribir(excel::Libro& libro, const QString& tipo, const QString& periodo,
                                      const zv::Cursor& documentos) {
    bool ok = libro.escribir_texto(4, 3, tipo) && libro.escribir_texto(6, 3, periodo);
    std::vector<int> col;
    // Positions are looked up once and kept parallel to kColumnas. A negative one leaves its sheet
    // column untouched for every document instead of failing the export.
    for (const char* c : kColumnas) col.push_back(documentos.indice_columna(QString::fromLatin1(c)));
    const int col_forma = documentos.indice_columna(QStringLiteral("forma_pago"));
    const int col_estado = documentos.indice_columna(QStringLiteral("desc_estado"));
    for (int r = 0; ok && r < documentos.num_filas(); ++r) {
        const bool contado = documentos.valor(r, col_forma).texto().trimmed() == QLatin1String("CONTADO");
        const bool activo = documentos.valor(r, col_estado).texto().trimmed() == QLatin1String("ACTIVO");
        // The limit must match the length of kColumnas, which also sizes col.
        for (int c = 0; ok && c < 25; ++c) {
            // Cells that would mean nothing are skipped: the due date (15) of a cash sale, and who
            // annulled the document and when (22 and 23) while it is active. These are positions
            // in kColumnas, so reordering that list means changing them too.
            if ((c == 15 && contado) || ((c == 22 || c == 23) && activo)) continue;
            const int i = col[static_cast<size_t>(c)];
            if (i < 0) continue;
            const Valor& v = documentos.valor(r, i);
            // Only texts are trimmed; other values pass unchanged, so numbers keep their type in
            // the sheet. Document 0 goes to row 10, and field 0 to column 1.
            ok = libro.escribir(kFilaInicio + r, 1 + c, v.es_texto() ? Valor(v.texto().trimmed()) : v);
        }
    }
    return ok;
}

void frm_lista_doc_emitidos::generar() {
    const auto leidos = datos::DocEmitir().listado_documentos_emitidos();
    if (!leidos) return;
    const QString tipo = cmbtipo->value();
    const bool todos = chktodos->isChecked();
    const QString periodo = cmbperiodo->value().trimmed();
    // Both conditions must hold. With the box unticked and no period chosen, periodo is empty and
    // matches only documents whose own period is blank.
    const zv::Cursor documentos = leidos->filtrar([&](const zv::Cursor& c, int f) {
        if (tipo != QLatin1String("T") && c.valor(f, QStringLiteral("tipo_documento")).texto().trimmed() != tipo) return false;
        return todos || c.valor(f, QStringLiteral("id_periodo")).texto().trimmed() == periodo;
    });
    // Copied only after the read has succeeded, so a failed query creates no workbook.
    const auto ruta = plantillas::copiar(QStringLiteral("PltDocEmitido.xlsx"), QStringLiteral("Docs"));
    if (!ruta) return;
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // The sheet receives the visible text of the combos, whereas the filter above used their
    // values. Saving is reached only if opening and writing succeed.
    if (!libro.abrir(*ruta) ||
        !escribir(libro, cmbtipo->currentText(), todos ? QStringLiteral("TODOS LOS DOCUMENTOS EMITIDOS") : cmbperiodo->currentText(),
                  documentos) ||
        !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    msg.aviso(QStringLiteral("Archivo de Excel Generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace reports
