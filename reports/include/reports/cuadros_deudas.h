#pragma once
// What the debt and payment boards compute, apart from their screens: the pending-payment board
// per person, the debts at a period (consolidated and detailed rows), the cross table by concept
// and the pending lines per person, each with the sheet it fills. The screens show these results;
// the tests and bench/bench_cuadros_deudas run them without a screen.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "billing/columnas_concepto.h"
#include "plataforma/excel.h"
#include "zentavo/cursor.h"

namespace procedimientos {
class Parametros;
}

namespace reports {

// ---- Pending-payment board per person (cdr_pendiente_pago), over datos_deudas_periodo.
class PendientesPago {
public:
    // The debt lines and the fine concepts, read once; the lines are grouped by person here.
    PendientesPago(zv::Cursor lineas, const QStringList& multas, const procedimientos::Parametros& p);

    // id_persona, apenom, tipo_persona: kind descending (members first), then identifier.
    const zv::Cursor& personas() const { return personas_; }
    // A member ("S") gets the member columns; any other kind the tenant columns.
    static bool columnas_socio(const QString& tipo_persona);
    // One row per period of the person (ascending; the lines without one first, named
    // "SIN PERIODO ASIG."): nomperiodo, the amounts, id_periodo.
    zv::Cursor cuadro(int persona) const;
    static QStringList encabezados(bool socio);

    // "Generar Excel Todos" into an open copy of hist_Deudas.xlsx: each person's heading row and
    // board, one after the other from row 5. `antes(persona)` runs before each person's block
    // (the screen's note and grids). False when a cell could not be written.
    bool escribir(excel::Libro& libro, const std::function<void(int)>& antes = {}) const;

private:
    zv::Cursor lineas_;
    zv::Cursor personas_;
    std::vector<std::vector<int>> lineas_persona_;  // by person row
    billing::ColumnasConcepto socio_, inquilino_;
};

// ---- Period board of members and tenants (cdr_socio_periodo).
// Sorts a board's rows by the option: 1 id_socio, 2 apenom, 3 desc_puesto (each ascending).
void ordenar_cuadro(zv::Cursor& filas, int opcion);
// Fills an open copy of cdr_per_socio.xlsx (socios) or cdr_per_inquilino.xlsx: C5 the period's name,
// from row 8 B the period and the row's columns as they come.
bool escribir_cuadro_periodo(excel::Libro& libro, const zv::Cursor& filas, const QString& id_periodo,
                             const QString& nomperiodo, bool socios);

// ---- Debts at a period (frm_rptdeudas_al_periodo).
// The consolidated rows: the server's rows with subtotal and total, by id_persona.
zv::Cursor filas_consolidadas(const zv::Cursor& deudas);
// The detailed rows, one per person and period of the lines whose concept has a field in the
// detailed table: idregistro, id_persona, apenom, manten, aportc, asistsoc, conselect, consagua,
// cnxcable, alqmesas, subtotal, multas, total, idperiodo, nomperiodo; by person, then period.
zv::Cursor filas_detalladas(const zv::Cursor& lineas, const procedimientos::Parametros& p);
// "CONSOLIDADO A: " and the period's name ("JULIO - 2026").
QString titulo_consolidado(const QString& id_periodo);

// ---- Debts by concept (frm_deudas_conceptos), over deudas_totales and the concept catalogue.
struct CruceConceptos {
    QStringList conceptos;     // the owed concepts, ascending
    QStringList descripciones; // their short descriptions
    zv::Cursor filas;          // Id_Persona, ApeNom, one amount per concept, Total, Tipo
};
CruceConceptos cruce_conceptos(const zv::Cursor& lineas, const zv::Cursor& catalogo);
// DeuConcp.xlsx: row 4 the concept headings from D (blue, white letters), from row 5 the persons.
bool escribir_cruce(excel::Libro& libro, const CruceConceptos& c);

// ---- Pending debts per person (frm_rptdeudas).
class DeudasPersona {
public:
    explicit DeudasPersona(zv::Cursor lineas);
    // id_persona, apepat_persona: each pair once, by name.
    const zv::Cursor& personas() const { return personas_; }
    // The person's lines by issue date.
    zv::Cursor lineas(int persona) const;
    // The export's order: the members (identifier beginning with "S") by name, then the others by
    // name; a person without identifier is left out.
    std::vector<int> orden_exportacion() const;
    // RptDeudas.xlsx from row 6, each person's lines by issue date; `antes(persona)` as above.
    bool escribir(excel::Libro& libro, const std::function<void(int)>& antes = {}) const;

private:
    zv::Cursor lineas_;
    zv::Cursor personas_;
    std::vector<std::vector<int>> lineas_persona_;
};

}  // namespace reports
