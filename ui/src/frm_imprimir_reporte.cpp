/*
 * Asks for printer, format and number of copies and hands the choice back in retorno as one text.
 * init() must run before the dialog is shown: it stores the report name, fills the printer list
 * and presets retorno to "X", which is what remains if the user closes without printing.
 * imprimir() checks the fields, replaces retorno and closes.
 */
#include "ui/frm_imprimir_reporte.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/impresoras.h"
#include "zentavo/contexto.h"

namespace ui {

frm_imprimir_reporte::frm_imprimir_reporte(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Opciones de Impresion"));
    cmbimpresora = new cmb(this);
    cmbimpresora->setObjectName(QStringLiteral("cmbimpresora"));
    cmbimpresora->setMinimumWidth(260);
    cmbformato = new cmb(this);
    cmbformato->setObjectName(QStringLiteral("cmbformato"));
    cmbformato->agregar(QStringLiteral("Formato Completo"), QStringLiteral("C"));
    cmbformato->agregar(QStringLiteral("Medio Formato"), QStringLiteral("M"));
    // No format is chosen at the start, so imprimir() refuses until the user picks one or init()
    // sets it.
    cmbformato->setCurrentIndex(-1);
    spncopias = new cont(this);
    spncopias->setObjectName(QStringLiteral("spncopias"));
    spncopias->setValue(1);
    chkvista = new chk(QStringLiteral("Solo Vista Previa"), this);
    chkvista->setObjectName(QStringLiteral("chkvista"));
    btnimprimir = new btn(QStringLiteral("Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnimprimir->setMinimumWidth(90);
    lblsinimpresora = new etiqueta(QStringLiteral("No hay impresoras instaladas en esta estación."), this);
    lblsinimpresora->setObjectName(QStringLiteral("lblsinimpresora"));
    lblsinimpresora->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    lblsinimpresora->hide();

    auto* g = new QGridLayout;
    g->addWidget(new etiqueta(QStringLiteral("Impresora"), this), 0, 0);
    g->addWidget(cmbimpresora, 0, 1, 1, 2);
    g->addWidget(lblsinimpresora, 1, 1, 1, 2);
    g->addWidget(new etiqueta(QStringLiteral("Formato"), this), 2, 0);
    g->addWidget(cmbformato, 2, 1, 1, 2);
    g->addWidget(new etiqueta(QStringLiteral("Copias"), this), 3, 0);
    g->addWidget(spncopias, 3, 1);
    g->addWidget(chkvista, 3, 2);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(abajo);

    connect(cmbimpresora, &cmb::click, this, [this] {
        if (QClipboard* c = QGuiApplication::clipboard(); c && !cmbimpresora->value().isEmpty()) {
            c->setText(cmbimpresora->value());
        }
    });
    // A preview is a single copy. With 5 copies entered, ticking sets 1 and locks the box;
    // unticking unlocks it but leaves the 1.
    connect(chkvista, &QCheckBox::toggled, this, [this](bool vista) {
        if (vista) spncopias->setValue(1);
        spncopias->setEnabled(!vista);
    });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_imprimir_reporte::imprimir);
}

bool frm_imprimir_reporte::init(const Argumentos& args) {
    const zv::Valor& reporte = args.at(0);
    if (!reporte.es_texto() || reporte.texto().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debes de pasar el reporte"));
        // Refusing here makes abrir_con_modo() delete the form without showing it.
        return false;
    }
    reporte_ = reporte.texto();

    const QString formato = args.at(1).texto().trimmed().toUpper();
    // A format passed in as C or M, in either case, is locked; with anything else the user
    // chooses.
    if (formato == QLatin1String("C") || formato == QLatin1String("M")) {
        cmbformato->set_value(formato);
        cmbformato->setEnabled(false);
    }

    // The answer is "|"-separated: a printer whose name holds a "|" or a line break could not
    // travel in it, so it is not offered.
    int ofrecidas = 0;
    for (const QString& i : impresoras_instaladas()) {
        const QString nombre = i.trimmed().toUpper();
        if (nombre.isEmpty() || nombre.contains(u'|') || nombre.contains(u'\r') || nombre.contains(u'\n')) continue;
        cmbimpresora->agregar(nombre, nombre);
        ++ofrecidas;
    }
    // Trimmed and upper-cased in the same way as the items above, or the current printer would not
    // match its own entry.
    cmbimpresora->set_value(impresora_actual().trimmed().toUpper());
    // Counts the names offered, not those installed, so the notice also appears when every name
    // was skipped.
    lblsinimpresora->setVisible(ofrecidas == 0);

    setWindowTitle(QStringLiteral("Impresión de: ") + reporte_);
    retorno = zv::Valor(QStringLiteral("X"));
    return true;
}

// Joins the four fields, padding the copies on the left to at least three characters: "ventas",
// "hp1", 2 and false give "ventas|HP1|  2|0". The report name goes in unchanged.
QString frm_imprimir_reporte::respuesta(const QString& reporte, const QString& impresora, int copias,
                                        bool vista_previa) {
    return reporte + u'|' + impresora.trimmed().toUpper() + u'|' + QStringLiteral("%1").arg(copias, 3) + u'|' +
           (vista_previa ? u'1' : u'0');
}

void frm_imprimir_reporte::imprimir() {
    // A preview needs no printer: the answer then names none (a workstation without printers
    // still sees its receipts and reports); printing does.
    if (cmbimpresora->value().isEmpty() && !chkvista->isChecked()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione impresora"));
        return;
    }
    if (cmbformato->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Formato de impresión"));
        return;
    }
    if (spncopias->value() == 0) {
        zv::mensajes().aviso(QStringLiteral("Debe de solicitar al menos un 1 copia"));
        return;
    }
    // Must come before cerrar(), since the closing step runs inside it and the opener reads
    // retorno afterwards.
    retorno = zv::Valor(respuesta(reporte_, cmbimpresora->value(), spncopias->value(), chkvista->isChecked()));
    cerrar();
}

}  // namespace ui
