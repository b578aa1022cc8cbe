#pragma once
// Looking back at a fund's cash sessions, month by month: "Consulta de Cierres" (active funds,
// reprint of a session's closing and discount log), "Consulta de Cierres de Caja / Fondos de
// Operaciones" (every fund with closings, its periods and sessions) and the detail of one session
// (its documents, their lines and a summary by movement). Nothing here writes.
#include "ui/form_base.h"
#include "zentavo/cursor.h"

class QLabel;

namespace billing {
class cmbfonop;
}
namespace ui {
class btn;
class cmb;
class grddatos;
class lst;
}  // namespace ui

namespace cashdesk {

class frm_cierres_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cierres_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar_fondo();
    void elegir_periodo(int fila);
    void imprimir();

    // The distinct periods (newest first) and the sessions of the one chosen, as the grids show
    // them: the shaping, apart from the screen.
    static zv::Cursor periodos(const zv::Cursor& sesiones);
    static zv::Cursor sesiones_de(const zv::Cursor& sesiones, const QString& id_periodo);

    billing::cmbfonop* cmbfondo;
    ui::grddatos* grdperiodos;
    ui::grddatos* grdcierres;
    ui::btn* btnimprimir;

private:
    zv::Cursor sesiones_;
};

class frm_consulta_cierres : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_consulta_cierres(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar_fondo();
    void elegir_periodo();
    void ver_detalle();

    ui::cmb* cmbfondo;
    QLabel* lbltipo;
    QLabel* lblresponsable;
    ui::lst* lstperiodos;
    ui::grddatos* grdcierres;
    ui::btn* btndetalle;

private:
    zv::Cursor fondos_;
};

class frm_documentos_cierre : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_documentos_cierre(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void elegir_documento(int fila);
    void imprimir();

    // The session's lines reduced to one row per document, by id_documento.
    static zv::Cursor documentos(const zv::Cursor& lineas);
    // "Resumen del Cierre": "APERTURA", the income groups, the expense groups, "CIERRE" (a group
    // of another kind first), each group labelled by its movement's name and "S".
    static zv::Cursor resumen(const zv::Cursor& documentos, const zv::Decimal& apertura, const zv::Decimal& cierre);

    QString id_cierre;
    ui::grddatos* grdresumen;
    ui::grddatos* grddocumentos;
    ui::grddatos* grddetalle;
    ui::btn* btnimprimir;

private:
    zv::Cursor lineas_;
};

}  // namespace cashdesk
