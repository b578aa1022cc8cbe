/*
 * Two small dialogs work on the parking records behind Cochera. The first takes a number in its
 * init arguments, fetches the rows for it and shows them in a grid with cash, credit and combined
 * totals, so it has nothing to show until init has run. The second swaps one plate for another: it
 * checks the two typed plates, asks for confirmation, makes sure the wrong one is registered and
 * then has Cochera rewrite it. They share no state, and each creates its own Cochera when it needs
 * data.
 */
#include "parking/frm_conteo_plantilla.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"
#include "zentavo/contexto.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

// ---------------------------------------------------------------- counts

frm_conteo_plantilla::frm_conteo_plantilla(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Resumen de Registros"));
    grdconteo = members::con_nombre(new ui::grddatos(this), "grdconteo");
    // The three totals are display fields: read only, passed over by the focus, and set to zero so
    // they hold an amount before init runs.
    auto total = [this](const char* nombre) {
        auto* t = members::con_nombre(new ui::txtnumdec(2, this), nombre);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->set_valor(zv::Decimal());
        return t;
    };
    txttotal_contado = total("txttotal_contado");
    txttotal_credito = total("txttotal_credito");
    txttotal = total("txttotal");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Total Contado"), this), 0, 0);
    g->addWidget(txttotal_contado, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Total Crédito"), this), 1, 0);
    g->addWidget(txttotal_credito, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Total "), this), 2, 0);
    g->addWidget(txttotal, 2, 1);
    g->setColumnStretch(2, 1);
    auto* pie = new QHBoxLayout;
    pie->addLayout(g);
    pie->addStretch();
    pie->addWidget(salir, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdconteo, 1);
    v->addLayout(pie);
    resize(460, 360);
}

bool frm_conteo_plantilla::init(const ui::Argumentos& args) {
    // The first argument is the number to look up. Without one, or with only blanks, init returns
    // false before any query and leaves the grid and totals as they were.
    const QString numero = args.empty() ? QString() : args[0].texto().trimmed();
    if (numero.isEmpty()) return false;
    const auto c = Cochera().conteo_plantilla(numero);
    // A failed query is treated like one without rows: the loop is skipped, the totals are zero
    // and init still returns true.
    zv::Cursor filas = c ? *c : zv::Cursor();
    zv::Decimal contado, credito;
    for (int f = 0; f < filas.num_filas(); ++f) {
        const QString fpago = filas.valor(f, QStringLiteral("fpago")).texto().trimmed();
        const zv::Decimal monto = filas.valor(f, QStringLiteral("monto")).numero();
        // Rows with another fpago count in neither sum, so the grand total is cash plus credit and
        // not the sum of the whole column. CT 10.00, CR 5.00 and a third code with 2.00 give
        // 10.00, 5.00 and 15.00.
        if (fpago == QLatin1String("CT")) contado += monto;
        if (fpago == QLatin1String("CR")) credito += monto;
    }
    txttotal_contado->set_valor(contado);
    txttotal_credito->set_valor(credito);
    txttotal->set_valor(contado + credito);
    // The rows are moved into the grid, so the sums must be finished before this line. From here
    // on they are read through grdconteo->cursor().
    grdconteo->set_cursor(std::move(filas));
    grdconteo->set_encabezados({QStringLiteral("Descripción "), QStringLiteral("Cantd."), QStringLiteral("Monto")});
    // Three headings are given, so columns from index 3 on are hidden. The amount column gets its
    // two decimals only if it exists, since the fallback cursor was built without columns.
    for (int col = 3; col < grdconteo->cursor().num_columnas(); ++col) grdconteo->setColumnHidden(col, true);
    if (grdconteo->cursor().num_columnas() > 2) grdconteo->modelo().set_decimales(2, 2);
    grdconteo->set_fila_actual(0);
    return true;
}

// ---------------------------------------------------------------- plate replacement

frm_remplaza_placa::frm_remplaza_placa(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Remplazo de Placa"));
    txtplaca_errada = members::con_nombre(new ui::txt(this), "txtplaca_errada");
    txtplaca_errada->setMaxLength(6);
    txtplaca_remplazo = members::con_nombre(new ui::txt(this), "txtplaca_remplazo");
    txtplaca_remplazo->setMaxLength(6);
    btnremplazar = members::con_nombre(new ui::btn(QStringLiteral("Remplazar"), this), "btnremplazar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(btnremplazar, &QPushButton::clicked, this, &frm_remplaza_placa::remplazar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    campos_y_botones(this, {{"Ingrese Placa Errada", txtplaca_errada}, {"Ingrese Remplazo", txtplaca_remplazo}},
                     {btnremplazar, salir});
    resize(380, 130);
}

// Each check that fails ends the method with nothing written. Both plates are trimmed and put in
// upper case first, so abc123 and ABC123 count as the same value and are refused.
void frm_remplaza_placa::remplazar() {
    const QString errada = txtplaca_errada->text().trimmed().toUpper();
    const QString remplazo = txtplaca_remplazo->text().trimmed().toUpper();
    if (falta(errada.isEmpty(), txtplaca_errada, QStringLiteral("Ingrese Placa Errada"))) return;
    if (falta(remplazo.isEmpty(), txtplaca_remplazo, QStringLiteral("Ingrese la Placa de Remplazo"))) return;
    if (falta(errada == remplazo, txtplaca_remplazo, QStringLiteral("Remplazo no posible con el mismo valor"))) return;
    if (!zv::mensajes().preguntar(
            QStringLiteral("Este proceso es de remplazo cambiara a todos los registros encontrados, ¿Seguro de Continuar?"),
            QString()))
        return;
    const Cochera cochera;
    const auto placas = cochera.registros_unicos_cohera();
    if (!placas) return;
    // The scan stops at the first match. The stored plate is trimmed like the typed one, or
    // padding in the column would hide a match.
    bool registrada = false;
    for (int f = 0; f < placas->num_filas() && !registrada; ++f)
        registrada = placas->valor(f, QStringLiteral("placa")).texto().trimmed() == errada;
    if (falta(!registrada, txtplaca_errada, QStringLiteral("La placa errada no esta registrado"))) return;
    // A result of zero or less leaves the form open with both plates still typed in; the notice
    // and the close need a positive one.
    if (cochera.reemplazar_placa(errada, remplazo) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Registros de placa remplazado"));
    cerrar();
}

}  // namespace parking
