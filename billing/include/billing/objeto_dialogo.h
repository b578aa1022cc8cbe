#pragma once
// A value object handed to a dialog opened by name: the caller builds the object, the dialog
// edits it in place (a confirmation flag such as Proceso "S" or Procesado 1 among its
// properties) and the caller reads it when the dialog has closed. The program has one thread and
// these dialogs are modal, so one object is in hand at a time.
#include <QString>

#include "ui/form_base.h"
#include "zentavo/registro.h"

class QWidget;

namespace billing {

// The object of the dialog being opened; null when it was opened without one (menu, command).
zv::Registro* objeto_en_curso();
// Opens `pantalla` modally by name with `objeto` as its object (and the start step's arguments);
// false when it did not open.
bool abrir_con_objeto(const QString& pantalla, zv::Registro& objeto, QWidget* padre = nullptr,
                      const ui::Argumentos& args = {});

}  // namespace billing
