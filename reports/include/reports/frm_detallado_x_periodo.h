#pragma once
// "Generacion de Excel": the lines of the documents issued between two dates, one per row with its
// tax split, into a copy of Deta_Documentos.xlsx (OutFile/MvCj*); closes after the export. Modal,
// opened by name by the issued-documents list.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace excel {
class Libro;
}

namespace reports {

class frm_detallado_x_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_detallado_x_periodo(QWidget* padre = nullptr);
    void generar();

    // B2 and B3 the dates; one line per row from row 7, columns 1 to 17 (the concept and its
    // additional text joined by one blank in column 7).
    static bool escribir(excel::Libro& libro, const QDate& desde, const QDate& hasta, const zv::Cursor& lineas);

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;
};

}  // namespace reports
