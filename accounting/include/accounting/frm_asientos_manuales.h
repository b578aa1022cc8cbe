#pragma once
// Journal lines recorded by hand: the manual-entry screen in its two modes ("AM" an ordinary
// entry, "SI" the opening balances of 2024 keyed line by line) with its line dialog, the loading
// of the opening balances from a workbook, and the small screen of posted periods and entry types.
// Every save goes through escribir_asientos as one run: it is written whole or not at all, so a
// save that failed keeps its list and a second "Grabar" writes each line once.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace members {
class txtvalida;
}

namespace accounting {

// An amount box of the entry lines: two decimals, at most 9,999,999.99, a leading "-" allowed
// (manual lines may carry negative amounts); starts at 0.00.
class txtimporte : public ui::txt {
public:
    explicit txtimporte(QWidget* padre = nullptr);
    zv::Decimal valor() const;
    void set_valor(const zv::Decimal& d);
};

// The year both opening-balance ways write into (period 202401, dated 1 January).
inline constexpr int kAnioSaldosIniciales = 2024;

class frm_asiento_manual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_asiento_manual(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    // "AM" or "SI"; anything else (no argument) refuses the screen.
    bool init(const ui::Argumentos& args) override;

    // Adds a row from the line dialog's answer "cuenta|dd/mm/yyyy|debe|haber"; false for "X" or
    // an answer that does not parse, or an account the chart does not give.
    bool agregar_respuesta(const QString& respuesta);
    void agregar();
    void eliminar();
    void grabar();

    QString modo() const { return modo_; }

    ui::etiqueta* lblanio;
    ui::txt* txtanio;
    ui::grddatos* grdlineas;  // id_cuenta, descripcion, debe, haber, fecha (not shown)
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::btngrabar* btngrabar;

private:
    QString modo_;
};

class frm_add_asiento_manual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_asiento_manual(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    // A year as text fixes the date at 1 January of it; empty leaves the date to the user.
    bool init(const ui::Argumentos& args) override;

    // The account check on leaving the code box and after a pick; false when refused.
    bool validar_cuenta();
    void buscar_cuenta();
    void registrar();

    members::txtvalida* txtid_cuenta;
    ui::btn* btnbuscar;
    ui::txt* txtdescripcion;
    txtimporte* txtdebe;
    txtimporte* txthaber;
    ui::cntfecha* cntfecha_asiento;
    ui::btn* btnregistrar;
};

// Posted periods and entry types side by side; it writes nothing.
class ctb_asiento_manual : public ui::form_base {
    Q_OBJECT
public:
    explicit ctb_asiento_manual(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::lst* lstperiodos;  // nombre_periodo / id_periodo
    ui::lst* lsttipos;     // descripcion / id_tipo_asiento
};

// One workbook row as the preview keeps it.
struct FilaSaldoInicial {
    QString id_cuenta;
    QString descripcion;  // blank when the code is not a detail account of the chart
    zv::Decimal debe;
    zv::Decimal haber;
    bool valido = false;
};

// Reads the rows of sheet "Hoja1": rows 2 to the last with a value in column A, codes trimmed
// (a numeric code cell as its digits), amounts as numbers (a text amount read with its
// thousands separators dropped, up to the first character that is not part of a number; empty
// 0.00), rounded to two places. Rows without a code are left out. nullopt with the reason in
// *error when the file or its sheet cannot be read. `progreso` is called with each row read.
std::optional<std::vector<FilaSaldoInicial>> leer_saldos_iniciales(const QString& ruta, QString* error,
                                                                   const std::function<void(int)>& progreso = {});

// An amount cell of the workbook as the load reads it.
zv::Decimal importe_celda(const zv::Valor& celda);

class frm_cargar_saldo_iniciales_excel : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cargar_saldo_iniciales_excel(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void elegir_archivo();
    void procesar();
    void cargar();

    // The file-open dialog; tests replace it. Gives the chosen path or empty when cancelled.
    using Dialogo = std::function<QString(QWidget* padre)>;
    static void set_dialogo(Dialogo d);

    ui::txt* txtruta;
    ui::btn* btnarchivo;
    ui::btn* btnprocesar;
    ui::grddatos* grdsaldos;  // id_cuenta, descripcion, debe, haber, estado
    ui::btn* btncargar;
};

}  // namespace accounting
