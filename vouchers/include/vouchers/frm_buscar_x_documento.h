#pragma once
// frm_buscar_x_documento ("Buscar Documento Emitido", modal): finds one issued document by its
// type, series and number and answers its id_documento, "X" until one is found. The types that
// are issued and active and every series are read once on opening, one statement each of the
// columns used; each search asks the server for the one document (on the issued documents'
// number key), so a document issued after the dialog opened is found too.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace vouchers {

class frm_buscar_x_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_x_documento(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbdocumento;  // value id_doctrib
    ui::cmb* cmbserie;      // the series text is its value
    ui::txt* txtcorrelativo;
    ui::btn* btnbuscar;

    void elegir_documento();
    void salir_correlativo();  // padded to eight with zeros; an empty box keeps the cursor
    void buscar();

private:
    void habilitar();
    zv::Cursor series_;
};

// The live cancellation's menu entry: asks for the document, then opens frm_anular_comprobante.
void anular_comprobante_documento();

}  // namespace vouchers
