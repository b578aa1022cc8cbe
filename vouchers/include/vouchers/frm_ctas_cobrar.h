#pragma once
// Credit documents receivable: the list of documents that still owe a balance, and the modal
// collection of one of them, whole, into a fund with an open cash session. The collection is one
// server step (DocEmitir::cobrar_documento_credito): the header and every line are written
// together or not at all, and a document collected meanwhile on another workstation is refused.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace vouchers {

class frm_ctas_cobrar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctas_cobrar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();
    void registrar_cobro();

    ui::grddatos* grddocumentos;
    ui::btn* btncobrar;
};

// Answers 1 when the collection was recorded, 0 otherwise.
class frm_cobrar_doc_credito : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cobrar_doc_credito(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void registrar();

    ui::txt* txtdocumento;
    ui::txt* txtsernum;
    ui::txtnumdec* txtsubtotal;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::txt* txtfecemision;
    ui::txt* txtfecvenc;
    ui::cntfecha* txtfeccobro;
    cashdesk::cmbfondosop* cmbfondo;
    ui::btn* btnregistrar;

private:
    QString id_documento_;
};

}  // namespace vouchers
