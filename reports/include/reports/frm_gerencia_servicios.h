#pragma once
// The yearly service statistics: for the year of the spinner (2017 to the current year), one row
// per holder and stall with each month's electricity and water readings, consumption, amount
// billed and debt (sheet "Datos" of a copy of plMedidas.xlsx, OutFile/MvCj*), and the totals per
// period (sheet "Resumenes"). Not modal.
#include <functional>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace excel {
class Libro;
}

namespace reports {

class frm_gerencia_servicios : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_gerencia_servicios(QWidget* padre = nullptr);
    // Fetches the year's readings, builds both tables and writes the copy; ends with "ya esta".
    void generar();

    // qResultado: Identificador, Id_Puesto, Id_Persona, ApeNom, Puesto, then for "L" and "A" and
    // each month "01" to "12" the fields <kind><month>MAnt, MAct, MCons, Fact, Deuda. One row per
    // distinct holder, stall and names; each reading set (not added) on every row of its stall;
    // by holder name.
    static zv::Cursor estadistica(const zv::Cursor& lecturas);
    // qResumen: one row per period with readings, ascending: id_periodo, lconsumo, lfact,
    // lrecauda, ladeudo, aconsumo, afact, arecauda, aadeudo.
    static zv::Cursor resumen(const zv::Cursor& lecturas);
    // "Datos" from row 8 (holder id, name, stall text, ten columns a month from column 4) and
    // "Resumenes" from row 4 (columns 2 to 9); `nota` hears each sheet row written. False when a
    // sheet is missing or a cell can't be written.
    static bool escribir(excel::Libro& libro, const zv::Cursor& estadistica, const zv::Cursor& resumen,
                         const std::function<void(int fila)>& nota = {});

    QSpinBox* spnanio;
    ui::btn* btngenerar;
};

}  // namespace reports
