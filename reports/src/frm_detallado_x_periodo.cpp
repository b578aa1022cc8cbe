/*
 * Exports the detailed document lines issued between two dates to an Excel workbook. generar
 * validates the dates, reads the lines, copies the template and passes the opened book to
 * escribir, which fills in the dates and the rows. The form closes itself only after the book has
 * been saved.
 */
#include "reports/frm_detallado_x_periodo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

using zv::Valor;

frm_detallado_x_periodo::frm_detallado_x_periodo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generacion de Excel"));
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde"), txtdesde);
    form->addRow(QStringLiteral("Hasta"), txthasta);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(320, 130);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

bool frm_detallado_x_periodo::escribir(excel::Libro& libro, const QDate& desde, const QDate& hasta, const zv::Cursor& lineas) {
    // The position in this list is the sheet column less one, so reordering it moves columns in
    // the workbook. The null entry, column 7, is the description put together from two fields. The
    // loop bound of 17 must match the number of entries.
    static const char* const kColumnas[] = {"tipo_movimiento", "descripcion", "serie",     "correlativo",  "fec_emision",
                                            "razsocial",       nullptr,       "afecto",    "inafecto",     "exonerado",
                                            "impuesto",        "total",       "docsustento", "ser_sustento", "num_sustento",
                                            "fondo",           "estado"};
    bool ok = libro.escribir_fecha(2, 2, desde) && libro.escribir_fecha(3, 2, hasta);
    for (int r = 0; ok && r < lineas.num_filas(); ++r) {
        for (int c = 0; ok && c < 17; ++c) {
            Valor v;
            if (!kColumnas[c]) {
                // The outer trim removes the joining space when one part is blank: "Cuota" with an
                // empty addition gives "Cuota", not "Cuota ".
                v = Valor((lineas.valor(r, QStringLiteral("desc_larga")).texto().trimmed() + u' ' +
                           lineas.valor(r, QStringLiteral("adicional_concepto")).texto().trimmed())
                              .trimmed());
            } else {
                v = lineas.valor(r, QString::fromLatin1(kColumnas[c]));
                // Only text is trimmed; numbers and dates go to the sheet with their own type.
                if (v.es_texto()) v = Valor(v.texto().trimmed());
            }
            ok = libro.escribir(7 + r, 1 + c, v);
        }
    }
    return ok;
}

void frm_detallado_x_periodo::generar() {
    auto& msg = zv::mensajes();
    const auto desde = txtdesde->fecha_caja(), hasta = txthasta->fecha_caja();
    if (!desde) {
        msg.aviso(QStringLiteral("Ingrese Fecha inicial"));
        return;
    }
    if (!hasta) {
        msg.aviso(QStringLiteral("Ingrese fecha final"));
        return;
    }
    // Equal dates pass, which gives the report of a single day.
    if (*desde > *hasta) {
        msg.aviso(QStringLiteral("Error de coherencia de fechas"));
        return;
    }
    const auto lineas = datos::Contabilidad().docemitodos_x_periodo_detallado(*desde, *hasta);
    if (!lineas) return;
    if (!plantillas::ruta_plantilla(QStringLiteral("Deta_Documentos.xlsx"))) {
        msg.aviso(QStringLiteral("La plantilla no existe"));
        return;
    }
    auto* avisos = zv::ctx().avisos.get();
    if (avisos) avisos->aviso_pasajero(QStringLiteral("Generando Archivo"));
    const auto ruta = plantillas::copiar(QStringLiteral("Deta_Documentos.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The chain stops at the first step that fails, so the error shown belongs to that step. The
    // early return also leaves the form open with its dates, ready for another try.
    if (!libro.abrir(*ruta) || !escribir(libro, *desde, *hasta, *lineas) || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    if (avisos) avisos->aviso_pasajero(QString());
    msg.aviso(QStringLiteral("Archivo Generado"));
    shell::abrir_archivo(*ruta);
    cerrar();
}

}  // namespace reports
