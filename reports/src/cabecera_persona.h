#pragma once
// The person block of the person histories: "Id. Persona" with its search button, the read-only
// "D.N.I.", "R.U.C.", "Apellidos y Nombres" and "Es Socio", laid out in the first two rows of a
// grid; and the person read into it.
#include <QGridLayout>

#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"

namespace reports::historial {

struct CabeceraPersona {
    ui::txt* txtid_persona = nullptr;
    ui::btn* btnbuscar = nullptr;
    ui::txt* txtnumdni = nullptr;
    ui::txt* txtnumruc = nullptr;
    ui::txt* txtnombres = nullptr;
    ui::chk* chksocio = nullptr;

    // Builds the controls on `padre` and returns the grid that holds them (rows 0 and 1,
    // columns 0 to 5).
    QGridLayout* crear(QWidget* padre);
    // Reads the person of the identifier in the box and shows it (everything blank when nobody
    // has it); false after a failed read, which the gateway has shown.
    bool cargar(const QString& id);
    void limpiar();
};

// "PATERNO MATERNO, NOMBRES", each part trimmed; empty for no row.
QString apellidos_nombres(const zv::Cursor& persona);

}  // namespace reports::historial
