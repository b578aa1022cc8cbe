#pragma once
// The rules of a reading, in one place for every metering screen. A screen states its own
// differences through `Variante` (whether the amount is rounded, whether an update starts from
// the stored record and what it keeps of it) and runs every check of a save before its first
// write, so that a refused save leaves nothing written.
//
//  - One reading per stall, service and period: an entry without identifier is inserted under a
//    new identifier ("OPE01" electricity, "OPE02" water, "OPE03" table rental), any other updates
//    the one named.
//  - Meter change: the previous reading becomes 0 and the record stores cambio_medidor 1.
//  - Consumption = reading - previous; tariff = the value in force of the service's concept
//    (cja05, cja06, cja14) at the moment of saving; amount = tariff x consumption (x tables x days
//    for a rental), rounded to six places where the screen rounds.
//  - Which services a stall takes on the per-stall screen: a connection to an own meter ("MP"),
//    whatever its working state; the table rental when the stall rents tables.
//  - A saved reading holds the user who saved it and no order link; a billed reading is never
//    written again (the server refuses it), and an update writes only the columns it changes.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "zentavo/conexion.h"
#include "zentavo/decimal.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/registro.h"

namespace metering {

enum class Servicio { Luz, Agua, Mesas };

struct DatosServicio {
    QString tabla;     // gen_consumo_electrico ...
    QString codigo;    // identifier code
    QString concepto;  // parameter naming the priced concept
};
const DatosServicio& datos_servicio(Servicio s);

struct Variante {
    bool redondea = true;            // amount rounded to six places
    bool carga_guardado = true;      // an update starts from the stored record
    bool conserva_guardado = false;  // an update keeps the stored date, user, meter change and link
    bool conserva_anterior = false;  // an update keeps the stored previous reading, user, meter
                                     // change and link (the date is the one entered)
};

// One reading as a screen has it.
struct Lectura {
    QString id_registro;  // empty: a new record
    QString id_puesto;
    QString id_periodo;
    bool cambio_medidor = false;
    zv::Decimal anterior;
    zv::Decimal medida;
    QDate fecha;
};

// One table rental as a screen has it.
struct Alquiler {
    QString id_registro;  // empty: a new record
    QString id_puesto;
    QString id_periodo;
    int mesas = 0;
    int dias = 0;
    QDate desde;  // empty unless the screen writes the day of entry
    std::optional<zv::Decimal> monto;  // the amount as the screen worked it out, else rule 7
};

// Rule 8 of the per-stall screen over the stall's record (gen_puestos).
bool toma_servicio(const zv::Registro& puesto, Servicio s);

// The value in force of the service's concept now.
zv::Decimal tarifa(Servicio s);
zv::Decimal importe(const zv::Decimal& tarifa, const zv::Decimal& cantidad, const Variante& v);

// What a save of one entry wrote: the record and the gateway's count (0 after a failure, which the
// gateway has shown).
struct Grabacion {
    zv::Registro registro;
    int resultado = 0;
};

// Builds and writes a reading (Luz or Agua): insert under a new identifier, or update of the
// columns the save changes (modificar_lectura).
Grabacion grabar_lectura(Servicio s, const Lectura& l, const Variante& v);
// Writes the named columns of a stored reading (Luz or Agua) from the record, through the
// server's partial update: the other columns and the billed mark keep what is stored, and a billed
// reading is refused ("La medida ya está facturada y no puede modificarse"). 1 on success, 0
// after the gateway's message.
int modificar_lectura(Servicio s, const zv::Registro& r, const QStringList& columnas);
// Builds and writes a table rental.
Grabacion grabar_alquiler(const Alquiler& a, const Variante& v);

// Writes many readings of one service (Luz or Agua) on one held connection, each row with its
// identifier, the tariff in force and its write, as grabar_lectura does (the monthly sheets). The
// rows travel in blocks, one server call per block prepared once, each block one transaction (a
// single row is a block of one). Every row is written whole but for its stall, period and billed
// mark (no stored record is read, so the variant's conserva_* do not apply); the server locks the
// stalls and readings before it reads the mark, and a reading already on an order is refused. A
// refused row
// leaves nothing of its block (counter included); the blocks sent before it stay written.
class GrabadorLecturas {
public:
    GrabadorLecturas(Servicio s, const Variante& v);
    ~GrabadorLecturas();
    GrabadorLecturas(const GrabadorLecturas&) = delete;
    GrabadorLecturas& operator=(const GrabadorLecturas&) = delete;
    explicit operator bool() const { return static_cast<bool>(ambito_); }
    // 1 when the row was written; 0 after a failure (the gateway has shown its message).
    int grabar(const Lectura& l);
    // 1 when every row of the block was written; 0 after a refused row or a failure (the gateway
    // has shown its message). Callers send at most kLecturasPorBloque rows at a time.
    int grabar(const std::vector<Lectura>& filas);

private:
    Servicio s_;
    QString concepto_;
    conexion::Ambito ambito_;
    std::optional<gestor_bd::Preparada> llamada_;
};

// Rows a sheet hands the server per call: enough to make the round trip small beside the rows'
// own work, few enough that the progress notice moves.
inline constexpr int kLecturasPorBloque = 250;

// The blank record of a service's table (built once per process from the server's structure).
zv::Registro base_vacia(Servicio s);

// The workstation's current period and the logged-in user.
QString periodo_actual();
QString usuario_actual();

}  // namespace metering
