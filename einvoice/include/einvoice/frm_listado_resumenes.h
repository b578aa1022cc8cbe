#pragma once
// The daily-summary screens.
//
//   frm_listado_resumenes ("Generación de Resumen Diarios de Comprobantes", menu, modeless): every
//       summary with its state; "Nuevo Resumen Diario" opens frm_add_resumen_diario, "Enviar
//       Sunat" opens frm_genxml_resdiario for a registered summary or one sent without an
//       answer (which it settles); the list is loaded again after each.
//   frm_add_resumen_diario ("Generación de Nuevo Resumen", modal): the free candidates of an
//       issue date, ticked by double click or all at once, registered as a new summary in one
//       server step; answers the new id_resumen or "X".
//   frm_genxml_resdiario ("Generación y Envio de Resumen Diario", modal, by id_resumen): the
//       summary's documents by type; "Enviar" runs Dalu::enviar_resumen, which records the
//       state itself. Answers id_resumen + "|" + the signed file once a ticket came, else "X".
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace einvoice {

class frm_listado_resumenes : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_listado_resumenes(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdresumenes;
    ui::btn* btnnuevo;
    ui::btn* btnenviar;
    ui::btn* btnsalir;

    void cargar();
    void nuevo();
    void enviar();
};

class frm_add_resumen_diario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_resumen_diario(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cntfecha* cntfecha1;
    ui::grddatos* grddocumentos;  // sel, desc_documento, serie, numero, razsocial, total_emitido, id_documento
    ui::etiqueta* lblayuda;
    ui::btn* btntodos;
    ui::btn* btnregistrar;

    void cargar();
    void marcar(int fila);
    void marcar_todos();
    void registrar();
};

class frm_genxml_resdiario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genxml_resdiario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_resumen;
    ui::grddatos* grdtotales;  // Documento, Cantd, Monto
    ui::btn* btnenviar;

    void enviar();

private:
    QString id_resumen_;
};

void registrar_pantallas_resumen();

}  // namespace einvoice
