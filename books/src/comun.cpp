/*
 * Holds small steps shared by the book code: printing a report, reading the RUC, correcting a
 * document and finding its row. Screens are opened by name, and their answer decides what follows.
 */
#include "books/comun.h"

#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace books {

void imprimir_reporte(const QString& reporte, const zv::Cursor& datos, const reportes::Globales& g) {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {reporte, QStringLiteral("C")});
    // An X or false answer prints nothing.
    if (!ui::es_x(r) && !ui::es_falso(r)) reportes::imprimir_segun_respuesta(r.texto(), datos, g);
}

QString ruc_cooperativa() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QStringLiteral("gen01")).trimmed() : QString();
}

bool corregir_documento(Registro r, const QString& id_documento) {
    const zv::Valor v = ui::abrir_pantalla(QStringLiteral("frm_actualizar_documento"),
                                           {id_documento, r == Registro::Compras ? QStringLiteral("C") : QStringLiteral("V")});
    // Any non-numeric answer counts as not corrected.
    return v.es_numero() && v.entero() > 0;
}

void ubicar_documento(ui::grddatos* g, const QString& id_documento) {
    g->set_fila_actual(g->cursor().localizar([&](const zv::Cursor& x, int f) {
        // Only the row's id is trimmed, so the argument must come already trimmed.
        return x.valor(f, QStringLiteral("id_documento")).texto().trimmed() == id_documento;
    }));
}

}  // namespace books
