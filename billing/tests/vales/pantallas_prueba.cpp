/*
 * Prepares the screen tests: it registers the screens, replaces two print programs with recorders
 * that add name(arguments) to impresiones instead of printing, and installs a new script for
 * answering dialogs, keeping the previous one in previo.
 */
#include "accounting/pantallas.h"
#include "billing/pantallas.h"
#include "members/pantallas.h"
#include "vales_prueba.h"

namespace billing::prueba {

void PantallasVales::SetUp() {
    BaseVales::SetUp();
    ui::registrar_pantallas();
    members::registrar_pantallas();
    billing::registrar_pantallas();
    for (const char* p : {"emision_documento_tributario", "genera_recibo_egreso"})
        ui::registrar_programa(QString::fromLatin1(p), [this, p](const ui::Argumentos& a) {
            QStringList args;
            for (const zv::Valor& v : a) args << v.texto();
            impresiones << QString::fromLatin1(p) + u'(' + args.join(u',') + u')';
        });
    guion = std::make_shared<ui::GuionPantallas>();
    previo = ui::instalar_guion_pantallas(guion);
}

}  // namespace billing::prueba
