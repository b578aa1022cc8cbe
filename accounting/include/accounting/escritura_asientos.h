#pragma once
// The one way journal lines are written in bulk (the posting runs, the older postings, manual
// entries): escribir_asientos stages the lines on the server in blocks, renewing the connection
// after every thousand lines, and then, in one server transaction, deletes the lines the run
// replaces, draws the run's numbers from CTB04 in a single step and moves the staged lines into
// ctb_asientos. Either all of it takes effect or nothing does: after a failure the journal and
// the counter are as they were. It shows no message of its own (the gateway has shown its own);
// the caller shows the message of its screen.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "zentavo/decimal.h"

namespace accounting {

// One journal line, without what the whole run shares (see CorridaAsientos) and its number.
struct LineaAsiento {
    QString id_cuenta;      // detail account, up to 12 characters
    zv::Decimal debe;       // two decimals
    zv::Decimal haber;
    QString id_regasiento;  // source document line, or ten X
    QDate fec_asiento;
    QString torigen;        // one letter, "" when none
    QString id_cabecera;
    QString id_detalle;
};

struct CorridaAsientos {
    // Which lines of id_periodo and tipo_documento the run replaces.
    enum class Reemplazo {
        Ninguno,      // adds its lines (manual entries)
        Automaticas,  // the automatic ones (tipo "A"): the rule-driven postings
        Todas,        // every line of the kind, any tipo: the fixed kinds "RB", "MV", "RC"
    };
    // How the lines are numbered from CTB04 (the last number given), n lines.
    enum class Numeracion {
        Contador,     // counter + 1 .. counter + n, the counter left at counter + n
        TrasIndice,   // the first number drawn as generar_indice("CTB04") draws it: the lines take
                      // counter + 1 .. counter + n and the counter is left at counter + n + 1
                      // (one number skipped; also advanced by one without lines)
    };

    QString id_periodo;      // yyyymm; empty (with Reemplazo::Ninguno): each line takes the period
                             // of its own date (manual entries spanning months)
    QString tipo_documento;  // the posting kind
    QString tipo = QStringLiteral("A");  // "A" automatic, "M" manual
    Reemplazo reemplazo = Reemplazo::Automaticas;
    Numeracion numeracion = Numeracion::Contador;
    QDate fec_registro;      // empty: the workstation's date
    QString user_registra;   // empty: the logged-in user
};

struct ResultadoEscritura {
    enum class Estado {
        Escrita,        // every line is in the journal
        SinInicio,      // nothing was staged (no connection, the run could not begin)
        FalloCarga,     // a block of lines was refused or the connection was lost while staging
        FalloAplicar,   // the final step (delete, numbers, move) failed and was rolled back
    };
    Estado estado = Estado::SinInicio;
    long long primero = 0;   // first and last number given (0 without lines)
    long long ultimo = 0;
    long long contador = 0;  // CTB04 as the run left it
    bool ok() const { return estado == Estado::Escrita; }
};

// Called as lines are staged: how many are staged so far, of how many.
using ProgresoEscritura = std::function<void(int escritas, int total)>;

// Writes `lineas` in their order as one run, on zv::ctx().oconexion. Call it with that connection
// closed: the renewal every thousand lines ends the run's own opening (an outer opening would keep
// the connection and make the renewal moot).
ResultadoEscritura escribir_asientos(const CorridaAsientos& corrida, const std::vector<LineaAsiento>& lineas,
                                     const ProgresoEscritura& progreso = {});

// Lines staged per statement, and the lines after which the connection is renewed.
inline constexpr int kAsientosPorSentencia = 1000;
inline constexpr int kAsientosPorConexion = 1000;

}  // namespace accounting
