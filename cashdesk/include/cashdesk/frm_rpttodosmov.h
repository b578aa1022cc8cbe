#pragma once
// Menu screens that summarise or hand over a fund's movements:
//   frm_rpttodosmov      every cash movement of one kind issued in a date range, into the panel
//                        pltPanel.xlsx: by concept (from row 11), by document type (from row 6)
//                        and by kind of person (from row 29, or below the last type when there
//                        are more than 23);
//   frm_movcaja_detalle  a fund's movements line by line (the report program movim_caja_detalle);
//   frm_movcaja_cabecera the same document by document (movim_caja_cabecera).
#include <QDate>

#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {
class cmbfonop;
}
namespace excel {
class Libro;
}
namespace ui {
class btn;
class cmb;
class cntfecha;
}  // namespace ui

namespace cashdesk {

class frm_rpttodosmov : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rpttodosmov(QWidget* padre = nullptr);
    void generar();

    struct Panel {
        zv::Cursor conceptos;  // id_concepto, desc_concepto, subtotal, impuesto, total
        zv::Cursor tipos;      // id_doctrib, docemitido, subtotal, impuesto, total
        zv::Cursor personas;   // tpersona, descripcion, subtotal, impuesto, total
    };
    // The movements issued in [desde, hasta] of kind `tipo` ("I"/"E"), grouped three ways, each
    // group list by total, highest first, equal totals by identifier.
    static Panel panel(const zv::Cursor& movimientos, const QDate& desde, const QDate& hasta, const QString& tipo);
    static bool escribir_panel(excel::Libro& libro, const Panel& p, const QDate& desde, const QDate& hasta, const QString& tipo);

    ui::cmb* cmboperacion;
    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;
};

// The two screens that hand a fund and its shown name to the report service.
class frm_movcaja_programa : public ui::form_base {
    Q_OBJECT
public:
    frm_movcaja_programa(const QString& nombre, const QString& programa, QWidget* padre);
    void generar();

    billing::cmbfonop* cmbfondo;
    ui::btn* btngenerar;

private:
    QString programa_;
};

class frm_movcaja_detalle : public frm_movcaja_programa {
    Q_OBJECT
public:
    explicit frm_movcaja_detalle(QWidget* padre = nullptr)
        : frm_movcaja_programa(QStringLiteral("frm_movcaja_detalle"), QStringLiteral("movim_caja_detalle"), padre) {}
};

class frm_movcaja_cabecera : public frm_movcaja_programa {
    Q_OBJECT
public:
    explicit frm_movcaja_cabecera(QWidget* padre = nullptr)
        : frm_movcaja_programa(QStringLiteral("frm_movcaja_cabecera"), QStringLiteral("movim_caja_cabecera"), padre) {}
};

}  // namespace cashdesk
