#pragma once
// The two compound controls over the accounting data service, kept here so that the registers'
// library does not link accounting:
//   cntdocseremitido  a document type the cooperative issues, one of its active series and the
//                     number drawn for it when the screen saves;
//   cntctacont        a detail ledger account by its code, typed or picked (frm_plctas_seleccion).
// A failed data-service call leaves the control empty after the gateway's message.
#include <QString>

#include "members/ctrs_personas.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"

namespace accounting {

class cntdocseremitido : public ui::cnt {
    Q_OBJECT
public:
    explicit cntdocseremitido(QWidget* padre = nullptr);

    ui::cmb* CmbDocumento;  // desc_documento / id_documento, each document once
    ui::cmb* CmbSerie;      // serie / id_serie of the chosen document
    ui::txt* TxtCorrelativo;

    // False without a series; otherwise the next number of the chosen series, drawn from the
    // server, goes into TxtCorrelativo (empty after a failed call, which also gives false).
    bool generar_correlativo();
    // The reaction to a choice of document (screens that set the combo call it).
    void elegir_documento();

private:
    void cargar();
    zv::Cursor qseries_;  // the issuable series, kept from the first fill to the end
};

class cntctacont : public ui::cnt {
    Q_OBJECT
public:
    explicit cntctacont(QWidget* padre = nullptr);

    members::txtvalida* txtIdCuenta;
    ui::txt* TxtDescripcion;
    ui::btn* btnbuscar;

    // Shows the account's description when it is a detail account. Otherwise its message, the
    // identifier box emptied with the focus back in it (the description keeps what it showed), and
    // false.
    bool cargar_cuenta(const QString& id);

private:
    bool salir_id();
    void buscar();
};

}  // namespace accounting
