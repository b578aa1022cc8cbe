#pragma once
// Finds one issued document (modal, by name, the base caption) by its own type, series and number
// or by the supporting document it records, and answers its id_documento, "X" when closed without
// a find. The document types are read when it opens (false when that read failed: the gateway has
// shown why); each search asks the server for the one document, on the issued documents' keys, so
// a document issued after the dialog opened is found too.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {

class frmbusardocs : public ui::form_base {
    Q_OBJECT
public:
    explicit frmbusardocs(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    enum Opcion { kEmitido = 1, kSustento = 2 };

    ui::opts* opttipo;
    ui::cmb* cmbdocumento;
    ui::txt* txtserie;
    ui::txt* txtnumero;
    ui::btn* btnbuscar;

    void elegir_opcion();   // the option group: the document list refilled
    void salir_numero();    // leaving the number box: padded to eight with zeros
    void buscar();

private:
    void habilitar();
    zv::Cursor qtipos_;
};

}  // namespace billing
