/*
 * Lends a record to a modal screen through a file-local pointer that objeto_en_curso reads, then
 * puts back the previous one so that nested openings unwind correctly.
 */
#include "billing/objeto_dialogo.h"

#include "ui/pantallas.h"

namespace billing {

namespace {
zv::Registro* en_curso = nullptr;
}

zv::Registro* objeto_en_curso() { return en_curso; }

bool abrir_con_objeto(const QString& pantalla, zv::Registro& objeto, QWidget* padre, const ui::Argumentos& args) {
    zv::Registro* antes = en_curso;
    // Set before abrir_modal, so the screen can already find the object while it is being opened.
    en_curso = &objeto;
    const ui::Apertura a = ui::abrir_modal(pantalla, args, padre);
    en_curso = antes;
    return a.abierta;
}

}  // namespace billing
