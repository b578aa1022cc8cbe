#include "books/pantallas.h"

#include "books/frm_actualizar_documento.h"
#include "ui/pantallas.h"

namespace books {

void registrar_pantallas() {
    ui::registrar_pantalla<frm_actualizar_documento>(QStringLiteral("frm_actualizar_documento"));
    ui::registrar_pantalla<frm_buscar_documentos>(QStringLiteral("frm_buscar_documentos"));
}

}  // namespace books
