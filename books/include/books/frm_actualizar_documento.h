#pragma once
// "Actualizar R.U.C.": stores the tax number of one document of a register (the payable of a
// purchase, the issued document of a sale). Modal; answers 1 after the write, -1 otherwise.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace books {

class frm_actualizar_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_actualizar_documento(QWidget* padre = nullptr);
    // The document id and the register letter ("C" purchases, "V" sales when not given).
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;
    void actualizar();

    ui::txt* txtnumruc;
    ui::txt* txtrazsocial;
    ui::btn* btnactualizar;

private:
    QString id_documento_;
    QString registro_;
};

// The dialog's "Documento Tributario" search: a date range and the kind of operation; no action.
class frm_buscar_documentos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_documentos(QWidget* padre = nullptr);
};

}  // namespace books
