#pragma once
// Small readers the payment desk's screens share.
#include <QString>
#include <QStringList>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/registro.h"
#include "vouchers/documento.h"

class QWidget;
class QLayout;
namespace ui {
class btn;
class cmb;
class cntfecha;
class grddatos;
class txt;
class txtnumdec;
}

namespace vouchers::mesa {

inline QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }
inline zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).numero(); }
inline QString campo(const zv::Registro& r, const char* col) { return r.get(QLatin1String(col)).texto().trimmed(); }
inline void aviso(const QString& t) { zv::mensajes().aviso(t); }

// An empty result set of text columns, the shape a grid shows before anything is read.
inline zv::Cursor tabla(const QString& nombre, const QStringList& columnas) {
    std::vector<zv::Columna> c;
    for (const QString& n : columnas) c.push_back({n});
    return zv::Cursor(nombre, c);
}

// A read-only text box, and a read-only amount with two places and its sign.
ui::txt* lectura(QWidget* padre, const char* nombre);
ui::txtnumdec* importe(QWidget* padre, const char* nombre);
// A read-only amount of the server's ("999,999.99"), without its sign, taking no focus.
ui::txtnumdec* monto_lectura(QWidget* padre, const char* nombre);

// A text box of at most `largo` characters, and a date box, named.
ui::txt* caja(QWidget* padre, const char* nombre, int largo);
ui::cntfecha* fecha(QWidget* padre, const char* nombre);
// A supporting document's number, left-padded with "0" to eight when left with a value.
void rellenar_al_salir(ui::txt* numero);
// The active series of a type from every series (ctb_serie_doc rows), series text shown and
// id_serie as value; with exactly one it is chosen and locked. The next number ("%08d" after
// correlativo) of a series, empty when it is not among them.
void llenar_series(ui::cmb* lista, const zv::Cursor& series, const QString& id_doctrib);
QString siguiente_numero(const zv::Cursor& series, const QString& id_serie);
// The grid beside its add and remove buttons.
QLayout* grilla_con_botones(ui::grddatos* grilla, ui::btn* agregar, ui::btn* eliminar);
// Asks to remove a line, showing its text, as the voucher screens ask.
bool confirmar_eliminar(const QString& descripcion);
// After a voucher is saved: the attach and print questions of the income and expense screens.
void adjuntar_e_imprimir(const QString& id, QWidget* padre);

// Asks for a person (frm_buscar_persona), then opens `pantalla` with that id.
void abrir_con_persona(const QString& pantalla);

// An income voucher's header and line as the one-call issue takes them, every column in table
// order with the values no voucher screen chooses: kind "I", cash, no number or ids (the server
// draws them), empty dates as 1900-01-01, the issuing user. The screen sets the rest.
zv::Registro cabecera_ingreso();
zv::Registro linea_ingreso();

// 1 + set05 / 100: the IGV factor a taxed price is divided by.
zv::Decimal factor_igv();
// A taxed amount's net part, rounded to `decimales`, and its tax (the rest, so the two add up).
struct Division {
    zv::Decimal neto, impuesto;
};
Division dividir_igv(const zv::Decimal& monto, int decimales);

// A voucher's recipient looked up by person id ('P', 8 characters), DNI ('D', 8) or RUC ('R',
// 11) with the value as typed. A value of another length is not looked up. `anteriores` also
// asks the recipients of earlier issued documents when no person has that DNI or RUC; such a
// recipient has only razsocial as its name and may lack an id or the other number.
struct Destinatario {
    bool encontrado = false;
    bool persona = false;  // a row of gen_personas: apepat, apemat and nombres are filled
    QString id, dni, ruc, apepat, apemat, nombres, razsocial;
};
Destinatario buscar_destinatario(QChar criterio, const QString& valor, bool anteriores);

// The whole voucher in one server call (DocEmitir::registrar_comprobante): the new id and the
// number the server gave it, or an empty id after showing `falla` with the server's reason.
struct Emitido {
    QString id, correlativo;
};
Emitido registrar(const Documento& doc, const QString& falla, bool libera_movcaja = false);

}  // namespace vouchers::mesa
