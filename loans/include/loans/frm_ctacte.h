#pragma once
// Members' savings current accounts: the balances (frm_saldos_ctacte_socios), one member's
// history (frm_ctacte_socio), a deposit (frm_abono_ctacte_socio) and a withdrawal paid out at
// once with an egress document (frm_retiro_ctacte_socio, one server call).
#include <QDate>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace cashdesk {
class cmbfondosop;
}

namespace loans {

class frm_saldos_ctacte_socios : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_saldos_ctacte_socios(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool cargar(const QString& posicionar = QString());

    ui::grddatos* grdsaldos;
    ui::btn* btnhistorial;
    ui::btn* btnabono;
    ui::btn* btnretiro;
    ui::btn* btnimprimir;

private:
    QString actual() const;
    void abrir(const QString& pantalla, bool sin_socio_abre);
};

// Argument: the member id (empty: does not open). Returns "A" once loaded.
class frm_ctacte_socio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctacte_socio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    bool cargar();
    void imprimir_documento(int fila);
    void modificar_monto();

    ui::grddatos* grdmovimientos;
    ui::txtnumdec* txtsaldo;
    ui::btn* btnimprimir;
    ui::btn* btnmodificar;  // hidden until F3 on the grid

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QString id_socio_;
};

// Argument: the member id, optional. Returns the new movement id, "X" otherwise.
class frm_abono_ctacte_socio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_abono_ctacte_socio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The code box's leaving step: eight characters look the person up.
    void buscar();
    void registrar();

    ui::txt* txtidsocio;
    ui::txt* txtnombre;
    ui::btn* btnbuscar;
    ui::txt* txtdescripcion;
    ui::txt* txtanotacion;
    ui::txtnumdec* txtmonto;
    ui::txt* txtfecha;
    ui::txt* txtusuario;
    ui::btn* btnregistrar;

private:
    QString buscado_;  // the code of the last lookup
};

// Argument: the member id (empty: does not open). Returns the egress document's id, "X" otherwise.
class frm_retiro_ctacte_socio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_retiro_ctacte_socio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void registrar();

    ui::txt* txtsocio;
    ui::txt* txtconcepto;
    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtcorrelativo;
    cashdesk::cmbfondosop* cmbfondo;
    ui::cntfecha* fecoperacion;
    ui::txtnumdec* txtmonto;
    ui::txt* txtanotacion;
    ui::btn* btnregistrar;

private:
    void elegir_documento();
    void elegir_serie();
    QString id_socio_;
    zv::Decimal maximo_;
    zv::Cursor series_;
};

}  // namespace loans
