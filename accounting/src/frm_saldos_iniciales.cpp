// Opening balances of 2024 loaded from a workbook (sheet "Hoja1": code, debit, credit per row).
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "accounting/escritura_asientos.h"
#include "accounting/frm_asientos_manuales.h"
#include "plataforma/excel.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;

namespace {

const QString kSinOrigen = QStringLiteral("XXXXXXXXXX");
// Year and month joined as text, so 2024 gives "202401". The count of existing entries and the run
// that replaces them both take this value, so the question put to the user concerns the very
// period that is overwritten.
const QString kPeriodo = QString::number(kAnioSaldosIniciales) + QStringLiteral("01");
const QString kTipoDocumento = QStringLiteral("I");
// The preview's amounts hold at most this; a row beyond it is not loaded.
const zv::Decimal kImporteMaximo = *zv::Decimal::desde_texto(QStringLiteral("9999999.99"));

// Holds the file picker in a function-local static, built at first use with the standard open
// dialog. It is returned by reference so that set_dialogo() can replace it, and the replacement
// then serves every instance of the form.
frm_cargar_saldo_iniciales_excel::Dialogo& dialogo() {
    static frm_cargar_saldo_iniciales_excel::Dialogo d = [](QWidget* padre) {
        return QFileDialog::getOpenFileName(padre, QStringLiteral("Seleccione Excel (.xlsx)"), QString(),
                                            QStringLiteral("Excel (*.xlsx)"));
    };
    return d;
}

// Gives the account code as text whether the cell was stored as a number or as text. A null cell
// gives an empty string, which leer_saldos_iniciales() takes as a row to skip.
QString codigo_celda(const zv::Valor& v) {
    if (v.es_nulo()) return QString();
    if (v.es_numero()) return v.numero().texto();  // 104101, not "104101.00"
    return v.texto().trimmed();
}

// Column order matters here: cargar() reads code, debit, credit and flag by position (0, 2, 3 and
// 4), and procesar() fills rows and headings in the same order. The text widths 12 and 90 are the
// lengths procesar() cuts to.
zv::Cursor preview_vacio() {
    return zv::Cursor(zv::generar_nombre_cursor(),
                      {{QStringLiteral("id_cuenta"), zv::TipoColumna::Texto, 12},
                       {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 90},
                       {QStringLiteral("debe"), zv::TipoColumna::Numero, 9, 2},
                       {QStringLiteral("haber"), zv::TipoColumna::Numero, 9, 2},
                       {QStringLiteral("estado"), zv::TipoColumna::Numero, 1}});
}

// The context may have no notice object; the progress text is then dropped and the reading goes
// on.
void aviso_pasajero(const QString& t) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t);
}

ui::btn* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new ui::btn(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    return b;
}

}  // namespace

// Turns a cell into an amount with two decimals. A null cell, or one that is neither number nor
// text, counts as zero, so a row with only a debit needs nothing in its credit cell. Text must use
// the point for decimals, because commas are read as thousands separators.
zv::Decimal importe_celda(const zv::Valor& celda) {
    if (celda.es_nulo()) return zv::Decimal();
    if (celda.es_numero()) return celda.numero().redondear(2);
    if (!celda.es_texto()) return zv::Decimal();
    // "1,234.50" is 1234.50: the thousands separators go before the number is read.
    QString t = celda.texto().trimmed();
    t.remove(u',');
    return zv::Decimal::prefijo_numerico(t).redondear(2);
}

// Returns nullopt only when the sheet cannot be read, with the reason left to leer_hoja() through
// error. A sheet with no usable rows gives an empty vector instead, so callers can tell the two
// cases apart. Repeated codes stay as separate rows; nothing is added up here.
std::optional<std::vector<FilaSaldoInicial>> leer_saldos_iniciales(const QString& ruta, QString* error,
                                                                   const std::function<void(int)>& progreso) {
    const auto hoja = excel::leer_hoja(ruta, QStringLiteral("Hoja1"), error);
    if (!hoja) return std::nullopt;
    std::vector<FilaSaldoInicial> filas;
    // The last row is measured on the code column alone, so amounts below the last code are not
    // visited.
    const int ultima = hoja->ultima_fila_con_valor(1);
    // Starts at row 2, as row 1 is taken for the headings.
    for (int f = 2; f <= ultima; ++f) {
        // Reports the sheet's row number, before the blank check, so rows without a code are
        // reported too.
        if (progreso) progreso(f);
        const QString codigo = codigo_celda(hoja->valor(f, 1));
        if (codigo.isEmpty()) continue;
        FilaSaldoInicial fila;
        fila.id_cuenta = codigo;
        fila.debe = importe_celda(hoja->valor(f, 2));
        fila.haber = importe_celda(hoja->valor(f, 3));
        filas.push_back(std::move(fila));
    }
    return filas;
}

frm_cargar_saldo_iniciales_excel::frm_cargar_saldo_iniciales_excel(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Cargar Saldos Iniciales año ") + QString::number(kAnioSaldosIniciales));
    txtruta = new ui::txt(this);
    txtruta->setObjectName(QStringLiteral("txtruta"));
    // Nobody types a path: it comes from the picker through elegir_archivo().
    txtruta->setReadOnly(true);
    btnarchivo = boton(this, "btnarchivo", QStringLiteral("..."));
    btnarchivo->setFixedWidth(30);
    btnprocesar = boton(this, "btnprocesar", QStringLiteral("Procesar Archivo de Saldo Iniciales"));
    grdsaldos = new ui::grddatos(this);
    grdsaldos->setObjectName(QStringLiteral("grdsaldos"));
    btncargar = boton(this, "btncargar", QStringLiteral("Cargar"));
    connect(btnarchivo, &QPushButton::clicked, this, &frm_cargar_saldo_iniciales_excel::elegir_archivo);
    connect(btnprocesar, &QPushButton::clicked, this, &frm_cargar_saldo_iniciales_excel::procesar);
    connect(btncargar, &QPushButton::clicked, this, &frm_cargar_saldo_iniciales_excel::cargar);

    auto* archivo = new QHBoxLayout;
    archivo->addWidget(txtruta, 1);
    archivo->addWidget(btnarchivo);
    archivo->addWidget(btnprocesar);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btncargar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(archivo);
    v->addWidget(grdsaldos, 1);
    v->addLayout(pie);
    resize(760, 460);
}

bool frm_cargar_saldo_iniciales_excel::init(const ui::Argumentos&) { return true; }

// An empty function is ignored, so the stored picker can always be called.
void frm_cargar_saldo_iniciales_excel::set_dialogo(Dialogo d) {
    if (d) dialogo() = std::move(d);
}

// Cancelling the standard dialog returns an empty string, which leaves the box empty and makes
// procesar() stop at once.
void frm_cargar_saldo_iniciales_excel::elegir_archivo() {
    txtruta->clear();
    txtruta->setText(dialogo()(this));
}

// Builds the preview that cargar() later reads: workbook rows are matched against the chart of
// accounts and each gets a flag of 1 or 0. Nothing is written to the database at this stage.
void frm_cargar_saldo_iniciales_excel::procesar() {
    // The grid is emptied before anything can fail, so after an early return cargar() finds no
    // rows left from the previous file.
    grdsaldos->set_cursor(zv::Cursor());
    const QString ruta = txtruta->text().trimmed();
    if (ruta.isEmpty()) return;
    QString error;
    const auto filas = leer_saldos_iniciales(ruta, &error, [](int f) {
        aviso_pasajero(QStringLiteral("Procesando Archivo: ") + QString::number(f));
    });
    if (!filas) {
        zv::mensajes().aviso(QStringLiteral("No se pudo leer el archivo de saldos iniciales") + u'\n' + error);
        return;
    }
    const auto plan = Contabilidad().plcuentas_listado();
    if (!plan) return;  // the gateway has said why
    // Only accounts of type "D" enter the map. A code of another type is therefore treated like an
    // unknown one: no description and a flag of 0.
    QHash<QString, QString> detalle;
    for (int i = 0; i < plan->num_filas(); ++i) {
        if (plan->valor(i, QStringLiteral("tipo")).texto().trimmed() == QLatin1String("D"))
            detalle.insert(plan->valor(i, QStringLiteral("id_cuenta")).texto().trimmed(),
                           plan->valor(i, QStringLiteral("descripcion")).texto().trimmed());
    }
    zv::Cursor c = preview_vacio();
    for (const FilaSaldoInicial& f : *filas) {
        const QString descripcion = detalle.value(f.id_cuenta).left(90);
        // Both sides are compared without their sign, so -10000000.00 is out of range just as
        // 10000000.00 is.
        const bool en_limite = f.debe.abs() <= kImporteMaximo && f.haber.abs() <= kImporteMaximo;
        // The lookup above used the full code; only the copy shown is cut to 12 characters. A
        // rejected row still enters the preview with flag 0, so the user can see which lines will
        // be left out.
        c.agregar_fila({f.id_cuenta.left(12), descripcion, f.debe, f.haber,
                        zv::Valor(!descripcion.isEmpty() && en_limite ? 1 : 0)});
    }
    grdsaldos->set_cursor(std::move(c));
    grdsaldos->set_encabezados({QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Debe"),
                                QStringLiteral("Haber"), QStringLiteral("Valido")});
    grdsaldos->modelo().set_columna_check(4);
    grdsaldos->set_anchos({100, 330, 100, 100, 50});
    if (grdsaldos->cursor().num_filas() > 0) grdsaldos->set_fila_actual(0);
}

// The valid rows replace, in one run, whatever opening balances the period already holds, once
// the user has said so: loading a workbook twice never doubles the balances.
void frm_cargar_saldo_iniciales_excel::cargar() {
    const zv::Cursor& c = grdsaldos->cursor();
    // With no preview there is nothing to load, and the form stays open without a message.
    if (c.vacio()) return;
    std::vector<LineaAsiento> lineas;
    const QDate fecha(kAnioSaldosIniciales, 1, 1);
    for (int i = 0; i < c.num_filas(); ++i) {
        // Column 4 is the flag set by procesar(); rows without a 1 stay in the preview but are not
        // posted.
        if (c.valor(i, 4).entero() != 1) continue;
        lineas.push_back({c.valor(i, 0).texto().trimmed(), c.valor(i, 2).numero(), c.valor(i, 3).numero(), kSinOrigen,
                          fecha, QStringLiteral("X"), kSinOrigen, kSinOrigen});
    }
    if (!lineas.empty()) {
        const Contabilidad ctb;
        const auto previas = ctb.asientos_contar(kPeriodo, kTipoDocumento, QString());
        // A failed count ends the load, since existing balances could otherwise be replaced
        // without asking.
        if (!previas) return;
        // The question appears only when the count is above zero. Answering no leaves the form and
        // its preview as they were.
        if (!previas->vacio() && previas->valor(0, 0).entero() > 0 &&
            !zv::mensajes().preguntar(QStringLiteral("El periodo %1 ya tiene saldos iniciales cargados.\n"
                                                     "¿Desea reemplazarlos por los de este archivo?")
                                          .arg(kPeriodo)))
            return;
        CorridaAsientos corrida;
        corrida.id_periodo = kPeriodo;
        corrida.tipo_documento = kTipoDocumento;
        corrida.tipo = QStringLiteral("M");
        corrida.reemplazo = CorridaAsientos::Reemplazo::Todas;
        corrida.numeracion = CorridaAsientos::Numeracion::Contador;
        // On failure the form stays open with the preview intact, so the user can press the button
        // again.
        if (!escribir_asientos(corrida, lineas).ok()) {
            zv::mensajes().aviso(QStringLiteral("No se registraron los saldos iniciales: no se grabó ninguna línea"));
            return;
        }
    }
    zv::mensajes().aviso(QStringLiteral("Se ha registrado los saldos iniciales"));
    cerrar();
}

}  // namespace accounting
