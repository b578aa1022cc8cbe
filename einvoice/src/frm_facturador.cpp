/*
 * Shows the issued electronic documents in a grid coloured by hand-over state, and lets the user
 * write the text files of the selected one or of the recent pending ones, or print one. Loading
 * the grid does more than read: it takes the issuer's dates from a SQLite view, matches them with
 * our documents by number and type, stores what changed and then reads the list again. Both send
 * actions follow one path: write through `datos::Facturacion`, reload, and select the document
 * again by its id, since row positions may change.
 */
#include "einvoice/frm_facturador.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "einvoice/facturacion.h"
#include "reports/reportes.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace einvoice {

namespace {

// Shared by the legend and the grid, so that both agree. The row delegate chooses between the
// first two; the third appears in the legend.
const QColor kEnviado(0, 128, 0);
const QColor kPorEnviar(255, 128, 0);
const QColor kRechazado(192, 0, 0);

// Does nothing when the context has no notice object.
void avisar(const QString& texto, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(texto, segundos);
}

// A date up to the end of 1900 counts as none, because 1900-01-01 is what the load below stores
// for a date the issuer did not give.
bool vacia(const zv::Valor& v) {
    const QDate d = v.fecha();
    return !d.isValid() || d.year() <= 1900;
}

// The row's text in the colour of its hand-over state.
class ColorEnvio : public QStyledItemDelegate {
public:
    explicit ColorEnvio(ui::grddatos* g) : QStyledItemDelegate(g), g_(g) {}

protected:
    // Only the text colour of the style option is changed, so selection, alignment and the rest of
    // the drawing stay with the base class.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        const zv::Cursor& c = g_->cursor();
        // A row beyond the cursor keeps the default colour instead of reading outside the data.
        if (i.row() >= c.num_filas()) return;
        const QColor color = c.valor(i.row(), QStringLiteral("envio_sunat")).entero() == 1 ? kEnviado : kPorEnviar;
        o->palette.setColor(QPalette::Text, color);
    }

private:
    ui::grddatos* g_;
};

// Our own drawing of the authority's mark: a sun over the name, no copy of its logo.
QPixmap logo() {
    QPixmap p(150, 56);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 30, 30));
    g.drawEllipse(QPointF(24, 28), 14, 14);
    g.setPen(QPen(QColor(200, 30, 30), 2));
    // Eight rays 45 degrees apart close the circle. Each runs from 17 to 22 units from the centre,
    // clear of the disc of radius 14; save and restore keep one turn from adding to the next.
    for (int k = 0; k < 8; ++k) {
        g.save();
        g.translate(24, 28);
        g.rotate(45.0 * k);
        g.drawLine(QPointF(17, 0), QPointF(22, 0));
        g.restore();
    }
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(24);
    g.setFont(f);
    g.setPen(QColor(30, 40, 110));
    g.drawText(QRectF(50, 0, 100, 56), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("SUNAT"));
    return p;
}

QLabel* leyenda(QWidget* padre, const char* nombre, const QString& texto, const QColor& color) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Keeps digits and slashes and then the first ten characters: "05/03/2024 10:15" becomes
// "05/03/20241015", then "05/03/2024". A text in another order, such as "2024-03-05", is left as
// "20240305" and gives an invalid date, which the load treats as none.
QDate fecha_emisor(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || c == u'/') r += c;
    return QDate::fromString(r.left(10), QStringLiteral("dd/MM/yyyy"));
}

frm_facturador::frm_facturador(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Documentos Electrónicos"));
    setModal(false);
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    grddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate; having the grid as parent is what gets it
    // deleted.
    grddocumentos->setItemDelegate(new ColorEnvio(grddocumentos));

    lblenviado = leyenda(this, "lblenviado", QStringLiteral("Documento Enviado"), kEnviado);
    lblporenviar = leyenda(this, "lblporenviar", QStringLiteral("Documento por Enviar"), kPorEnviar);
    lblrechazado = leyenda(this, "lblrechazado", QStringLiteral("Documento Rechazado"), kRechazado);
    imglogo = new QLabel(this);
    imglogo->setObjectName(QStringLiteral("imglogo"));
    imglogo->setPixmap(logo());

    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Keeps Enter from pressing one of these buttons by default, which here could write files.
        b->setAutoDefault(false);
        return b;
    };
    cmdenviar = boton("cmdenviar", QStringLiteral("Enviar &Seleccionado"));
    cmdpendientes = boton("cmdpendientes", QStringLiteral("Enviar &Pendientes"));
    cmdimprimir = boton("cmdimprimir", QStringLiteral("Imprimir S&eleccionado"));
    cmdreporte = boton("cmdreporte", QStringLiteral("Imprimir &Reporte"));
    connect(cmdenviar, &QPushButton::clicked, this, [this] { enviar_seleccionado(); });
    connect(cmdpendientes, &QPushButton::clicked, this, [this] { enviar_pendientes(); });
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir_seleccionado(); });
    // "Imprimir Reporte" has no action on this board.

    auto* colores = new QVBoxLayout;
    colores->addWidget(lblenviado);
    colores->addWidget(lblporenviar);
    colores->addWidget(lblrechazado);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {cmdenviar, cmdpendientes, cmdimprimir, cmdreporte}) botones->addWidget(b);
    auto* pie = new QHBoxLayout;
    pie->addLayout(colores);
    pie->addStretch(1);
    pie->addWidget(imglogo);
    pie->addSpacing(16);
    pie->addLayout(botones);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grddocumentos, 1);
    v->addLayout(pie);
    resize(980, 520);
}

// The result of the load is not passed on: the window opens even when the issuer's data could not
// be read.
bool frm_facturador::init(const ui::Argumentos&) {
    cargar_base_facturador();
    return true;
}

// Order of the work: read the issuer's view, read our list, match, store the changed dates, read
// our list again and show it. If the issuer's database cannot be opened the grid is emptied; any
// later failure returns with the rows shown before still in place.
bool frm_facturador::cargar_base_facturador() {
    avisar(QStringLiteral("Conectado con servidor de sunat... espere por favor"));
    grddocumentos->setUpdatesEnabled(false);
    // Painting comes back on every return, the early ones included; otherwise a failed load would
    // leave the grid frozen.
    const auto adjuntar = qScopeGuard([this] { grddocumentos->setUpdatesEnabled(true); });

    // The issuer's view, read whole and closed before anything is written here.
    std::optional<zv::Cursor> vista;
    {
        conexion::SQLite lite(ruta_parametro(procedimientos::parametros().texto(QStringLiteral("fac09"))), true);
        if (!lite.conectar()) {
            grddocumentos->set_cursor(zv::Cursor());
            return false;
        }
        // The columns are read by position below: 0 is the number, 1 to 3 the load, send and
        // generation dates, 4 the type. The casts make these come as text whatever type SQLite
        // stored.
        vista = gestor_bd::consultar(lite, QStringLiteral("SELECT CAST(num_docu AS TEXT), CAST(feccarga AS TEXT), "
                                                          "CAST(fecenvio AS TEXT), CAST(fecgen AS TEXT), CAST(tip_docu AS TEXT), "
                                                          "des_obse, ind_situ, resultado FROM vista_documento"));
        lite.desconectar();
    }
    if (!vista) return false;

    datos::Facturacion fa;
    const auto lista = fa.documentos_emitidos();
    if (!lista) return false;
    // The documents that still want the issuer's dates: not handed over yet, or handed over by
    // the writers and not yet generated by the issuer. One lookup by number for the whole view.
    QHash<QString, QVector<int>> por_numero;
    // One number can stand for several rows, as documents of different types may share it, so each
    // number keeps a list of row indexes.
    for (int i = 0; i < lista->num_filas(); ++i) {
        if (lista->valor(i, QStringLiteral("envio_sunat")).entero() == 0 || vacia(lista->valor(i, QStringLiteral("fecgen"))))
            por_numero[lista->valor(i, QStringLiteral("numdoc")).texto().trimmed()].append(i);
    }
    struct Fechas {
        QDate carga, envio, gen;
    };
    // Keyed by the row's index in `lista`. `orden` keeps the order of the first match, which a
    // QHash does not. If two view rows fall on list row 4, `orden` holds 4 once and `fechas` has
    // the dates of the second.
    QHash<int, Fechas> fechas;
    QVector<int> orden;
    for (int v = 0; v < vista->num_filas(); ++v) {
        const auto it = por_numero.constFind(vista->valor(v, 0).texto().trimmed());
        if (it == por_numero.constEnd()) continue;
        // The issuer's type, when it gives one, tells two documents of one number apart.
        const QString tipo = vista->valor(v, 4).texto().trimmed();
        // The first row of that number whose type agrees, or simply the first when the view gives
        // no type. A number found with no agreeing type is skipped.
        int fila = -1;
        for (int i : *it)
            if (tipo.isEmpty() || lista->valor(i, QStringLiteral("codsunat")).texto().trimmed() == tipo) {
                fila = i;
                break;
            }
        if (fila < 0) continue;
        if (!fechas.contains(fila)) orden.append(fila);
        // Rows of one number count as one, with the dates of the last read.
        fechas[fila] = {fecha_emisor(vista->valor(v, 1).texto()), fecha_emisor(vista->valor(v, 2).texto()),
                        fecha_emisor(vista->valor(v, 3).texto())};
    }
    {
        conexion::Ambito a;  // one connection for the run of writes
        // The connection is demanded only when there is something to store; with no matches the
        // load goes on to the display.
        if (!orden.isEmpty() && !a) return false;
        const QDate nula(1900, 1, 1);
        // Brings a stored empty date to the same 1900-01-01 used for the new ones, so that "none"
        // equals "none" and does not cause a write on every load.
        const auto guardada = [](const zv::Valor& v) { return vacia(v) ? QDate(1900, 1, 1) : v.fecha(); };
        for (int fila : orden) {
            const Fechas& f = fechas[fila];
            const QDate carga = f.carga.isValid() ? f.carga : nula, envio = f.envio.isValid() ? f.envio : nula,
                        gen = f.gen.isValid() ? f.gen : nula;
            // Equal dates are not enough to skip: a row whose `envio_sunat` is not yet 1 is stored
            // all the same.
            if (lista->valor(fila, QStringLiteral("envio_sunat")).entero() == 1 &&
                guardada(lista->valor(fila, QStringLiteral("feccarga"))) == carga &&
                guardada(lista->valor(fila, QStringLiteral("fecenvio"))) == envio &&
                guardada(lista->valor(fila, QStringLiteral("fecgen"))) == gen)
                continue;  // nothing new for it
            // Zero rows changed counts as a failure too, and ends the load before the grid is
            // refilled.
            if (fa.registrar_fechas_emisor(lista->valor(fila, QStringLiteral("id_documento")).texto(), carga, envio, gen) <= 0)
                return false;
        }
    }

    // Read again because `lista` is from before the writes and would show the old state.
    auto todos = fa.documentos_emitidos();
    if (!todos) return false;
    grddocumentos->set_cursor(std::move(*todos));
    grddocumentos->set_encabezados({QStringLiteral("Documento"), QStringLiteral("Serie Correlativo"), QStringLiteral("Fec. Emisión"),
                                    QStringLiteral("D.N.I."), QStringLiteral("R.U.C."), QStringLiteral("Razón Social"),
                                    QStringLiteral("Afecto"), QStringLiteral("Impuesto"), QStringLiteral("Total")});
    std::vector<int> anchos = {170, 110, 80, 70, 90, 260, 80, 80, 80};
    anchos.resize(grddocumentos->cursor().num_columnas(), 0);
    grddocumentos->set_anchos(anchos);
    // Afecto, Impuesto and Total, counting columns from 0.
    for (int c : {6, 7, 8}) grddocumentos->modelo().set_decimales(c, 2);
    avisar(QString(), 2);
    return true;
}

// Here the code comes from the grid row, with no query to find it; a code without a writer returns
// false and shows nothing.
bool frm_facturador::escribir(const QString& codsunat, const QString& id_documento) {
    const datos::Facturacion fa;
    if (codsunat == QLatin1String("03")) return fa.generar_txts_boleta(id_documento);
    if (codsunat == QLatin1String("01")) return fa.generar_txts_factura(id_documento);
    if (codsunat == QLatin1String("07")) return fa.genera_txts_ncredito(id_documento);
    return false;
}

// Falls back to the first row when the id is empty or no longer listed, and selects nothing in an
// empty list. The id is compared with trimmed text, so it must come trimmed.
void frm_facturador::seleccionar(const QString& id_documento) {
    const zv::Cursor& c = grddocumentos->cursor();
    int fila = c.num_filas() > 0 ? 0 : -1;
    for (int i = 0; i < c.num_filas(); ++i)
        if (c.valor(i, QStringLiteral("id_documento")).texto().trimmed() == id_documento) {
            fila = i;
            break;
        }
    if (fila >= 0) grddocumentos->set_fila_actual(fila);
    grddocumentos->viewport()->update();
}

void frm_facturador::enviar_seleccionado() {
    const int fila = grddocumentos->fila_actual();
    // A reference to the grid's own cursor, which the reload replaces; the id is therefore copied
    // out before, and `c` is not used after it.
    const zv::Cursor& c = grddocumentos->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    const QString id = c.valor(fila, QStringLiteral("id_documento")).texto().trimmed();
    escribir(c.valor(fila, QStringLiteral("codsunat")).texto().trimmed(), id);
    // Reloads whether or not the write succeeded, so the colour shown is the stored state and not
    // an assumed one.
    cargar_base_facturador();
    seleccionar(id);
}

void frm_facturador::enviar_pendientes() {
    // The limit is inclusive: on the 10th, documents issued from the 7th on are taken. Older
    // pending ones can still be sent one by one.
    const QDate desde = zv::ahora_estacion().date().addDays(-3);
    // The rows are copied first: each write leaves the list as it is, the load replaces it after.
    const zv::Cursor c = grddocumentos->cursor();
    // The last document tried, written or not. It stays empty when none qualified, and
    // `seleccionar` then goes to the first row.
    QString ultimo;
    for (int i = 0; i < c.num_filas(); ++i) {
        const QDate emision = c.valor(i, QStringLiteral("fec_emision")).fecha();
        if (!emision.isValid() || emision < desde || c.valor(i, QStringLiteral("envio_sunat")).entero() != 0) continue;
        const QString codigo = c.valor(i, QStringLiteral("codsunat")).texto().trimmed();
        // Filtered before the write, so that `ultimo` never names a document for which there is no
        // writer.
        if (codigo != QLatin1String("01") && codigo != QLatin1String("03") && codigo != QLatin1String("07")) continue;
        const QString id = c.valor(i, QStringLiteral("id_documento")).texto().trimmed();
        escribir(codigo, id);  // a refusal is shown and the run goes on
        ultimo = id;
    }
    cargar_base_facturador();
    seleccionar(ultimo);
}

void frm_facturador::imprimir_seleccionado() {
    const int fila = grddocumentos->fila_actual();
    const zv::Cursor& c = grddocumentos->cursor();
    // With no current row, as in an empty grid, the button does nothing.
    if (fila < 0 || fila >= c.num_filas()) return;
    datos::Reportes().representacion_grafica_comprobante(c.valor(fila, QStringLiteral("id_documento")).texto().trimmed());
}

}  // namespace einvoice
