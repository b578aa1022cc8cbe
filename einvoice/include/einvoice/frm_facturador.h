#pragma once
// The electronic-documents board ("Control de Documentos Electrónicos"), a menu entry, modeless:
// the issued electronic vouchers coloured by their hand-over state, the offline issuer's dates
// copied from its own SQLite database (parameter fac09, opened read-only and never written), and
// the issuer's files written again for the chosen document or for the recent unsent ones.
#include <QDate>
#include <QString>

#include "ui/form_base.h"
#include "zentavo/cursor.h"

class QLabel;
class QPushButton;

namespace ui { class grddatos; }

namespace einvoice {

// One of the issuer's date texts as the board reads it: only "0"-"9" and "/" kept, in order, the
// first ten of them read as day/month/four-digit year; anything else is the empty date.
QDate fecha_emisor(const QString& texto);

class frm_facturador : public ui::form_base {
public:
    explicit frm_facturador(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Copies the issuer's dates into the documents that still want them, then lists every
    // document again. False when it stopped (the issuer's database, its view, the listing or a
    // header write failed: the message was shown).
    bool cargar_base_facturador();
    void enviar_seleccionado();
    void enviar_pendientes();
    void imprimir_seleccionado();

    ui::grddatos* grddocumentos = nullptr;
    QPushButton *cmdenviar = nullptr, *cmdpendientes = nullptr, *cmdimprimir = nullptr, *cmdreporte = nullptr;
    QLabel *lblenviado = nullptr, *lblporenviar = nullptr, *lblrechazado = nullptr, *imglogo = nullptr;

private:
    // The writer for the row's code ("01", "03", "07"); false for another code (none runs).
    static bool escribir(const QString& codsunat, const QString& id_documento);
    void seleccionar(const QString& id_documento);
};

}  // namespace einvoice
