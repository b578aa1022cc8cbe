/*
 * Presents a period's stalls as an editable sheet and saves the rows that were changed. The base
 * class owns the period list, the date and the grid; the derived screens supply the template
 * query, the column layout and the way rows are written. Picking a period leads to
 * cambiar_periodo, which deals with the old sheet and then calls mostrar to load and prepare the
 * new one. An accepted edit recalculates the row and sets its modif column to 1, and saving goes
 * by that mark. periodo_hoja_ remembers which period the shown rows belong to, because the list
 * may already have moved on.
 */
#include "metering/frm_ingreso_medida.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "members/generales.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

namespace {

// Record id that a template row carries while it has no saved record. Both writers replace it with
// an empty id.
const QString kSinRegistro = QStringLiteral("MED-NO-REG");
const QString kPregunta = QStringLiteral("Existen registros por grabar, ¿Desea gabarlos?");

// A sheet from the template's rows: the named columns in this order, the rest dropped.
zv::Cursor hoja_de(const zv::Cursor& t, const QStringList& columnas) {
    zv::Cursor h(QStringLiteral("hoja"));
    for (const QString& c : columnas) {
        const int i = t.indice_columna(c);
        // A column the template lacks is created as a number, and its cells are filled with 0
        // further down. The code after this can then count on every listed column being there.
        zv::Columna col = i >= 0 ? t.columna(i) : zv::Columna{c, zv::TipoColumna::Numero};
        // The requested spelling replaces the template's, so later lookups and cell changes use
        // one name.
        col.nombre = c;
        h.agregar_columna(col);
    }
    for (int f = 0; f < t.num_filas(); ++f) {
        zv::Fila fila;
        for (const QString& c : columnas) fila.push_back(t.tiene_columna(c) ? t.valor(f, c) : Valor(0));
        h.agregar_fila(std::move(fila));
    }
    // Rows are ordered by holder, which keeps the stalls of one person together.
    h.ordenar({{QStringLiteral("id_socio")}});
    return h;
}

}  // namespace

// ---------------------------------------------------------------- the common sheet

frm_ingreso_base::frm_ingreso_base(const QString& titulo, const QString& etiqueta_fecha, QWidget* padre)
    : ui::form_base(padre) {
    setWindowTitle(titulo);
    setModal(false);
    cmbperiodo1 = new members::cmbperiodo(this);
    cmbperiodo1->setObjectName(QStringLiteral("cmbperiodo1"));
    cntfecha1 = new ui::cntfecha(this);
    cntfecha1->setObjectName(QStringLiteral("cntfecha1"));
    grdhoja = new ui::grdeditable(this);
    grdhoja->setObjectName(QStringLiteral("grdhoja"));
    connect(cmbperiodo1, &ui::cmb::click, this, [this] { elegir_periodo(cmbperiodo1->value()); });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo1);
    arriba->addSpacing(16);
    arriba->addWidget(new ui::etiqueta(etiqueta_fecha, this));
    arriba->addWidget(cntfecha1);
    arriba->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdhoja, 1);
    resize(900, 560);
}

// localizar gives the index of the first row whose modif is 1, so a result of 0 or more means
// something is waiting to be saved.
bool frm_ingreso_base::hay_marcas() const {
    const zv::Cursor& h = grdhoja->cursor();
    return h.localizar(QStringLiteral("modif"), Valor(1)) >= 0;
}

// A cell opens only when a date has been entered and the template flagged the row with "1" in
// editable. With the date empty, the whole sheet is read-only.
bool frm_ingreso_base::entrada_permitida(int fila) const {
    if (!cntfecha1->value()) return false;
    return grdhoja->cursor().valor(fila, QStringLiteral("editable")).texto().trimmed() == QLatin1String("1");
}

bool frm_ingreso_base::confirmar_cierre() {
    // Closes the cell still being edited before the marks are checked, so that a value just typed
    // can count as a change.
    grdhoja->terminar_edicion();
    if (!hay_hoja() || !hay_marcas()) return true;
    // Yes saves and lets the window close, No lets it close without saving, and any other answer
    // keeps it open.
    switch (zv::mensajes().mostrar(kPregunta, QString(), zv::Botones::SiNoCancelar, zv::Icono::Pregunta)) {
        case zv::Respuesta::Si:
            grabar_al_cerrar();
            return true;
        case zv::Respuesta::No:
            return true;
        default:
            return false;
    }
}

// A mark lasts until the sheet is loaded again, when preparar sets the column back to 0.
void frm_ingreso_base::marcar(int fila) { grdhoja->cambiar(fila, QStringLiteral("modif"), Valor(1)); }

// Replaces the whole sheet, including any marks, so callers deal with unsaved rows first. When the
// template query fails, the grid is left empty and periodo_hoja_ is cleared.
void frm_ingreso_base::mostrar(const QString& id_periodo) {
    const auto t = plantilla(id_periodo);
    zv::Cursor hoja;
    if (t) {
        hoja = *t;
        preparar(hoja);
    }
    grdhoja->set_cursor(std::move(hoja));
    const zv::Cursor& h = grdhoja->cursor();
    // Both layouts put seven visible columns first. From index 7 on come editable, id_registro,
    // id_puesto and modif, which are hidden but still read when rows are checked and saved.
    for (int c = 0; c < h.num_columnas(); ++c) grdhoja->setColumnHidden(c, c >= 7);
    grdhoja->set_encabezados(encabezados_);
    // Column 6 is calculo in both layouts.
    grdhoja->modelo().set_decimales(6, 2);
    // The holder's name takes the spare width.
    if (h.num_columnas() > 2) grdhoja->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    periodo_hoja_ = t ? id_periodo : QString();
}

void frm_ingreso_base::elegir_periodo(const QString& id_periodo) {
    if (id_periodo.isEmpty()) return;
    {
        // Setting the list's value must not raise its click signal, which would bring control back
        // into this method.
        const QSignalBlocker b(cmbperiodo1);
        cmbperiodo1->set_value(id_periodo);
    }
    // By now the list already shows the new period, while periodo_hoja_ still names the old one.
    // Saving depends on that difference.
    cambiar_periodo(id_periodo);
}

// ---------------------------------------------------------------- electricity and water

frm_ingreso_medida::frm_ingreso_medida(Servicio s, QWidget* padre)
    : frm_ingreso_base(s == Servicio::Luz ? QStringLiteral("Registro de Medida de Consumo Electrico")
                                          : QStringLiteral("Registro de Medida de Consumo de Agua"),
                       QStringLiteral("Fecha de Toma Medida"), padre),
      servicio_(s) {
    btngrabar = new ui::btn(QStringLiteral("&Grabar"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncerrar = new ui::btn(QStringLiteral("&Cerrar"), this);
    btncerrar->setObjectName(QStringLiteral("btncerrar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_ingreso_medida::grabar);
    connect(btncerrar, &QPushButton::clicked, this, &ui::form_base::pedir_cierre);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    botones->addWidget(btncerrar);
    // The cast relies on the base constructor having installed a QVBoxLayout. Changing the layout
    // type there would break this line.
    static_cast<QVBoxLayout*>(layout())->addLayout(botones);

    encabezados_ = {QStringLiteral("Puesto"), QStringLiteral("Identificador"), QStringLiteral("Apellidos y Nombres"),
                    QStringLiteral("Condición"), QStringLiteral("Med. Anterior"), QStringLiteral("Med. Actual"),
                    QStringLiteral("Calculo")};
    // Index 5 is med_actual in the order set by preparar.
    grdhoja->set_columna_editable(5);
    grdhoja->set_al_entrar([this](int fila, int) { return entrada_permitida(fila); });
    // Runs when a cell is left. With a previous reading of 100, typing 90 brings the old value
    // back and leaves the mark alone, while 130 sets calculo to 30 and marks the row.
    grdhoja->set_al_salir([this](int fila, int, const Valor& antes) {
        const zv::Cursor& h = grdhoja->cursor();
        const Decimal actual = h.valor(fila, QStringLiteral("med_actual")).numero();
        const Decimal anterior = h.valor(fila, QStringLiteral("medanterior")).numero();
        if (actual < anterior) {
            zv::mensajes().aviso(QStringLiteral("No puede ingresar un valor menor a la medida ingersada"));
            grdhoja->cambiar(fila, QStringLiteral("med_actual"), antes);
            return;
        }
        grdhoja->cambiar(fila, QStringLiteral("calculo"), actual - anterior);
        marcar(fila);
    });
}

bool frm_ingreso_medida::init(const ui::Argumentos&) { return true; }

std::optional<zv::Cursor> frm_ingreso_medida::plantilla(const QString& id_periodo) const {
    const datos::Generales g;
    return servicio_ == Servicio::Luz ? g.plantilla_medida_luz_x_periodo(id_periodo)
                                      : g.plantilla_medida_agua_x_periodo(id_periodo);
}

void frm_ingreso_medida::preparar(zv::Cursor& hoja) const {
    // The template is moved out into t, since hoja is about to be replaced by the reordered sheet.
    zv::Cursor t = std::move(hoja);
    if (!t.tiene_columna(QStringLiteral("calculo"))) {
        const int c = t.agregar_columna({QStringLiteral("calculo"), zv::TipoColumna::Numero, 12, 2});
        for (int f = 0; f < t.num_filas(); ++f) {
            const Decimal d = t.valor(f, QStringLiteral("med_actual")).numero() - t.valor(f, QStringLiteral("medanterior")).numero();
            // Stalls not read yet would otherwise show a negative figure: a previous reading of
            // 100 with a current one of 0 gives 0, not -100.
            t.set_valor(f, c, d > Decimal() ? d : Decimal());
        }
    }
    // This order is tied to encabezados_, to the editable column 5 and to the hidden columns from
    // 7 on; they must change together.
    hoja = hoja_de(t, {QStringLiteral("desc_puesto"), QStringLiteral("id_socio"), QStringLiteral("apenom"),
                       QStringLiteral("condicion"), QStringLiteral("medanterior"), QStringLiteral("med_actual"),
                       QStringLiteral("calculo"), QStringLiteral("editable"), QStringLiteral("id_registro"),
                       QStringLiteral("id_puesto"), QStringLiteral("modif")});
    // Every row starts unmarked, whatever the template held in modif.
    for (int f = 0; f < hoja.num_filas(); ++f) hoja.set_valor(f, QStringLiteral("modif"), Valor(0));
}

bool frm_ingreso_medida::escribir_marcadas() {
    const zv::Cursor h = grdhoja->cursor();
    Variante v;
    v.redondea = false;
    v.carga_guardado = false;
    GrabadorLecturas grabador(servicio_, v);  // one connection and the call prepared once
    if (!grabador) return false;
    auto& avisos = *zv::ctx().avisos;
    // The marked rows go in blocks, in the sheet's order; a refused row stops the save at its block,
    // which is left unwritten (the blocks before it stay written).
    std::vector<Lectura> bloque;
    bloque.reserve(kLecturasPorBloque);
    // Sends the collected rows and empties the block whether or not the save worked, so it can be
    // filled again.
    auto enviar = [&] {
        avisos.aviso_pasajero(QStringLiteral("Grabando...Espero por favor"), 1);
        const bool bien = grabador.grabar(bloque) > 0;
        bloque.clear();
        return bien;
    };
    const QDate fecha = cntfecha1->value().value_or(QDate());
    for (int f = 0; f < h.num_filas(); ++f) {
        // Rows that were not edited are skipped and never reach the database from here.
        if (h.valor(f, QStringLiteral("modif")).entero() != 1) continue;
        const QString id = h.valor(f, QStringLiteral("id_registro")).texto().trimmed();
        Lectura l;
        l.id_registro = id == kSinRegistro ? QString() : id;
        l.id_puesto = h.valor(f, QStringLiteral("id_puesto")).texto().trimmed();
        // Uses the period the sheet was loaded for. The list may already show the next one, and
        // its value would file the readings under the wrong period.
        l.id_periodo = periodo_hoja_;
        l.anterior = h.valor(f, QStringLiteral("medanterior")).numero();
        l.medida = h.valor(f, QStringLiteral("med_actual")).numero();
        l.fecha = fecha;
        bloque.push_back(std::move(l));
        // A full block is sent at once. If a block held 50 rows, 120 marked ones would go as 50,
        // 50 and, after the loop, 20.
        if (static_cast<int>(bloque.size()) == kLecturasPorBloque && !enviar()) return false;
    }
    // Sends the last partial block. With nothing left over, including when no row was marked, the
    // result is success.
    return bloque.empty() || enviar();
}

// Saves the sheet, says so, and shows the template of the period now chosen in the list afresh.
void frm_ingreso_medida::guardar() {
    if (escribir_marcadas()) zv::mensajes().aviso(QStringLiteral("Información Grabada"));
    mostrar(cmbperiodo1->value());
}

// A pick saves the sheet shown under its own period, then shows the picked one.
void frm_ingreso_medida::cambiar_periodo(const QString& id_periodo) {
    if (hay_hoja()) {
        // The picked period still gets shown: guardar finishes by loading the list's value, which
        // elegir_periodo has already set to it.
        guardar();
    } else {
        mostrar(id_periodo);
    }
}

void frm_ingreso_medida::grabar() {
    if (hay_hoja()) guardar();
}

// ---------------------------------------------------------------- table rental

frm_ingreso_alquiler_mesas::frm_ingreso_alquiler_mesas(QWidget* padre)
    : frm_ingreso_base(QStringLiteral("Registro de Medida de Alquiler de Mesas"), QStringLiteral("Fecha de Registro"),
                       padre) {
    btngrabar = new ui::btn(QStringLiteral("Grabar y Cerrar"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_ingreso_alquiler_mesas::grabar_y_cerrar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    static_cast<QVBoxLayout*>(layout())->addLayout(botones);

    encabezados_ = {QStringLiteral("Puesto"), QStringLiteral("Identificador"), QStringLiteral("Apellidos y Nombres"),
                    QStringLiteral("Condición"), QStringLiteral("Días"), QStringLiteral("Mesas"), QStringLiteral("Calculo")};
    // Indexes 4 and 5 are numdias and num_mesas; a change in either one recalculates the charge.
    grdhoja->set_columna_editable(4);
    grdhoja->set_columna_editable(5);
    grdhoja->set_al_entrar([this](int fila, int) { return entrada_permitida(fila); });
    grdhoja->set_al_salir([this](int fila, int columna, const Valor& antes) {
        const zv::Cursor& h = grdhoja->cursor();
        // Negative days or tables would bill a negative rental.
        if (h.valor(fila, columna).numero().negativo()) {
            zv::mensajes().aviso(QStringLiteral("No puede ingresar un valor negativo"));
            // Restores whichever of the two cells was edited, looking its name up by index because
            // cambiar takes a column name.
            grdhoja->cambiar(fila, h.columna(columna).nombre, antes);
            return;
        }
        // Days times tables times the price, rounded to two decimals: 3 days with 2 tables at 1.50
        // come to 9.00.
        const Decimal monto = h.valor(fila, QStringLiteral("numdias")).numero() *
                              h.valor(fila, QStringLiteral("num_mesas")).numero() * precio_;
        grdhoja->cambiar(fila, QStringLiteral("calculo"), monto.redondear(2));
        marcar(fila);
    });
}

bool frm_ingreso_alquiler_mesas::init(const ui::Argumentos&) {
    // The price is read once, when the screen starts, and serves for all later recalculations. It
    // has to be in place before the first edit.
    precio_ = tarifa(Servicio::Mesas);
    return true;
}

std::optional<zv::Cursor> frm_ingreso_alquiler_mesas::plantilla(const QString& id_periodo) const {
    const datos::Generales g;
    return g.plantilla_registro_alquiler_mesa(id_periodo);
}

void frm_ingreso_alquiler_mesas::preparar(zv::Cursor& hoja) const {
    hoja = hoja_de(hoja, {QStringLiteral("desc_puesto"), QStringLiteral("id_socio"), QStringLiteral("apenom"),
                          QStringLiteral("condicion"), QStringLiteral("numdias"), QStringLiteral("num_mesas"),
                          QStringLiteral("calculo"), QStringLiteral("editable"), QStringLiteral("id_registro"),
                          QStringLiteral("id_puesto"), QStringLiteral("modif")});
    for (int f = 0; f < hoja.num_filas(); ++f) hoja.set_valor(f, QStringLiteral("modif"), Valor(0));
}

bool frm_ingreso_alquiler_mesas::escribir_marcadas() {
    const zv::Cursor h = grdhoja->cursor();
    conexion::Ambito ambito;
    // Without a connection no row is attempted.
    if (!ambito) return false;
    Variante v;
    v.carga_guardado = false;
    for (int f = 0; f < h.num_filas(); ++f) {
        if (h.valor(f, QStringLiteral("modif")).entero() != 1) continue;
        const QString id = h.valor(f, QStringLiteral("id_registro")).texto().trimmed();
        Alquiler a;
        a.id_registro = id == kSinRegistro ? QString() : id;
        a.id_puesto = h.valor(f, QStringLiteral("id_puesto")).texto().trimmed();
        a.id_periodo = periodo_hoja_;
        a.mesas = static_cast<int>(h.valor(f, QStringLiteral("num_mesas")).entero());
        a.dias = static_cast<int>(h.valor(f, QStringLiteral("numdias")).entero());
        // Stores the amount shown in the sheet instead of working it out again, so what is saved
        // is what the user saw.
        a.monto = h.valor(f, QStringLiteral("calculo")).numero();
        // The first row that fails ends the save, and the marked rows after it are not attempted.
        if (grabar_alquiler(a, v).resultado <= 0) return false;
    }
    return true;
}

// Marked rows are not dropped without a question.
void frm_ingreso_alquiler_mesas::cambiar_periodo(const QString& id_periodo) {
    // The question comes up only when a loaded sheet has marks. It must come before mostrar, which
    // replaces the rows; answering no drops the changes.
    if (hay_hoja() && hay_marcas() && zv::mensajes().preguntar(kPregunta)) escribir_marcadas();
    mostrar(id_periodo);
}

void frm_ingreso_alquiler_mesas::grabar_y_cerrar() {
    if (hay_hoja()) escribir_marcadas();
    cerrar();
}

}  // namespace metering
