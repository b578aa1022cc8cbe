#pragma once
// "Resumen de ": one person's charges by period: what each standing monthly concept charged
// (member or tenant layout, the concepts named by the system parameters), the readings, what was
// paid, when, on which order, and what is owed; the same rows into Hist_Persona.xlsx. Not modal;
// reached from the menu.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace procedimientos {
class Parametros;
}

namespace reports {

namespace historial {
struct CabeceraPersona;
}

class frm_resumenpersona2 : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resumenpersona2(QWidget* padre = nullptr);
    void salir_id_persona();
    void cargar_datos_persona();
    void limpiar_pantalla();
    void buscar_persona();
    void cargar_datos();
    void generar_hoja();

    // The grid's captions of a layout (the period's name first).
    static QStringList encabezados(bool socio);
    // One row per period, in the order of the periods' first lines: nomperiodo, the layout's
    // concept columns, kwini, kwfin, m3ini, m3fin, cancelado, fecpago, recibo, saldo, id_periodo.
    // Paid and owed add every line; the date, order and readings are those of the period's last.
    static zv::Cursor tabla(const zv::Cursor& lineas, bool socio, const procedimientos::Parametros& p);

    ui::txt* txtid_persona;
    ui::btn* btnbuscar;
    ui::txt* txtnumdni;
    ui::txt* txtnumruc;
    ui::txt* txtnombres;
    ui::chk* chksocio;
    ui::grddatos* grddatos;
    ui::btn* btncargar;
    ui::btn* btngenerar;

private:
    void grilla_vacia();
    historial::CabeceraPersona cabecera() const;
    bool socio_grilla_ = false;  // the layout of the rows shown
};

}  // namespace reports
