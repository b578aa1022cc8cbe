/*
 * Writes to Excel what has been charged to each person, period by period, with the amount issued
 * and the amount still owed. generar copies the template, reads the charges and calls escribir,
 * which filters the lines, groups them by person and period, sorts the people and then writes
 * them. The groups hold row numbers of the filtered cursor, not copies of its lines, so that
 * cursor must not be reordered before the writing ends.
 */
#include "reports/frm_reporte_emitidos.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "billing/caja.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

using zv::Decimal;

frm_reporte_emitidos::frm_reporte_emitidos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Reporte de Montos Emitidos por Persona"));
    chkpendientes = new ui::chk(QStringLiteral("Mostrar solo los pendientes de pago"), this);
    chkpendientes->setObjectName(QStringLiteral("chkpendientes"));
    btngenerar = new ui::btn(QStringLiteral("&Generar Excel"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkpendientes);
    v->addStretch();
    v->addLayout(botones);
    resize(380, 110);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

bool frm_reporte_emitidos::escribir(excel::Libro& libro, const zv::Cursor& todas, bool solo_pendientes) {
    // Filtering comes before grouping, so a person or period with nothing owed gets no heading. A
    // balance of exactly zero counts as paid.
    zv::Cursor lineas = solo_pendientes ? todas.filtrar([](const zv::Cursor& c, int f) {
        return c.valor(f, QStringLiteral("saldo")).numero() > Decimal();
    })
                                        : todas;
    // Each person's periods, each period's lines in the query's order.
    struct Persona {
        // Name and kind come from the first line seen for the id; later lines with other values do
        // not change them.
        QString id, nombre, tipo;
        // The map sorts periods as text, so "202312" comes before "202401" whatever order the
        // lines arrive in.
        std::map<QString, std::vector<int>> periodos;
    };
    std::vector<Persona> personas;
    // Holds positions in personas rather than pointers, which would break when the vector grows.
    QHash<QString, size_t> indice;
    for (int f = 0; f < lineas.num_filas(); ++f) {
        const QString id = lineas.valor(f, QStringLiteral("id_persona")).texto().trimmed();
        auto it = indice.constFind(id);
        if (it == indice.constEnd()) {
            // The size before push_back is the position the new person will take, so the insert
            // has to come first.
            it = indice.insert(id, personas.size());
            personas.push_back({id, lineas.valor(f, QStringLiteral("nompersona")).texto().trimmed(),
                                lineas.valor(f, QStringLiteral("tipo_persona")).texto().trimmed(), {}});
        }
        personas[*it].periodos[lineas.valor(f, QStringLiteral("id_periodo")).texto().trimmed()].push_back(f);
    }
    // By kind descending ("S" members before "I" tenants), then by name.
    zv::Cursor orden(QStringLiteral("qPersonas"), {{QStringLiteral("tipo")}, {QStringLiteral("nombre")}, {QStringLiteral("i"), zv::TipoColumna::Numero}});
    for (size_t i = 0; i < personas.size(); ++i)
        orden.agregar_fila({zv::Valor(personas[i].tipo), zv::Valor(personas[i].nombre), zv::Valor(static_cast<int>(i))});
    orden.ordenar({{QStringLiteral("tipo"), true}, {QStringLiteral("nombre")}});
    // One counter runs through the whole sheet with no blank rows. A person with one period of two
    // lines takes row 4 for the name, 5 for the period heading, and 6 and 7 for the lines; the
    // next person starts at row 8.
    int fila = 4;
    bool ok = true;
    for (int k = 0; ok && k < orden.num_filas(); ++k) {
        const Persona& p = personas[static_cast<size_t>(orden.valor(k, 2).entero())];
        ok = libro.escribir_texto(fila++, 2, p.id + QStringLiteral(" - ") + p.nombre);
        for (auto it = p.periodos.cbegin(); ok && it != p.periodos.cend(); ++it) {
            // front() has a line to return, because a period enters the map only together with its
            // first line.
            const QString nombre = lineas.valor(it->second.front(), QStringLiteral("nomperiodo")).texto().trimmed();
            ok = libro.escribir_texto(fila, 2, QStringLiteral("PERIODO: ") + nombre) &&
                 libro.escribir_texto(fila, 3, QStringLiteral("MONTO EMITIDO")) &&
                 libro.escribir_texto(fila, 4, QStringLiteral("MONTO DEUDOR"));
            ++fila;
            for (const int f : it->second) {
                // This loop has no condition of its own, so the check is what stops it after a
                // failed heading or line.
                if (!ok) break;
                ok = libro.escribir_texto(fila, 2, lineas.valor(f, QStringLiteral("desc_concepto")).texto().trimmed()) &&
                     libro.escribir_numero(fila, 3, lineas.valor(f, QStringLiteral("monto")).numero()) &&
                     libro.escribir_numero(fila, 4, lineas.valor(f, QStringLiteral("saldo")).numero());
                ++fila;
            }
        }
    }
    return ok;
}

void frm_reporte_emitidos::generar() {
    // The template is tested and copied before anything is read.
    const auto ruta = plantillas::copiar(QStringLiteral("Cdro_Emitidos.xlsx"), QStringLiteral("CdResumen"));
    if (!ruta) return;
    const auto lineas = datos::Caja().cobros_emitidos();
    if (!lineas) return;
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // The box is read at this point, and its state decides whether escribir filters. A failed step
    // skips the following ones, so nothing is saved after a write error.
    if (!libro.abrir(*ruta) || !escribir(libro, *lineas, chkpendientes->isChecked()) || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("Excel Generado"));
}

}  // namespace reports
