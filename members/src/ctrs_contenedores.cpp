/*
 * Builds composite controls that combine lists, spin boxes and locked text boxes into one result
 * for the screen holding them. Two choose a month and year and keep them as a six-digit
 * id_periodo, one chooses a receipt series and shows its next number, and one shows the data of a
 * chosen stall. In these four, the list's click signal leads to the method that refreshes the
 * result. The period and series controls also run a first refresh or load as the last step of
 * construction, once their widgets and connections exist. A failed server query leaves the list or
 * the boxes blank.
 */
#include "members/ctrs_contenedores.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "members/ctrs_especificos.h"
#include "members/generales.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;

namespace {

// Calendar order matters: llenar_meses takes month m from index m - 1.
const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// Adds the twelve months with the identifiers "01" to "12". December's caption comes from the
// caller, but its identifier is "12" whatever the text, so a period built from the value does not
// depend on the caption.
void llenar_meses(ui::cmb* c, const QString& diciembre) {
    for (int m = 1; m <= 12; ++m)
        c->agregar(m == 12 ? diciembre : QString::fromLatin1(kMeses[m - 1]),
                   QString::number(m).rightJustified(2, u'0'));
}

// Pads to two digits so that the result matches the identifiers given by llenar_meses: 3 gives
// "03" and 11 stays "11".
QString dos_digitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

// A disabled box takes no typing, but setText and clear still work on it, which is how the
// controls below fill it.
ui::txt* caja_inactiva(const QString& nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setEnabled(false);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- cntperiodo

cntperiodo::cntperiodo(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntperiodo"));
    CmbMes = new ui::cmb(this);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setMinimumContentsLength(11);
    llenar_meses(CmbMes, QStringLiteral("DICIEMBRE"));
    CmbAnio = new ui::cmb(this);
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    CmbAnio->setMinimumContentsLength(5);
    // The years stop at the workstation's current one, so a future year cannot be chosen. A future
    // month of this year still can, and elegir turns it down.
    const int actual = zv::ahora_estacion().date().year();
    for (int a = kPrimerAnio; a <= actual; ++a) CmbAnio->agregar(QString::number(a), QString::number(a));
    connect(CmbMes, &ui::cmb::click, this, &cntperiodo::elegir);
    connect(CmbAnio, &ui::cmb::click, this, &cntperiodo::elegir);

    auto* h = new QHBoxLayout(this);
    h->addWidget(new ui::etiqueta(QStringLiteral("Mes"), this));
    h->addWidget(CmbMes);
    h->addWidget(new ui::etiqueta(QStringLiteral("Año"), this));
    h->addWidget(CmbAnio);
    h->addStretch();
    // Runs last because set_value needs the rows of both lists; it also gives id_periodo its first
    // value.
    elegir_actual();
}

// Chooses today's month and year, then joins the two values with the year first: "2025" and "03"
// give "202503".
void cntperiodo::elegir_actual() {
    const QDate hoy = zv::ahora_estacion().date();
    CmbMes->set_value(dos_digitos(hoy.month()));
    CmbAnio->set_value(QString::number(hoy.year()));
    id_periodo = CmbAnio->value() + CmbMes->value();
}

void cntperiodo::elegir() {
    // With either list unchosen the period would be incomplete, so id_periodo keeps its last
    // value.
    if (CmbMes->value().isEmpty() || CmbAnio->value().isEmpty()) return;
    const QDate hoy = zv::ahora_estacion().date();
    // Year times 100 plus month lets periods be compared as numbers: in March 2025 (202503), April
    // gives 202504 and is refused, while December 2024 gives 202412 and passes.
    if (CmbAnio->value().toInt() * 100 + CmbMes->value().toInt() > hoy.year() * 100 + hoy.month()) {
        zv::mensajes().aviso(
            QStringLiteral("El Periodo seleccionado es mayor al actual, no puede seleccionado"));
        // Puts both lists back on the current period, so the assignment after this block reads the
        // corrected values and not the refused ones.
        elegir_actual();
    }
    id_periodo = CmbAnio->value() + CmbMes->value();
}

// ---------------------------------------------------------------- cntctbperiodo

cntctbperiodo::cntctbperiodo(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntctbperiodo"));
    CmbPeriodo = new ui::cmb(this);
    CmbPeriodo->setObjectName(QStringLiteral("CmbPeriodo"));
    CmbPeriodo->setMinimumContentsLength(11);
    llenar_meses(CmbPeriodo, QStringLiteral("DICIEMRBE"));
    SpnAnio = new QSpinBox(this);
    SpnAnio->setObjectName(QStringLiteral("SpnAnio"));
    // The range must come before setValue: a QSpinBox limits its value to the range in force, and
    // the default maximum is 99.
    SpnAnio->setRange(2017, 2032);
    const QDate hoy = zv::ahora_estacion().date();
    SpnAnio->setValue(hoy.year());
    CmbPeriodo->set_value(dos_digitos(hoy.month()));
    connect(CmbPeriodo, &ui::cmb::click, this, [this] {
        if (!CmbPeriodo->value().isEmpty()) actualizar();
    });
    connect(SpnAnio, &QSpinBox::valueChanged, this, &cntctbperiodo::actualizar);
    connect(SpnAnio, &QSpinBox::editingFinished, this, &cntctbperiodo::actualizar);

    auto* h = new QHBoxLayout(this);
    h->addWidget(new ui::etiqueta(QStringLiteral("Mes"), this));
    h->addWidget(CmbPeriodo);
    h->addWidget(new ui::etiqueta(QStringLiteral("Año"), this));
    h->addWidget(SpnAnio);
    h->addStretch();
    // The starting values were set before the signals were connected, so this call gives
    // id_periodo its first value.
    actualizar();
}

// Joins the four-digit year and the two-digit month: 2025 and "03" give "202503". Unlike
// cntperiodo, it makes no comparison with today, so later periods within the spin box's range are
// accepted.
void cntctbperiodo::actualizar() {
    id_periodo = QString::number(SpnAnio->value()).rightJustified(4, u'0') + CmbPeriodo->value();
}

// ---------------------------------------------------------------- cntserie

cntserie* cntserie::crear(const QString& tipo, QWidget* padre) {
    // A blank kind gives a notice and nullptr, so the caller must check the result before using
    // it. Otherwise the kind is trimmed and put in capitals (" i " becomes "I"), because cargar
    // compares it exactly with the stored column.
    if (tipo.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral(
            "Debe de determinar el tipo de recibo a emitir en el control: I: Ingreso | E: Egreso"));
        return nullptr;
    }
    return new cntserie(tipo.trimmed().toUpper(), padre);
}

cntserie::cntserie(const QString& tipo, QWidget* padre) : ui::cnt(padre), tipo_(tipo) {
    setObjectName(QStringLiteral("cntserie"));
    CmbSerie = new ui::cmb(this);
    CmbSerie->setObjectName(QStringLiteral("CmbSerie"));
    TxtNumero = caja_inactiva(QStringLiteral("TxtNumero"), this);
    TxtNumero->setMaxLength(8);
    // Connected before cargar runs, since cargar emits click itself when there is a single series.
    connect(CmbSerie, &ui::cmb::click, this, &cntserie::elegir);

    auto* h = new QHBoxLayout(this);
    h->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this));
    h->addWidget(CmbSerie);
    h->addWidget(new ui::etiqueta(QStringLiteral("Número"), this));
    h->addWidget(TxtNumero);
    h->addStretch();
    cargar();
}

// Every series of the kind, active or not, by its text; one alone is chosen and locked.
void cntserie::cargar() {
    // Lifts the lock that an earlier load may have set for a single series, as this load may list
    // several.
    CmbSerie->setEnabled(true);
    CmbSerie->limpiar();
    const auto cur = Generales().serie_listado();
    if (!cur) return;
    // The filtered rows stay in the member because elegir later finds the chosen series'
    // correlativo in them without asking the server again.
    qseries_ = cur->filtrar([this](const zv::Cursor& c, int f) {
        return c.valor(f, QStringLiteral("tipo")).texto().trimmed() == tipo_;
    });
    qseries_.ordenar({{QStringLiteral("serie")}});
    for (int f = 0; f < qseries_.num_filas(); ++f)
        CmbSerie->agregar(qseries_.valor(f, QStringLiteral("serie")).texto().trimmed(),
                          qseries_.valor(f, QStringLiteral("id_serie")).texto().trimmed());
    // A QComboBox filled from empty makes its first row current; clearing that leaves the choice
    // to the user when there are several series.
    CmbSerie->setCurrentIndex(-1);
    if (qseries_.num_filas() == 1) {
        CmbSerie->setCurrentIndex(0);
        // Emitted by hand so that elegir fills TxtNumero for the series chosen here.
        emit CmbSerie->click();
        CmbSerie->setEnabled(false);
    }
}

// Shows the number after the correlativo read by cargar: 41 gives "00000042". This is a preview
// and reserves nothing; generar_correlativo obtains the number to use. The box is emptied first,
// so a choice not found in qseries_ leaves it blank and serie_elegida is not emitted.
void cntserie::elegir() {
    TxtNumero->clear();
    const int f = qseries_.localizar(QStringLiteral("id_serie"), zv::Valor(CmbSerie->value()));
    if (f < 0) return;
    TxtNumero->setText(QString::number(qseries_.valor(f, QStringLiteral("correlativo")).entero() + 1)
                           .rightJustified(8, u'0'));
    emit serie_elegida();
}

// Asks Sistema for the number instead of reusing the preview, which dates from the last load of
// the list. The answer replaces the preview in TxtNumero. With no series chosen it returns an
// empty string and leaves the box as it is.
QString cntserie::generar_correlativo() {
    const QString id = CmbSerie->value();
    if (id.isEmpty()) return QString();
    const QString numero = procedimientos::sistema().generar_correlativo_recibo(id);
    TxtNumero->setText(numero);
    return numero;
}

// ---------------------------------------------------------------- cntdtpuesto

cntdtpuesto::cntdtpuesto(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntdtpuesto"));
    // The free stalls, asked for when the list is first needed (shown or used).
    CmbPuesto = new cmbpuestos(this);
    CmbPuesto->setObjectName(QStringLiteral("CmbPuesto"));
    // Holds the address of the member pointer, not its value, because the boxes do not exist yet:
    // the loop below creates each one and stores it through that address.
    struct Caja {
        ui::txt** caja;
        const char* nombre;
        const char* etiqueta;
    };
    const Caja cajas[] = {
        {&txtcategoria, "txtcategoria", "Categoria del Bien"},
        {&txtmts2, "txtmts2", "Mts 2"},
        {&txtambientes, "txtambientes", "Ambs"},
        {&txtcnxelect, "txtcnxelect", "Conex. Elect"},
        {&txttipomedluz, "txttipomedluz", "Tipo Medidor"},
        {&txtfuncluz, "txtfuncluz", "Funciona"},
        {&txtcnxagua, "txtcnxagua", "Conex. Agua"},
        {&txttipomedagua, "txttipomedagua", "Tipo Medidor"},
        {&txtfuncagua, "txtfuncagua", "Funciona"},
        {&txtpuerta, "txtpuerta", "Tipo de Puerta"},
        {&txtpisos, "txtpisos", "Estado de Pisos"},
        {&txtparedes, "txtparedes", "Estado de Paredes"},
    };
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Seleecione Puesto"), this), 0, 0);
    g->addWidget(CmbPuesto, 0, 1);
    // Category, size and rooms on one row; electricity and water side by side; the rest below.
    const int filas[] = {1, 1, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7};
    // Both arrays run parallel to cajas, so a new box needs an entry at the same position in all
    // three and a higher loop limit. The column is the label's, and the box goes one to its right:
    // txtfuncagua, index 8, has its label at row 4, column 2 and its box in column 3.
    const int columnas[] = {0, 2, 4, 0, 0, 0, 2, 2, 2, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        *cajas[i].caja = caja_inactiva(QString::fromLatin1(cajas[i].nombre), this);
        // The longest description the server gives ("CON CONEXION DE AGUA Y DESAGUE") shows whole.
        ui::txt* caja = *cajas[i].caja;
        if (columnas[i] < 4) caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(28, u'N')));
        g->addWidget(new ui::etiqueta(QString::fromLatin1(cajas[i].etiqueta), this), filas[i], columnas[i]);
        g->addWidget(*cajas[i].caja, filas[i], columnas[i] + 1);
    }
    // Columns 1, 3 and 5 hold the boxes, so spare width goes to them and not to the labels.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    connect(CmbPuesto, &ui::cmb::click, this, [this] {
        if (!CmbPuesto->value().isEmpty()) cargar_datos();
    });

}

void cntdtpuesto::vaciar() {
    for (ui::txt* t : {txtcategoria, txtmts2, txtambientes, txtcnxelect, txttipomedluz, txtfuncluz,
                       txtcnxagua, txttipomedagua, txtfuncagua, txtpuerta, txtpisos, txtparedes})
        t->clear();
}

void cntdtpuesto::cargar_datos() {
    // Emptied before the query, so that a failed or empty answer does not leave the previous
    // stall's data beside the new choice.
    vaciar();
    const auto cur = Generales().datos_todos_puesto(CmbPuesto->value());
    if (!cur || cur->vacio()) return;
    // Reads the first row through a reference to cur, so it may be used only after the check above
    // and inside this method.
    auto texto = [&cur](const char* columna) { return cur->valor(0, QString::fromLatin1(columna)).texto(); };
    txtcategoria->setText(texto("desc_categoria").trimmed());
    txtmts2->setText(cur->valor(0, QStringLiteral("nummet2")).mostrar(2));
    txtambientes->setText(texto("numambientes"));
    txtcnxelect->setText(texto("desc_cnxelect"));
    txttipomedluz->setText(texto("tipo_medluz"));
    txtfuncluz->setText(texto("func_medluz"));
    txtcnxagua->setText(texto("desc_cnxagua"));
    txttipomedagua->setText(texto("tipo_medagua"));
    txtfuncagua->setText(texto("func_medagua"));
    txtpuerta->setText(texto("desc_tipopuerta"));
    txtpisos->setText(texto("estado_piso"));
    txtparedes->setText(texto("estado_pared"));
}

// ---------------------------------------------------------------- cntbarrasup, cntcontacto

cntbarrasup::cntbarrasup(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntbarrasup"));
    lblhora = new ui::lbtexto(this);
    lblhora->setObjectName(QStringLiteral("lblhora"));
    lblhora->setText(QStringLiteral("99:99:99"));
    tmrhora = new ui::crono(this);
    tmrhora->setObjectName(QStringLiteral("tmrhora"));
    auto* h = new QHBoxLayout(this);
    h->addWidget(lblhora);
}

cntcontacto::cntcontacto(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntcontacto"));
    lblcontacto = new ui::lbtexto(this);
    lblcontacto->setObjectName(QStringLiteral("lblcontacto"));
    const procedimientos::Parametros& p = procedimientos::parametros();
    // The version line is there even when prg01 is blank; the others are added only when they have
    // text, so no empty rows appear. The parameters are read once, at construction.
    QStringList lineas{QStringLiteral("Versión ") + p.texto(QStringLiteral("prg01")).trimmed()};
    for (const char* codigo : {"prg03", "prg05", "prg06", "prg07"}) {
        const QString linea = p.texto(QString::fromLatin1(codigo)).trimmed();
        if (!linea.isEmpty()) lineas << linea;
    }
    lblcontacto->setText(lineas.join(u'\n'));
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblcontacto);
}

}  // namespace members
