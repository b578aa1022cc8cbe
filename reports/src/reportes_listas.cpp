// Debts and member accounts, registers and lists: each fetches its rows, shapes them on the
// workstation and prints one layout (the stall register fills a spreadsheet instead).
#include <QHash>

#include "accounting/contabilidad.h"
#include "members/generales.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

QString texto(const zv::Cursor& c, int fila, const QString& columna) {
    return c.valor(fila, columna).texto().trimmed();  // a null reads as ""
}

// Minutes after midnight of an "hh:mm" time; nullopt when none was recorded.
std::optional<int> minutos(const QString& hora) {
    const QStringList partes = hora.trimmed().split(u':');
    // Exactly two parts are needed: "08:15" gives 8 * 60 + 15 = 495, while "08:15:30" or an empty
    // text counts as not recorded.
    if (partes.size() != 2) return std::nullopt;
    bool h_ok = false, m_ok = false;
    const int h = partes[0].toInt(&h_ok), m = partes[1].toInt(&m_ok);
    if (!h_ok || !m_ok) return std::nullopt;
    return h * 60 + m;
}

zv::Valor entero(long long n) { return zv::Valor(zv::Decimal(n)); }

}  // namespace

// ---------------------------------------------------------------- debts and member accounts

zv::Cursor Reportes::filas_cuentas_x_persona(const zv::Cursor& ordenes) {
    zv::Cursor c = ordenes;
    c.set_nombre(QStringLiteral("qRptCuentas"));
    // The person comes first, so one person's orders stand together and run by period within that
    // block.
    c.ordenar({{QStringLiteral("id_persona")}, {QStringLiteral("id_periodo")}});
    return c;
}

bool Reportes::cuentas_x_persona(const QDate& desde, const QDate& hasta) const {
    const auto c = consultar(QStringLiteral("rpt_cuentas_x_persona"), {desde, hasta});
    if (!c) return false;
    imprimir(QStringLiteral("rptcuentaspersona"), QStringLiteral("C"), filas_cuentas_x_persona(*c));
    return true;
}

// Shares its layout and cursor name with cuentas_x_persona, so a change to either must suit both.
// The rows are not sorted here; they print in the order the query gives.
bool Reportes::deuda_x_persona(const QString& id_persona) const {
    auto c = consultar(QStringLiteral("rpt_deuda_x_persona"), {id_persona});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptCuentas"));
    imprimir(QStringLiteral("rptcuentaspersona"), QStringLiteral("C"), *c);
    return true;
}

// Gathers the lines into one row per person and kind. As the id is among the keys, two persons
// with the same name stay apart.
zv::Cursor Reportes::filas_deudas_acumuladas(const zv::Cursor& lineas) {
    // desc_tipo, the kind's heading, follows the kind and splits nothing.
    zv::Cursor c = lineas.agrupar({QStringLiteral("id_persona"), QStringLiteral("persona"), QStringLiteral("tipo"),
                                   QStringLiteral("desc_tipo")},
                                  {QStringLiteral("monto")});
    c.set_nombre(QStringLiteral("qRptDeudas"));
    // The kind is the main key and the name the second, so the rows of one kind stand together
    // under their heading.
    c.ordenar({{QStringLiteral("tipo"), true}, {QStringLiteral("persona")}});
    return c;
}

bool Reportes::deudas_acumuladas() const {
    const auto c = consultar(QStringLiteral("cja_deudas_acumuladas"));
    if (!c) return false;
    imprimir(QStringLiteral("rptdeudaacum"), QStringLiteral("C"), filas_deudas_acumuladas(*c));
    return true;
}

zv::Cursor Reportes::filas_deudas_x_concepto(const zv::Cursor& lineas) {
    // The key holds the person's id, so two persons of one name never merge.
    zv::Cursor conclave = lineas;
    // Works on a copy, because lineas is const and the key needs a column of its own.
    const int col = conclave.agregar_columna({QStringLiteral("agrupador"), zv::TipoColumna::Texto, 12});
    // Reading from lineas while writing to conclave works because both still have the same row
    // order; a sort in between would mix up the keys. Person "00012" with concept "003" gives
    // "00012003".
    for (int i = 0; i < conclave.num_filas(); ++i)
        conclave.set_valor(i, col, zv::Valor(texto(lineas, i, QStringLiteral("id_persona")) +
                                             texto(lineas, i, QStringLiteral("id_concepto"))));
    zv::Cursor c = conclave.agrupar({QStringLiteral("agrupador"), QStringLiteral("id_persona"), QStringLiteral("persona"),
                                     QStringLiteral("id_concepto"), QStringLiteral("desc_concepto")},
                                    {QStringLiteral("monto")});
    c.set_nombre(QStringLiteral("qRptDeudaConcep"));
    // The sort comes after the grouping and uses the name alone, so the id has no part in the
    // printed order.
    c.ordenar({{QStringLiteral("persona")}});
    return c;
}

bool Reportes::deudas_acumuladas_x_concepto() const {
    const auto c = consultar(QStringLiteral("cja_deudas_acumuladas_x_concepto"));
    if (!c) return false;
    imprimir(QStringLiteral("RptDeudaxConcepto"), QStringLiteral("C"), filas_deudas_x_concepto(*c));
    return true;
}

// The rows print as the service returns them; only the cursor's name is set here.
bool Reportes::lista_deudas_liquida() const {
    auto c = Generales().liquidaciones_adeuda();
    if (!c) return false;
    c->set_nombre(QStringLiteral("RptLista"));
    imprimir(QStringLiteral("Rpt_DeudasLiquida"), QStringLiteral("C"), *c);
    return true;
}

// Same pattern as lista_deudas_liquida, with the balances taken from the accounting service.
bool Reportes::imprimir_listado_x_devolver() const {
    auto c = Contabilidad().saldo_ctacte_socio();
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptListado"));
    imprimir(QStringLiteral("rptListaDev"), QStringLiteral("C"), *c);
    return true;
}

// Adds the movements of type A and subtracts those of type R; other types leave the balance as it
// is. With A 100.00, R 30.00 and A 5.50 the result is 75.50. The rounding is done once at the end,
// and no movements give 0.00.
zv::Decimal Reportes::saldo_ctacte(const zv::Cursor& movimientos) {
    zv::Decimal saldo(0);
    for (int i = 0; i < movimientos.num_filas(); ++i) {
        const QString tipo = texto(movimientos, i, QStringLiteral("tipo"));
        const zv::Decimal monto = movimientos.valor(i, QStringLiteral("monto")).numero();
        if (tipo == QLatin1String("A")) saldo = saldo + monto;
        else if (tipo == QLatin1String("R")) saldo = saldo - monto;
    }
    return saldo.redondear(2);
}

bool Reportes::imprimir_historial_aporta(const QString& id_socio) const {
    auto c = Contabilidad().ctacte_socio(id_socio);
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptHist"));
    reportes::Globales g;
    // The balance is computed from the very rows that are printed, so the figure and the list
    // under it cannot differ. The layout receives it as the global psaldo, apart from the cursor.
    g.set(QStringLiteral("psaldo"), zv::Valor(saldo_ctacte(*c)));
    imprimir(QStringLiteral("rpthistaprota"), QStringLiteral("C"), *c, g);
    return true;
}

// ---------------------------------------------------------------- registers and lists

bool Reportes::reporte_puestos_x_socio() const {
    // The rows come from the members' service and not from a query named here, so their columns
    // are decided there.
    auto c = Generales().socios_puesto_activos();
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptPtoSoc"));
    imprimir(QStringLiteral("rptsociopuesto"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::lista_contratos_activos() const {
    auto c = consultar(QStringLiteral("cont_lista_contratos_activos"));
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptContratos"));
    // True is returned for an empty list too; callers cannot tell from the result whether there
    // were contracts.
    imprimir(QStringLiteral("RptListaContratos"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::lista_contratos_x_personas() const {
    auto c = consultar(QStringLiteral("cont_lista_contratos_x_personas"));
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptContPersona"));
    imprimir(QStringLiteral("RptHistContratos"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::escribir_padron_puestos(excel::Libro& libro, const zv::Cursor& puestos) {
    // The position in this list is the sheet's column: id_puesto goes to column 1,
    // persona_asiganda to column 16. The names are looked up in the cursor as they are spelled.
    // The count is repeated in the loop below, so a new field has to change both.
    static const char* const columnas[] = {"id_puesto",  "codinterno",     "descripcion",  "numpuesto",
                                           "conex_luz",  "origen_medluz",  "ml_funciona",  "conex_agua",
                                           "origen_medagua", "ma_funciona", "cnxcable",    "afec_tgrasa",
                                           "tarif_tgrasa", "forma_asignacion", "desde",    "persona_asiganda"};
    for (int r = 0; r < puestos.num_filas(); ++r) {
        for (int c = 0; c < 16; ++c) {
            const zv::Valor v = puestos.valor(r, QString::fromLatin1(columnas[c]));
            // Texts are trimmed, and other values are passed on with their own type. The first
            // data row is 6. The first failed cell ends the whole sheet, which padron_puestos then
            // does not save.
            if (!libro.escribir(6 + r, 1 + c, v.es_texto() ? zv::Valor(v.texto().trimmed()) : v)) return false;
        }
    }
    return true;
}

// True means that the workbook was written and saved. A workbook failure shows a message, while a
// failed query or template copy returns false without one from here.
bool Reportes::padron_puestos() const {
    auto filas = Generales().padron_puestos();
    if (!filas) return false;
    zv::Cursor q = *filas;
    q.set_nombre(QStringLiteral("qRptPadron"));
    // escribir_padron_puestos keeps the order it receives, so the register has to be sorted before
    // that call.
    q.ordenar({{QStringLiteral("codinterno")}});
    const auto ruta = plantillas::copiar(QStringLiteral("PlPuestos.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return false;
    excel::Libro libro;
    if (!libro.abrir(*ruta) || !escribir_padron_puestos(libro, q) || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return false;
    }
    // The spreadsheet first, then the message.
    shell::abrir_archivo(*ruta);
    zv::mensajes().aviso(QStringLiteral("Reporte en Excel Generado"));
    return true;
}

// Works on a copy and adds seven columns: the weekday's name and six figures in minutes. Two of
// the six, tarda_reg and extras_reg, are set only when the time was recorded.
zv::Cursor Reportes::filas_registro_asistencia(const zv::Cursor& asistencia) {
    zv::Cursor q = asistencia;
    q.set_nombre(QStringLiteral("qRptAsist"));
    // Sorted by day and then by name before the loop fills in the new columns.
    q.ordenar({{QStringLiteral("fecha")}, {QStringLiteral("apenom")}});
    const int dia = q.agregar_columna({QStringLiteral("nomdia"), zv::TipoColumna::Texto, 20});
    // Adds a numeric column and returns its index, which the loop uses to write without looking up
    // the name again.
    const auto numero = [&](const char* nombre) {
        return q.agregar_columna({QString::fromLatin1(nombre), zv::TipoColumna::Numero, 6});
    };
    const int ent = numero("minent"), sal = numero("minsal"), tarda = numero("mintarda"), extras = numero("minextras");
    const int tarda_reg = numero("tarda_reg"), extras_reg = numero("extras_reg");
    for (int i = 0; i < q.num_filas(); ++i) {
        const QDate fecha = q.valor(i, QStringLiteral("fecha")).fecha();
        // If the weekday cannot be obtained, the name is left blank and the row is still printed.
        q.set_valor(i, dia, zv::Valor(procedimientos::sistema().obtener_dia_semana(fecha).value_or(QString()).trimmed()));
        const auto entrada = minutos(texto(q, i, QStringLiteral("horingreso")));
        const auto salida = minutos(texto(q, i, QStringLiteral("horsalida")));
        // A missing time counts as 0 here, so a row without an entry gets mintarda = -480. The
        // optionals are kept because they are what tells this from a real time.
        const int minent = entrada.value_or(0), minsal = salida.value_or(0);
        // Saturday's shift ends at 13:00, every other day's (Sunday too) at 17:00.
        const int fin = fecha.isValid() && fecha.dayOfWeek() == 6 ? 780 : 1020;
        q.set_valor(i, ent, entero(minent));
        q.set_valor(i, sal, entero(minsal));
        // The day starts at 480, that is 08:00. An entry at 08:15 gives 495 - 480 = 15 minutes
        // late, and one at 07:50 gives -10; negative values are kept.
        q.set_valor(i, tarda, entero(minent - 480));
        // Leaving at 18:30 is minute 1110: 90 minutes extra on a weekday and 330 on a Saturday.
        // Leaving early gives a negative figure.
        q.set_valor(i, extras, entero(minsal - fin));
        // Unlike mintarda, this column stays unset without an entry, so a missing entry does not
        // look like an arrival eight hours early.
        if (entrada) q.set_valor(i, tarda_reg, entero(minent - 480));
        if (salida) q.set_valor(i, extras_reg, entero(minsal - fin));
    }
    return q;
}

bool Reportes::generar_registro_asistencia(const QDate& desde, const QDate& hasta) const {
    // The server lists the days from the earlier date to the later one.
    const auto c = Generales().regasist_consulta_asistencia(std::min(desde, hasta), std::max(desde, hasta));
    if (!c) return false;
    // The same filled cursor serves the whole print; nothing is computed after
    // filas_registro_asistencia.
    imprimir(QStringLiteral("rptasistencia"), QStringLiteral("C"), filas_registro_asistencia(*c));
    return true;
}

}  // namespace datos
