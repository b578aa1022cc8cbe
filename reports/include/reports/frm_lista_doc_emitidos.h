#pragma once
// "Generar Lista de Documentos Emitidos": the issued documents of one period or of all, of one kind
// ("TODOS", "INGRESOS", "EGRESOS"), one per row into a copy of PltDocEmitido.xlsx (OutFile/Docs*).
// Not modal.
#include "members/ctrs_especificos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace excel {
class Libro;
}

namespace reports {

class frm_lista_doc_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_lista_doc_emitidos(QWidget* padre = nullptr);
    void generar();
    // "Todos" ticked: the picker disabled and empty; cleared: enabled on its newest period.
    void cambiar_todos();

    // C4 the kind's text, C6 the period's name; one document per row from row 10, columns 1 to
    // 25 (the due date only on credit, who cancelled and when only on a cancelled document).
    static bool escribir(excel::Libro& libro, const QString& tipo, const QString& periodo, const zv::Cursor& documentos);

    ui::cmb* cmbtipo;
    members::cmbperiodo* cmbperiodo;
    ui::chk* chktodos;
    ui::btn* btngenerar;
};

}  // namespace reports
