#pragma once
// The monthly collection-order screens:
//  frm_genera_ocobro_mensual  (modal) one stall or every listed stall of a period, the screen's
//                             own checks first, then one server step per stall (lines, header
//                             and control row in one transaction)
//  frm_generar_recibo_mensual (modeless) the period's stalls with their state, the server's
//                             whole build per stall, the pending run and the delete of an
//                             unpaid order
//  frm_generacion_recibo      (modeless) a period's held stalls and whether each has its order
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class QProgressBar;

namespace members { class cmbperiodo; }
namespace ui { class cntfecha; }

namespace billing {

// What one stall's build came to.
enum class Generacion { Rechazada, Fallida, Generada };

class frm_genera_ocobro_mensual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_ocobro_mensual(QWidget* padre = nullptr);

    members::cmbperiodo* cmbperiodo;
    ui::cntfecha* cntfecha;
    ui::grddatos* grdpuestos;
    ui::btn* btnseleccionado;
    ui::btn* btntodos;
    QProgressBar* pgbavance;
    int masivo = 0;

    void cargar_listado();
    void generar_seleccionado();
    void generar_todos();
    // Builds the order of a row of the list.
    Generacion generar_orden(int fila);
};

class frm_generar_recibo_mensual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generar_recibo_mensual(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbperiodo;
    ui::opts* optorden;  // 1 descripcion, 2 id_puesto, 3 responsable
    ui::grddatos* grdpuestos;
    ui::btn* btnpendientes;
    ui::btn* btneliminar;
    QProgressBar* pgbavance;

    // The periods from 202401 to the workstation's month, newest first.
    void llenar_periodos();
    void cargar_datos(const QString& id_periodo);
    void ordenar();
    Generacion generar_orden(int fila);
    void generar_pendientes();
    void eliminar_orden();

private:
    bool admitida(int fila, bool masivo) const;
    QString periodo_;
};

class frm_generacion_recibo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generacion_recibo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbperiodo;
    ui::opts* optorden;  // 1 id_socio, 2 desc_puesto, 3 responsable
    ui::grddatos* grdpuestos;

    // From the year of parameter set03 to the workstation's month, newest first.
    void llenar_periodos();
    void cargar_informacion_periodo();
};

}  // namespace billing
