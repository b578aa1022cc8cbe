#pragma once
// The four movement screens of one fund with a running balance, each a menu entry:
//   frm_movimientos_en_caja  every fund listed; by document or by concept; balance from 0.00;
//                            stored files on a double click; PlMovCaja.xlsx from row 9;
//   movimiento_caja          the fund's lines oldest first from the opening amount; MvCjaPlant.xlsx;
//   frm_movimientos_caja     the older column set, newest first from the opening amount; MvCjaPlant.xlsx;
//   frm_movim_cuentas        the fund's own movements in the server's order; no export.
// Each builds its rows with a static step (filas) that the tests and the screen share.
#include <QString>

#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {
class cmbfonop;
}
namespace excel {
class Libro;
}
namespace ui {
class btn;
class cmb;
class grddatos;
}  // namespace ui

namespace cashdesk {

class txtimporte;

// The fund whose concept view runs oldest first. Funds drawn by this installation are three
// digits ("001"), so only a fund carried over from elsewhere can carry this identifier.
inline const QString kFondoOrdenAscendente = QStringLiteral("F0003");

class frm_movimientos_en_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movimientos_en_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();
    void generar_excel();
    void abrir_archivos();

    // The grid rows of the fund's movement lines (cja_newmovimientos_x_caja), in grid order:
    // fecmovcj, descripcion, doc_sustento, razon_social, ingreso, egreso, saldo, filadjuntos, then
    // id_documento, id_persona, numdni, numruc, ser_emitido, cor_emitido, docsustento,
    // ser_docsustento, numdoc_docsustento, docemitido, periodo, id_control and orden.
    static zv::Cursor filas(const zv::Cursor& movimientos, bool por_concepto, const QString& id_fondo);
    // A2, B4 and one row per grid row from row 9 (A to O, and P in the concept view).
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, bool por_concepto, const QString& fondo);
    // The fund list's shown text: descripcion, " - ", responsable, " [", estado, "]".
    static QString texto_fondo(const zv::Cursor& fondos, int fila);

    ui::cmb* cmbcaja;
    ui::cmb* cmbmostrar;
    ui::grddatos* grdmovimientos;
    ui::btn* btnexcel;
};

class movimiento_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit movimiento_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();
    void generar_excel();

    // The fund's lines (cja_movimientos_x_idfondo) by operation date and id_registro with the
    // balance from `apertura`, unrounded; grid columns first, then the rest the export reads.
    static zv::Cursor filas(const zv::Cursor& movimientos, const zv::Decimal& apertura);
    // B5, B8, K5 to K8 and the rows from row 13 (B to P).
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, const zv::Decimal& apertura,
                               const zv::Decimal& saldo_actual);

    billing::cmbfonop* cmbfondo;
    txtimporte* txtinicial;
    txtimporte* txtactual;
    ui::grddatos* grdmovimientos;
    ui::btn* btnexcel;

private:
    QString id_fondo_;
};

class frm_movimientos_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movimientos_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();
    void generar_excel();

    // The older column set of cja_newmovimientos_x_caja balanced from `apertura` (unrounded) by
    // movement date and id_registro, then newest first.
    static zv::Cursor filas(const zv::Cursor& movimientos, const zv::Decimal& apertura);
    // D4, D6, L4 to L6 and the rows from row 10 (B to N).
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, const zv::Cursor& fondo,
                               const QString& responsable);

    billing::cmbfonop* cmbfondo;
    txtimporte* txtsaldo;
    ui::grddatos* grdmovimientos;
    ui::btn* btnexcel;

private:
    QString id_fondo_;
    zv::Cursor fondo_;
    QString responsable_;
};

class frm_movim_cuentas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movim_cuentas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();

    // The fund's own movements (cja_movimiento_x_caja) balanced in the server's order from
    // `apertura`, two places: "INGRESO" adds its ingreso, "EGRESO" takes its egreso away, any
    // other row shows 0.00 and moves nothing; then by id_registro, highest first.
    static zv::Cursor filas(const zv::Cursor& movimientos, const zv::Decimal& apertura);

    billing::cmbfonop* cmbfondo;
    txtimporte* txtactual;
    ui::grddatos* grdmovimientos;
};

}  // namespace cashdesk
