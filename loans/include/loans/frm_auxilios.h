#pragma once
// Economic-aid requests: the member selection (frm_sel_socio_aux), the register of requests
// (frm_auxilios_economicos) with its request by aid type (frm_solictud_auxeconomico), and the
// older request of the three fixed kinds (frm_registro_solicitud_aux). Each request is one row
// in "S" written by auxregistroauxilio_Insertar.
#include <QDate>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace loans {

// Returns the chosen member's id, "X" when closed without a choice. Offers only members
// without debt and without a recent social assistance (ult_asitsocial 0; empty counts 0).
class frm_sel_socio_aux : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_sel_socio_aux(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void filtrar();
    void seleccionar();

    ui::txt* txtfiltro;
    ui::lst* lstsocios;
    ui::btn* btnseleccionar;

private:
    zv::Cursor socios_;
};

class frm_auxilios_economicos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_auxilios_economicos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool cargar(const QString& posicionar = QString());
    void registrar();
    void adjuntar();
    void procesar();
    void cronograma();

    ui::grddatos* grdsolicitudes;
    ui::btn* btnregistrar;
    ui::btn* btnadjuntar;
    ui::btn* btnprocesar;
    ui::btn* btncronograma;

private:
    QString actual() const;
};

class frm_solictud_auxeconomico : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_solictud_auxeconomico(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_solicitante();
    void elegir_tipo();
    void registrar();

    ui::txt* txtsolicitante;
    ui::btn* btnsolicitante;
    ui::cmb* cmbtipo;
    ui::txtnumdec* txtmonto;
    ui::cntfecha* fecsolicitud;
    ui::btn* btnregistrar;

private:
    zv::Cursor tipos_;
    QString id_socio_;
    zv::Decimal aportes_;
    zv::Decimal minimo_;
    zv::Decimal maximo_;
};

class frm_registro_solicitud_aux : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_solicitud_aux(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_tipo();
    void elegir_solicitante();
    void elegir_garante();
    // The amount's leaving step: the caps by type and the guarantor's rule.
    void salir_monto();
    void registrar();

    ui::cntfecha* fecsolicitud;
    ui::cmb* cmbtipo;
    ui::txt* txtsolicitante;
    ui::btn* btnsolicitante;
    ui::txt* txtgarante;
    ui::btn* btngarante;
    ui::txtnumdec* txtmonto;
    ui::btn* btnregistrar;

private:
    struct Socio {
        QString id;
        zv::Decimal aportes;
    };
    bool leer_socio(const QString& id, Socio& s, ui::txt* nombre);
    void habilitar();
    Socio solicitante_;
    Socio garante_;
};

// One request row in "S" with a new CRD05 id; the id, or empty after a failure (shown).
QString registrar_solicitud_auxilio(const QDate& fecha, const QString& tipo, const QString& solicitante,
                                    const zv::Decimal& fondo_solicitante, const QString& garante,
                                    const zv::Decimal& fondo_garante, const zv::Decimal& monto);

}  // namespace loans
