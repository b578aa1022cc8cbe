#pragma once
// The table rental register: one period's stalls with their rental (frm_registro_alquiler_mesas),
// listed from the day of the month that parameter set04 gives; a stall's rental is recorded or
// changed in the modal frm_registro_alqmesas, which takes the rental request as its arguments and
// answers "S" after saving, "X" otherwise.
#include <QDate>
#include <QString>

#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace metering {

// The rental request, handed over as the dialog's arguments in this order.
struct SolicitudAlquiler {
    QString desc_puesto, responsable;
    int num_mesas = 0, num_dia = 0;
    zv::Decimal monto;
    QString id_puesto;
    QString id_registro;  // "0000000000" for a stall without a rental of the period
    zv::Decimal recibo;   // above 0: already on an order
    QDate desde, hasta;
    QString id_periodo;

    ui::Argumentos argumentos() const;
    static SolicitudAlquiler desde_argumentos(const ui::Argumentos& a);
    static constexpr int kArgumentos = 11;
};

// The first day a period's list opens: the set04 day of its month, the month's last day when the
// parameter names a later one, the first when it names none.
QDate primer_dia_listado(const QString& id_periodo, int dia_parametro);

class frm_registro_alquiler_mesas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_alquiler_mesas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    members::cntperiodo* cntperiodo1;
    ui::btn* btncargar;
    ui::grddatos* grdalquileres;

    const QString& periodo_lista() const { return periodo_lista_; }
    void cargar_listado();
    void abrir_alquiler(int fila);

private:
    void leer(const QString& id_periodo);
    QString periodo_lista_;
};

class frm_registro_alqmesas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_alqmesas(QWidget* padre = nullptr);
    int num_argumentos() const override { return SolicitudAlquiler::kArgumentos; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtperiodo;
    ui::txt* txtpuesto;
    ui::txt* txtresponsable;
    ui::txt* txtconcepto;
    ui::txtnumdec* txtvalor_unitario;
    ui::txtnumdec* txtnum_mesas;
    ui::txtnumdec* txtdias;
    ui::txtnumdec* txtmonto;
    ui::btn* btnregistrar;

    // The leaving step of the tables and days boxes: the amount to bill.
    void calcular();
    void registrar();

private:
    SolicitudAlquiler sol_;
    int decimales_ = 2;
};

}  // namespace metering
