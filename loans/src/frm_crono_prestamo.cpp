/*
 * Shows the payment schedule of one loan in a grid and prints it on request. init() receives the
 * loan id, fetches the schedule and fills the grid; the print button later reuses the id kept in
 * id_.
 */
#include "loans/frm_crono_prestamo.h"

#include <QVBoxLayout>

#include "loans/auxecon.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace loans {

frm_crono_prestamo::frm_crono_prestamo(QWidget* padre) : ui::form_base(padre) {
    grdcronograma = new ui::grddatos(this);
    grdcronograma->setObjectName(QStringLiteral("grdcronograma"));
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcronograma);
    v->addWidget(btnimprimir, 0, Qt::AlignRight);
    connect(btnimprimir, &QPushButton::clicked, this, [this] { datos::Reportes().cronograma_prestamos(id_); });
}

bool frm_crono_prestamo::init(const ui::Argumentos& args) {
    id_ = args.at(0).texto().trimmed();
    if (id_.isEmpty()) return false;
    auto c = datos::AuxEcon().crono_prestamo(id_);
    // A null result ends quietly, while a schedule without rows gets its own notice; both make
    // init() return false.
    if (!c) return false;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("Este tipo de Auxlio no tiene Cronograma de Pago"));
        return false;
    }
    setWindowTitle(QStringLiteral("CRONOGRAMA DE AUX. ECONÓMICO: ") + id_);
    grdcronograma->set_cursor(std::move(*c));
    grdcronograma->set_encabezados({QStringLiteral("Fecha Vencimiento"), QStringLiteral("Cuota"),
                                    QStringLiteral("Capital Cuota"), QStringLiteral("Interes Cuota"),
                                    QStringLiteral("Total Cuota"), QStringLiteral("Saldo"), QStringLiteral("Estado"),
                                    QStringLiteral("Orden de Cobro")});
    // Nine widths for eight headings: the last column has no heading and gets width 0.
    grdcronograma->set_anchos({100, 50, 90, 90, 90, 90, 110, 120, 0});
    // Columns count from 0, so 2 to 5 are the amounts from Capital Cuota to Saldo.
    for (int col = 2; col <= 5; ++col) grdcronograma->modelo().set_decimales(col, 2);
    return true;
}

}  // namespace loans
