/*
 * Records a cash count of a session and lists the counts already stored. The recording form moves
 * through estado_ from Eligiendo to Iniciado to Evaluado: iniciar marks the count on the server
 * and fixes the expected amount, evaluar compares it with the money counted, and terminar stores
 * the count with its detail. The expected amount and the times stay in members between the steps,
 * so the record holds what was taken at each one. The list form opens the same report for a stored
 * count that terminar offers for a new one.
 */
#include "cashdesk/frm_registro_arqueo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/motivo_servidor.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace cashdesk {

// Pairs of shown name and code; the constructor gives both to the combo, whose value iniciar
// requires and terminar stores as area_arquea. The static local is built at the first call and
// outlives the forms, so returning a reference is sound.
const std::vector<std::pair<QString, QString>>& frm_registro_arqueo::areas() {
    static const std::vector<std::pair<QString, QString>> a = {{QStringLiteral("CONSEJO DE ADMINISTRACION"), QStringLiteral("ADM")},
                                                               {QStringLiteral("CONSEJO DE VIGILANCIA"), QStringLiteral("VIG")},
                                                               {QStringLiteral("CONTABILIDAD"), QStringLiteral("CTB")},
                                                               {QStringLiteral("GERENCIA"), QStringLiteral("GRC")}};
    return a;
}

frm_registro_arqueo::frm_registro_arqueo(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_registro_arqueo"));
    setWindowTitle(QStringLiteral("Registro de Arqueo de Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbcaja = new ui::cmb(this);
    cmbcaja->setObjectName(QStringLiteral("cmbcaja"));
    cmbarea = new ui::cmb(this);
    cmbarea->setObjectName(QStringLiteral("cmbarea"));
    for (const auto& [nombre, codigo] : areas()) cmbarea->agregar(nombre, codigo);
    // Qt selects the first item added to an empty combo. Clearing the selection makes the operator
    // choose an area, which iniciar then checks.
    cmbarea->setCurrentIndex(-1);
    txtresponsable = new ui::txt(this);
    txtresponsable->setObjectName(QStringLiteral("txtresponsable"));
    txtresponsable->setMaxLength(120);
    edtmotivo = new ui::edtlargo(this);
    edtmotivo->setObjectName(QStringLiteral("edtmotivo"));
    edtmotivo->setFixedHeight(48);
    txtfecha_inicio = caja_lectura(this, QStringLiteral("txtfecha_inicio"));
    txthora_inicio = caja_lectura(this, QStringLiteral("txthora_inicio"));
    txtcalculo = new txtimporte(this);
    txtcalculo->setObjectName(QStringLiteral("txtcalculo"));
    campos->addRow(QStringLiteral("Fondo de Operaciones"), cmbcaja);
    campos->addRow(QStringLiteral("Consejo o Area"), cmbarea);
    campos->addRow(QStringLiteral("Respons. del  Arqueo"), txtresponsable);
    campos->addRow(QStringLiteral("Motivo del Arqueo"), edtmotivo);
    campos->addRow(QStringLiteral("Fecha y Hora de Inicio"), par(txtfecha_inicio, txthora_inicio));
    campos->addRow(QStringLiteral("Calculo Actual"), txtcalculo);
    capa->addLayout(campos);

    auto* grupo = new QGroupBox(QStringLiteral("Conteo de Dinero"), this);
    auto* capa_grupo = new QVBoxLayout(grupo);
    cntdinero = new cnt_dinero(grupo);
    cntdinero->setObjectName(QStringLiteral("cntdinero"));
    capa_grupo->addWidget(cntdinero);
    auto* totales = new QFormLayout;
    txttotal_dinero = new txtimporte(this);
    txttotal_dinero->setObjectName(QStringLiteral("txttotal_dinero"));
    txtajuste = new txtimporte(this);
    txtajuste->setObjectName(QStringLiteral("txtajuste"));
    txtajuste->set_lectura(false);
    totales->addRow(QStringLiteral("Total de Dinero"), txttotal_dinero);
    totales->addRow(QStringLiteral("Ajuste de Cuadre"), txtajuste);
    capa_grupo->addLayout(totales);
    capa->addWidget(grupo);

    auto* fin = new QFormLayout;
    txtfecha_fin = caja_lectura(this, QStringLiteral("txtfecha_fin"));
    txthora_fin = caja_lectura(this, QStringLiteral("txthora_fin"));
    edtanotacion = new ui::edtlargo(this);
    edtanotacion->setObjectName(QStringLiteral("edtanotacion"));
    edtanotacion->setFixedHeight(48);
    // The note is opened by evaluar, once the result of the count has been accepted.
    edtanotacion->setEnabled(false);
    fin->addRow(QStringLiteral("Fecha y Hora de Término"), par(txtfecha_fin, txthora_fin));
    fin->addRow(QStringLiteral("Anotación de Arqueo"), edtanotacion);
    capa->addLayout(fin);

    auto* botones = new QHBoxLayout;
    btniniciar = new ui::btn(QStringLiteral("&Iniciar"), this);
    btniniciar->setObjectName(QStringLiteral("btniniciar"));
    btnevaluar = new ui::btn(QStringLiteral("&Evaluar"), this);
    btnevaluar->setObjectName(QStringLiteral("btnevaluar"));
    // Enabled by iniciar. The finish button stays enabled from the start, so terminar has to check
    // the state by itself.
    btnevaluar->setEnabled(false);
    btnterminar = new ui::btn(QStringLiteral("&Terminar Arqueo"), this);
    btnterminar->setObjectName(QStringLiteral("btnterminar"));
    botones->addStretch();
    botones->addWidget(btniniciar);
    botones->addWidget(btnevaluar);
    botones->addWidget(btnterminar);
    capa->addLayout(botones);

    // The pieces are counted once a session is chosen.
    cntdinero->setEnabled(false);
    txtajuste->setEnabled(false);
    // This box holds the pieces alone. The adjustment is added where the full amount is needed, in
    // evaluar and in terminar.
    connect(cntdinero, &cnt_dinero::cambio, this, [this] { txttotal_dinero->set_valor(cntdinero->total()); });
    connect(cmbcaja, &ui::cmb::click, this, &frm_registro_arqueo::elegir_caja);
    connect(btniniciar, &QPushButton::clicked, this, &frm_registro_arqueo::iniciar);
    connect(btnevaluar, &QPushButton::clicked, this, &frm_registro_arqueo::evaluar);
    connect(btnterminar, &QPushButton::clicked, this, &frm_registro_arqueo::terminar);
    setMinimumWidth(580);
}

// The combo gives back only the session id, but the stored record also needs the fund, so the
// pairs are kept in fondos_ for id_fondo_de. Both ids are trimmed here because the lookup compares
// them with a trimmed value.
bool frm_registro_arqueo::init(const ui::Argumentos&) {
    const auto cajas = llenar_cajas_usuario(cmbcaja, QStringLiteral("No existen cajas por arquear"), [this] { elegir_caja(); });
    if (!cajas) return false;
    for (int i = 0; i < cajas->num_filas(); ++i)
        fondos_.emplace_back(cajas->valor(i, "id_control").texto().trimmed(), cajas->valor(i, "id_fondo").texto().trimmed());
    return true;
}

// Returns the fund of the first matching session, or a null string if the id is not in the list.
QString frm_registro_arqueo::id_fondo_de(const QString& id_control) const {
    for (const auto& [control, fondo] : fondos_)
        if (control == id_control) return fondo;
    return QString();
}

// Counting may begin before iniciar is pressed. The state check keeps a late signal from the combo
// from reopening the counter after evaluar has locked it.
void frm_registro_arqueo::elegir_caja() {
    if (cmbcaja->value().isEmpty() || estado_ != Estado::Eligiendo) return;
    cntdinero->setEnabled(true);
    txtajuste->setEnabled(true);
}

// All the checks and both server calls come before any member or widget is changed. An early
// return therefore leaves the form in Eligiendo with its fields still editable, and the operator
// can correct the input and press again.
void frm_registro_arqueo::iniciar() {
    if (estado_ != Estado::Eligiendo) return;
    const QString id_control = cmbcaja->value().trimmed();
    if (id_control.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione registro de caja"));
        return;
    }
    if (cmbarea->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione consejo o area"));
        return;
    }
    if (txtresponsable->text().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese responsable del arqueo"));
        return;
    }
    if (edtmotivo->toPlainText().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese motivo del arqueo"));
        return;
    }
    // The clock is read once, so the date and the hour belong to the same instant even around
    // midnight, and the server gets the same hour that is later stored as hor_inicio.
    const QDateTime ahora = zv::ahora_estacion();
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm"));
    const datos::Caja caja;
    // The figures are read before the mark is set: a session without figures is left unmarked.
    const auto cifras = caja.precalculo_cierre_caja(id_control);
    if (!cifras || cifras->vacio()) return;
    // The server's mark of this count (and PRG08); a session closed meanwhile is refused here.
    if (caja.iniciar_arqueo(zv::ctx().nombre_maquina, id_control, hora) <= 0) return mostrar_motivo_servidor();
    fecha_inicio_ = ahora.date();
    hora_inicio_ = hora;
    // Fixed for the rest of the count. evaluar compares against this amount and terminar stores it
    // as monto_control, without asking the server again.
    esperado_ = cifras->valor(0, "mcierre").numero();
    txtfecha_inicio->setText(fecha_inicio_.toString(QStringLiteral("dd/MM/yyyy")));
    txthora_inicio->setText(hora_inicio_);
    txtcalculo->set_valor(esperado_);
    // terminar reads these fields again when it builds the record, so from here on they must keep
    // the values the count was started with.
    cmbcaja->setEnabled(false);
    cmbarea->setEnabled(false);
    txtresponsable->setEnabled(false);
    edtmotivo->setEnabled(false);
    // Stays set while the count is under way; terminar lifts it once the count is stored.
    set_sin_cierre(true);
    btniniciar->setEnabled(false);
    btnevaluar->setEnabled(true);
    cntdinero->setEnabled(true);
    txtajuste->setEnabled(true);
    estado_ = Estado::Iniciado;
}

// With 1000.00 expected, 950.00 in pieces plus 50.00 of adjustment raises no question, 940.00 plus
// 50.00 asks about a shortage and 960.00 plus 50.00 about a surplus. A refusal returns with the
// state still Iniciado, so counting can go on and be evaluated again.
void frm_registro_arqueo::evaluar() {
    if (estado_ != Estado::Iniciado) return;
    // The mask goes on before any question and is not taken off if the operator goes back to
    // counting. The comparison uses esperado_, so it doesn't depend on what the box shows.
    txtcalculo->ocultar(QStringLiteral("*********"));
    const zv::Decimal contado = txttotal_dinero->valor() + txtajuste->valor();
    if (contado > esperado_ &&
        !zv::mensajes().preguntar(QStringLiteral("Existe un excedente en el conteo de dinero, ¿Desea registrar el arqueo?")))
        return;
    if (contado < esperado_ &&
        !zv::mensajes().preguntar(QStringLiteral("Existe un faltante en el conteo de dinero, ¿Desea registrar el arqueo?")))
        return;
    // Taken after the questions, so the end of the count is the moment its result was accepted,
    // not the first press of the button.
    const QDateTime ahora = zv::ahora_estacion();
    hora_fin_ = ahora.time().toString(QStringLiteral("HH:mm"));
    txtfecha_fin->setText(ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    txthora_fin->setText(hora_fin_);
    edtanotacion->setEnabled(true);
    // The pieces and the adjustment are read again in terminar; locking them keeps the stored
    // amounts equal to the evaluated ones.
    cntdinero->setEnabled(false);
    txtajuste->setEnabled(false);
    btnevaluar->setEnabled(false);
    estado_ = Estado::Evaluado;
}

// One message serves both a press before evaluar has finished and a note that is blank after
// trimming.
void frm_registro_arqueo::terminar() {
    const QString anotacion = edtanotacion->toPlainText().trimmed();
    if (estado_ != Estado::Evaluado || anotacion.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar una anotación del cierre"));
        return;
    }
    // Drawn at each attempt: a refused store uses up its identifiers.
    const QString id_arqueo = procedimientos::sistema().generar_indice(QStringLiteral("CJA17"));
    if (id_arqueo.isEmpty()) return;
    // The money detail takes its identifier from the same index that the closing form uses for its
    // own detail, while the count itself has a separate one. Without both, nothing is sent.
    const QString id_registro = procedimientos::sistema().generar_indice(QStringLiteral("CJA16"));
    if (id_registro.isEmpty()) return;
    const QString id_control = cmbcaja->value().trimmed();
    entidades::aaaentidadesaaa arqueo(QStringLiteral("cja_arqueo"));
    arqueo.set(QStringLiteral("id_arqueo"), id_arqueo);
    arqueo.set(QStringLiteral("id_fondo"), id_fondo_de(id_control));
    arqueo.set(QStringLiteral("id_control"), id_control);
    arqueo.set(QStringLiteral("area_arquea"), cmbarea->value());
    arqueo.set(QStringLiteral("resp_arqueo"), txtresponsable->text().trimmed().toUpper());
    arqueo.set(QStringLiteral("motivo"), edtmotivo->toPlainText().trimmed().toUpper());
    // The record carries a single date, that of the start. A count from 23:50 to 00:10 thus has an
    // hor_fin below its hor_inicio.
    arqueo.set(QStringLiteral("fecha"), fecha_inicio_);
    arqueo.set(QStringLiteral("hor_inicio"), hora_inicio_);
    arqueo.set(QStringLiteral("hor_fin"), hora_fin_);
    arqueo.set(QStringLiteral("monto_control"), esperado_);
    // Here the adjustment is included, while the detail keeps the two parts separate: 950.00 in
    // pieces and 50.00 of adjustment give a monto_arqueo of 1000.00, a monto_total of 950.00 and
    // an ajuste of 50.00.
    arqueo.set(QStringLiteral("monto_arqueo"), txttotal_dinero->valor() + txtajuste->valor());
    arqueo.set(QStringLiteral("anotacion"), anotacion.toUpper());
    entidades::aaaentidadesaaa conteo(QStringLiteral("cja_detalle_cierre_caja"));
    cntdinero->a_registro(conteo);
    conteo.set(QStringLiteral("monto_total"), txttotal_dinero->valor());
    conteo.set(QStringLiteral("ajuste"), txtajuste->valor());
    conteo.set(QStringLiteral("id_registro"), id_registro);
    // A failure leaves the screen Evaluated: nothing of this count was written.
    if (datos::Caja().registrar_arqueo(arqueo, conteo, zv::ctx().nombre_maquina) <= 0) return mostrar_motivo_servidor();
    // The count is already stored at this point, so declining to print loses nothing; the report
    // can be opened later from the list.
    zv::mensajes().aviso(QStringLiteral("Arqueo Registrado"));
    if (zv::mensajes().preguntar(QStringLiteral("¿Desde imprimir hoja de arqueo?")))
        ui::ejecutar_programa(QStringLiteral("reporte_arqueo"), {id_arqueo});
    // Lifted before cerrar, so the form is no longer held when it is told to close.
    set_sin_cierre(false);
    cerrar();
}

// ---------------------------------------------------------------- the list

frm_arqueos::frm_arqueos(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_arqueos"));
    setWindowTitle(QStringLiteral("Listado de Arqueos"));
    auto* capa = new QVBoxLayout(this);
    grdarqueos = new ui::grddatos(this);
    grdarqueos->setObjectName(QStringLiteral("grdarqueos"));
    // With editing off, a double click serves only to open the report of the row.
    grdarqueos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdarqueos);
    connect(grdarqueos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { imprimir_fila(i.row()); });
    resize(640, 380);
}

// Keeps at most the first five columns, chosen by position, and stops earlier if the query has
// fewer. The headings and widths follow that order, and imprimir_fila takes column 0 as the
// identifier of the count. An empty list still opens the form; only a failed query returns false.
bool frm_arqueos::init(const ui::Argumentos&) {
    auto filas = datos::Caja().lista_arqueo();
    if (!filas) return false;
    QStringList cinco;
    for (int i = 0; i < 5 && i < filas->num_columnas(); ++i) cinco << filas->columna(i).nombre;
    grdarqueos->set_cursor(filas->proyectar(cinco));
    grdarqueos->set_encabezados({QStringLiteral("Id. Arqueo"), QStringLiteral("Fecha"), QStringLiteral("Fondo de Operaciones"),
                                 QStringLiteral("H.Inic"), QStringLiteral("H. FIn")});
    grdarqueos->set_anchos({90, 90, 260, 70, 70});
    return true;
}

// A row outside the cursor is ignored. The view's row number is used directly as the cursor's row.
void frm_arqueos::imprimir_fila(int fila) {
    if (fila < 0 || fila >= grdarqueos->cursor().num_filas()) return;
    ui::ejecutar_programa(QStringLiteral("reporte_arqueo"), {grdarqueos->cursor().valor(fila, 0).texto().trimmed()});
}

}  // namespace cashdesk
