#pragma once
// Payable documents: the two registration screens (the newer one with its detraction rate and
// amount, opened from the list; the older, stand-alone one that records only whether the
// document is subject to detraction), and the list with each document's detail, state and
// payment history. Fields open in the order the user fills them. At "Registrar" the due date,
// the tax split and the detraction amount are worked out again from what the screen shows, so
// a date or total changed afterwards is never stored beside figures of the earlier one. A
// document registered twice (same RUC, type, series and number) is refused by the server, also
// from two workstations at once.
#include <QDate>
#include <QLabel>
#include <QString>

#include "accounting/ctrs_contables.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace vouchers {

// The payment conditions: shown text, code, days to the due date.
struct CondicionPago {
    const char* texto;
    const char* codigo;
    int dias;
};
const CondicionPago* condiciones_pago(int* n);
// The issue date plus the condition's days (the two digits after its first letter).
QDate vencimiento_pago(const QDate& emision, const QString& codigo);

// What both registration screens share: the received types, the conditions, the authorisers, the
// tax split and the record they insert.
class frm_registro_docxpagar : public ui::form_base {
    Q_OBJECT
public:
    ui::cmb* cmbdocumento;
    ui::txt* txtserie;
    ui::txt* txtcorrelativo;
    ui::cntfecha* txtfecemision;
    ui::cmb* cmbcondicion;
    ui::txt* txtfecvcmto;
    ui::txt* txtruc;
    ui::txt* txtrazon;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtimpuesto;
    ui::txt* txtsustento;
    ui::cmb* cmbautoriza;
    ui::btn* btnregistrar;

    void salir_correlativo();
    void elegir_condicion();
    void salir_sustento();
    // The received document types (recepcion 1, not a credit note, with an authority code,
    // active), by description; the chosen one's row of that list, or -1.
    int tipo_elegido() const;
    int bandera_tipo(const char* columna) const;

protected:
    explicit frm_registro_docxpagar(QWidget* padre);
    bool cargar_tipos();
    // Afecto and Impuesto from the total: the shared tax split, or the total untaxed.
    void dividir_total(bool con_igv);
    // The 23 columns of the new payable; false (after the gateway's message) when not inserted.
    bool insertar(const QString& id, const QString& id_emisor, int detraccion, const QString& id_detraccion,
                  const zv::Decimal& monto_detrac);
    virtual void habilitar() = 0;

    zv::Cursor tipos_;
};

class frm_documento_x_pagar_add : public frm_registro_docxpagar {
    Q_OBJECT
public:
    explicit frm_documento_x_pagar_add(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Leaving "R.U.C.": false keeps the focus there (a length other than 11).
    bool salir_ruc();
    void elegir_documento();
    void salir_total();
    void elegir_detraccion();
    void registrar();

    accounting::cmbdetraccion* cmbdetraccion;
    ui::txtnumdec* txtmontodetrac;

protected:
    void habilitar() override;

private:
    zv::Decimal detraccion_de(const QString& id_detraccion) const;
    bool nombre_escrito_ = false;  // no one had the RUC: the name is typed
};

class frm_doc_x_pagar : public frm_registro_docxpagar {
    Q_OBJECT
public:
    explicit frm_doc_x_pagar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_documento();
    void salir_ruc();
    void salir_total();
    void registrar();

    ui::chk* chkdetraccion;

protected:
    void habilitar() override;

private:
    QString id_emisor_;  // the one person with the RUC, else empty
};

// "Listado de Documentos por Pagar".
class frm_listado_cunetas_x_pagar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_listado_cunetas_x_pagar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar(const QString& id_documento = QString());
    void mostrar(int fila);
    void nuevo();
    void pagar();
    // "PAGADO", "PENDIENTE PAGO", "VENCIDO PEND. PAGO" for V, N and R.
    static QString texto_estado(const QString& estado);
    // The state panel's caption and colour.
    static QString leyenda_estado(const QString& estado);
    static QColor color_estado(const QString& estado);

    ui::grddatos* grddocumentos;
    ui::txt* txtdocumento;
    ui::txt* txtruc;
    ui::txt* txtrazon;
    ui::txt* txtemision;
    ui::txt* txtfpago;
    ui::txt* txtvcmto;
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtsaldo;
    ui::txt* txtdetraccion;
    ui::txtnumdec* txtmontodetrac;
    ui::txt* txtsustento;
    ui::txt* txtautoriza;
    ui::txt* txtregistro;
    ui::txt* txtusuario;
    QLabel* lblestado;
    ui::grddatos* grdhistorial;
    ui::btn* btnnuevo;
    ui::btn* btnpagar;

private:
    zv::Cursor documentos_;
};

}  // namespace vouchers
