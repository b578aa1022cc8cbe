// Posts periods through the program's period posting, as "Contabilización de Periodo" posts each
// one: the period's lines computed from its orders and the rules of the entry type, then written
// as one run that replaces the period's earlier automatic lines. db/instalar --demo posts the
// demonstration's past periods with it.
//   zentavo-contabilizar <database> <entry type> <user> <period>...
// Connection: ZENTAVO_DB_HOST, ZENTAVO_DB_PORT, ZENTAVO_DB_USER, ZENTAVO_DB_PASSWORD (the
// password is never taken from the command line). A refusal or failure is written to stderr and
// ends the run with status 1; the periods posted before it stay posted.
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <memory>

#include "accounting/contabilizacion.h"
#include "accounting/escritura_asientos.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace {

// Every box to stderr; a question is answered No, so nothing is done on a guess.
class MensajesConsola : public zv::ServicioMensajes {
public:
    zv::Respuesta mostrar(const QString& texto, const QString&, zv::Botones botones, zv::Icono) override {
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        return botones == zv::Botones::Ok ? zv::Respuesta::Ok : zv::Respuesta::No;
    }
};

QString variable(const char* nombre, const char* omision = "") {
    const QString v = qEnvironmentVariable(nombre);
    return v.isEmpty() ? QString::fromLatin1(omision) : v;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "uso: zentavo-contabilizar <base de datos> <tipo de asiento> <usuario> <periodo>...\n");
        return 2;
    }
    auto contexto = std::make_shared<zv::Contexto>();
    contexto->mensajes = std::make_shared<MensajesConsola>();
    zv::instalar_contexto(contexto);
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("CONTABILIZAR"), variable("ZENTAVO_DB_DRIVER", "MariaDB Unicode"), variable("ZENTAVO_DB_HOST", "127.0.0.1"),
        args.at(1), variable("ZENTAVO_DB_USER"), variable("ZENTAVO_DB_PASSWORD"),
        QStringLiteral("Port=") + variable("ZENTAVO_DB_PORT", "3306"));
    if (!zv::ctx().oconexion) return 1;
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();

    const QString tipo = args.at(2), usuario = args.at(3);
    const zv::Decimal tasa = accounting::tasa_igv();
    for (int i = 4; i < args.size(); ++i) {
        const QString periodo = args.at(i);
        const QDate inicio = accounting::inicio_periodo(periodo);
        if (!inicio.isValid()) {
            std::fprintf(stderr, "Periodo no válido: %s\n", periodo.toLocal8Bit().constData());
            return 2;
        }
        const auto calculo = accounting::calcular_periodo(periodo, tipo, QStringLiteral("R"), tasa);
        if (!calculo) return 1;
        accounting::CorridaAsientos corrida;
        corrida.id_periodo = periodo;
        corrida.tipo_documento = tipo;
        corrida.reemplazo = accounting::CorridaAsientos::Reemplazo::Automaticas;
        corrida.numeracion = accounting::CorridaAsientos::Numeracion::Contador;
        // Posted on the first day after the period, as the month's closing is.
        corrida.fec_registro = inicio.addMonths(1);
        corrida.user_registra = usuario;
        if (!accounting::escribir_asientos(corrida, calculo->lineas).ok()) {
            std::fprintf(stderr, "No se pudieron registrar los asientos del periodo %s\n", periodo.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
