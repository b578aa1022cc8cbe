/*
 * Turns each method call into one stored procedure call, named by a string and given its values by
 * position. Row writes go through ejecutar_registro and return its int; reads go through consultar
 * and return a Consulta that may hold no cursor, so a caller tests it before touching rows. A few
 * methods carry on past the call: they pull one value out of the first row, pack a list into JSON
 * or work out the current period. The methods keep no state between calls; what they share is two
 * fixed column lists, the period helper and escalar.
 */
#include "members/generales.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

// One line per method: the procedure and its values in the procedure's order.

namespace datos {

using Consulta = Generales::Consulta;

// Builds the period key as year then two-digit month: 5 March 2024 gives 2024 * 100 + 3 = 202403.
// An invalid QDate has year and month 0, so it comes out as "000000" rather than as an error.
QString Generales::periodo_de(const QDate& fecha) {
    // Multiplying by 100 leaves two digits for the month, so December 2024 (202412) sorts before
    // January 2025 (202501) as a number and as text. The zero padding keeps six characters for
    // years below 1000 as well, such as 098703 for March 987.
    return QString::number(fecha.year() * 100 + fecha.month()).rightJustified(6, u'0');
}

// Holds the columns that puesto_insertar and puesto_modificar hand to ejecutar_registro. The
// sequence matters as much as the names, and columnas_puesto_dato cuts its own list out of this
// one by position, so an edit here can change the values of four write methods.
const QStringList& Generales::columnas_puesto() {
    // Built once, on the first call, and kept until the program ends, which is why a reference can
    // be returned and held by callers.
    static const QStringList c{"id_puesto",   "codinterno",  "id_categoria",  "nummet2",    "cnxelect", "medluz",
                               "mlfunciona",  "cnxagua",     "medagua",       "mafunciona", "descripcion",
                               "tipo_puerta", "id_estparedes", "id_estpiso",  "cnxcable",   "alqmesa",  "numpuesto",
                               "tgrasa",      "estado",      "codmedluz",     "codmedagua"};
    return c;
}

// Gives the 19 columns for the two puesto_dato methods: the first 18 of columnas_puesto followed
// by numambientes. The last three of that list, estado, codmedluz and codmedagua, are left out.
const QStringList& Generales::columnas_puesto_dato() {
    // The lambda runs once, when the static is first needed. It calls columnas_puesto() itself, so
    // the base list is ready whichever of the two functions is used first.
    static const QStringList c = [] {
        // The cut counts positions, not names: indexes 0 to 17, where tgrasa is index 17. Adding a
        // column ahead of tgrasa without raising 18 would push tgrasa out of this list with no
        // compile error.
        QStringList l = columnas_puesto().mid(0, 18);  // up to tgrasa
        l << QStringLiteral("numambientes");
        return l;
    }();
    return c;
}

// Reads one number from the first row of a procedure that takes a single id. The result separates
// two cases: nullopt means consultar gave no cursor, while a cursor without rows, or with text
// that is no number, gives a default Decimal. Callers should therefore test the optional before
// they use the amount.
std::optional<zv::Decimal> Generales::escalar(const QString& procedimiento, const QString& id) const {
    const Consulta cur = consultar(procedimiento, {id});
    if (!cur) return std::nullopt;
    // This test has to come before the read of row 0, which does not exist in an empty cursor.
    if (cur->vacio()) return zv::Decimal();
    // The column name is fixed, so both procedures used through escalar, the one for aportaciones
    // and the one for puestos asignados, must return their figure as pptoasig.
    const zv::Valor& v = cur->valor(0, QStringLiteral("pptoasig"));
    // A numeric column is returned as it is, which spares it a trip through text.
    if (v.es_numero()) return v.numero();
    // The figure may also arrive as text, perhaps padded: " 12.50 " is trimmed and parsed to
    // 12.50. Text that does not parse falls back to the default Decimal and not to nullopt, so the
    // caller can't tell it from an empty result.
    return zv::Decimal::desde_texto(v.texto().trimmed()).value_or(zv::Decimal());
}

// In this group the insert and the modify of a pair differ just in the procedure named. No column
// list is given, so ejecutar_registro works with its default for that argument, and its int goes
// back to the caller unexamined.
int Generales::persona_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genpersonas_Insertar"), reg); }
int Generales::persona_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genpersonas_Modificar"), reg); }
int Generales::motalbj_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genmotaltasbajas_Insertar"), reg); }
int Generales::motalbj_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genmotaltasbajas_Modificar"), reg); }
// Method and procedure spellings are independent: C++ callers bind to liqidasocio_insertar, while
// the database sees the string. Renaming one does not require renaming the other, and the compiler
// does not check the string.
int Generales::liqidasocio_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genliquidasocio_Insertar"), reg); }
int Generales::liquidasocio_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genliquidasocio_Modificar"), reg); }
// Unlike the plain inserts above, this one names its columns, so the set and order of values come
// from columnas_puesto and not from the default of ejecutar_registro.
int Generales::puesto_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("genpuestos_Insertar"), reg, columnas_puesto());
}
// Uses the same list as the insert, so a column added there reaches both procedures at once, and
// both must be ready to take it.
int Generales::puesto_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("genpuestos_Modificar"), reg, columnas_puesto());
}
// Takes the 19-column list, not the 21-column one. A record written this way does not pass its
// estado or its two codmed columns in the list, but does pass numambientes.
int Generales::puesto_dato_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("gen_puesto_dato_insertar"), reg, columnas_puesto_dato());
}
int Generales::puesto_dato_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("gen_puesto_dato_modificar"), reg, columnas_puesto_dato());
}
int Generales::catpuesto_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gencategoriapuestos_Insertar"), reg); }
int Generales::catpuesto_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gencategoriapuestos_Modificar"), reg); }
int Generales::estpiso_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genestpiso_Insertar"), reg); }
int Generales::estpiso_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genestpiso_Modificar"), reg); }
int Generales::estpared_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genestparedes_Insertar"), reg); }
int Generales::estpared_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genestparedes_Modificar"), reg); }
int Generales::serie_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genseriesrecibos_Insertar"), reg); }
int Generales::serie_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genseriesrecibos_Modificar"), reg); }
int Generales::sociopuesto_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gensociopuesto_Insertar"), reg); }
int Generales::sociopuesto_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gensociopuesto_Modificar"), reg); }
int Generales::asamblea_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genasambleacab_Insertar"), reg); }
int Generales::asamblea_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genasambleacab_Modificar"), reg); }
int Generales::regasist_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genasistenciaasamblea_Insertar"), reg); }
int Generales::regasist_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genasistenciaasamblea_Modificar"), reg); }
int Generales::personal_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genpersonal_Insertar"), reg); }
int Generales::personal_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genpersonal_Modificar"), reg); }
int Generales::regasistencia_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genregasistencia_Insertar"), reg); }
int Generales::regasistencia_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("genregasistencia_Modificar"), reg); }
// From here to docrecep_modidicar the procedures start with mp instead of gen, so the entity can't
// be found in the database by the prefix the neighbouring methods use.
int Generales::tdocrec_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("mptipodocumento_Insertar"), reg); }
int Generales::tdocrec_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("mptipodocumento_Modificar"), reg); }
int Generales::docrecep_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("mpdocumento_Insertar"), reg); }
int Generales::docrecep_modidicar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("mpdocumento_Modificar"), reg); }
int Generales::contratodet_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gencontratosdetalle_Insertar"), reg); }
int Generales::contratodet_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("gencontratosdetalle_Modificar"), reg); }

// The listings send no values and return whatever consultar gives. An absent cursor and a cursor
// with no rows are different answers, and telling them apart is left to the caller.
Consulta Generales::persona_listado() const { return consultar(QStringLiteral("genpersonas_Listado")); }
// Ids travel as QString and are neither trimmed nor checked on the way, so blanks or an empty id
// reach the procedure as the caller wrote them.
Consulta Generales::persona_obtener_x_id(const QString& id_persona) const {
    return consultar(QStringLiteral("genpersonas_ObtenerxId"), {id_persona});
}
Consulta Generales::persona_para_editar(const QString& id_persona) const {
    return consultar(QStringLiteral("gen_persona_editor"), {id_persona});
}
Consulta Generales::persona_obterner_x_dni(const QString& numdni) const {
    return consultar(QStringLiteral("genpersonas_obtener_x_dni"), {numdni});
}
Consulta Generales::personas_obtener_x_ruc(const QString& numruc) const {
    return consultar(QStringLiteral("personas_obtener_x_ruc"), {numruc});
}
Consulta Generales::obtener_dni_comprobante(const QString& numdni) const {
    return consultar(QStringLiteral("gen_obtener_dni_comprobante"), {numdni});
}
Consulta Generales::obtener_ruc_comprobante(const QString& numruc) const {
    return consultar(QStringLiteral("gen_obtener_ruc_comprobante"), {numruc});
}
// Both arguments are QString and are matched by position, so swapping them at a call site still
// compiles and sends the number as the type.
Consulta Generales::buscar_persona_x_tipo_numero(const QString& tipo, const QString& valor) const {
    return consultar(QStringLiteral("gen_buscar_persona_x_tipo_numero"), {tipo, valor});
}
Consulta Generales::listado_personas_para_buscar() const { return consultar(QStringLiteral("gen_lis_pers_x_buscar")); }
Consulta Generales::lista_socios_activos() const { return consultar(QStringLiteral("gen_lista_socios_activos")); }
Consulta Generales::lista_inquilinos_activos() const {
    return consultar(QStringLiteral("gen_lista_inquilinos_activos"));
}
Consulta Generales::motalbj_listado() const { return consultar(QStringLiteral("genmotaltasbajas_Listado")); }
Consulta Generales::motalbj_obtener_x_id(const QString& id_motivo) const {
    return consultar(QStringLiteral("genmotaltasbajas_ObtenerxId"), {id_motivo});
}
Consulta Generales::aportaciones_x_socio(const QString& id_socio) const {
    return consultar(QStringLiteral("gen_aportaciones_x_socio"), {id_socio});
}
Consulta Generales::liqidasocio_obtener_x_id(const QString& id_socio) const {
    return consultar(QStringLiteral("genliquidasocio_ObtenerxId"), {id_socio});
}
Consulta Generales::liqidasocio_listado() const { return consultar(QStringLiteral("genliquidasocio_Listado")); }
Consulta Generales::deudas_socio_liquida(const QString& id_socio) const {
    return consultar(QStringLiteral("gen_deudas_socio_liquida"), {id_socio});
}
Consulta Generales::liquida_montos_devolver(const QString& id_socio) const {
    return consultar(QStringLiteral("gen_liq_devolver_montos"), {id_socio});
}
Consulta Generales::liquidaciones_adeuda() const { return consultar(QStringLiteral("gen_liquidaciones_adeuda")); }
Consulta Generales::puesto_listado() const { return consultar(QStringLiteral("genpuestos_Listado")); }
Consulta Generales::puesto_obtener_x_id(const QString& id_puesto) const {
    return consultar(QStringLiteral("genpuestos_ObtenerxId"), {id_puesto});
}
Consulta Generales::puestos_disponible() const { return consultar(QStringLiteral("gen_puestos_disponible")); }
// Easy to confuse with datos_puesto below: this one runs gen_datos_puestos and the other runs
// gen_puesto_datos. They take the same id but are separate procedures, so one can't stand in for
// the other without comparing the columns they return.
Consulta Generales::datos_todos_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("gen_datos_puestos"), {id_puesto});
}
Consulta Generales::datos_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("gen_puesto_datos"), {id_puesto});
}
Consulta Generales::historial_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("gen_historial_puesto"), {id_puesto});
}
Consulta Generales::padron_puestos() const { return consultar(QStringLiteral("gen_padron_puestos")); }
Consulta Generales::listado_puestos_trampa_agua() const {
    return consultar(QStringLiteral("gen_listado_puestos_trampa_agua"));
}
Consulta Generales::puestos_activos_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("puestos_activos_x_persona"), {id_persona});
}
Consulta Generales::catpuesto_listado() const { return consultar(QStringLiteral("gencategoriapuestos_Listado")); }
Consulta Generales::catpuesto_obtener_x_id(const QString& id_categoria) const {
    return consultar(QStringLiteral("gencategoriapuestos_ObtenerxId"), {id_categoria});
}
Consulta Generales::estpiso_listado() const { return consultar(QStringLiteral("genestpiso_Listado")); }
Consulta Generales::estpiso_obtener_x_id(const QString& id_estado) const {
    return consultar(QStringLiteral("genestpiso_ObtenerxId"), {id_estado});
}
Consulta Generales::estpared_listado() const { return consultar(QStringLiteral("genestparedes_Listado")); }
Consulta Generales::estpared_obtener_x_id(const QString& id_estado) const {
    return consultar(QStringLiteral("genestparedes_ObtenerxId"), {id_estado});
}
Consulta Generales::serie_listado() const { return consultar(QStringLiteral("genseriesrecibos_Listado")); }
Consulta Generales::serie_obtener_x_id(const QString& id_serie) const {
    return consultar(QStringLiteral("genseriesrecibos_ObtenerxId"), {id_serie});
}
Consulta Generales::sociopuesto_listado() const { return consultar(QStringLiteral("gensociopuesto_Listado")); }
Consulta Generales::sociopuesto_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("gensociopuesto_ObtenerxId"), {id_registro});
}
Consulta Generales::lista_puestos_asignados_socios() const {
    return consultar(QStringLiteral("gen_lista_puestos_asignados_socios"));
}
Consulta Generales::hist_asigna_persona_puesto(const QString& id_persona) const {
    return consultar(QStringLiteral("gen_hist_asigna_persona_puesto"), {id_persona});
}
Consulta Generales::socios_puesto_activos() const { return consultar(QStringLiteral("gen_socios_puesto_activos")); }
Consulta Generales::asamblea_listado() const { return consultar(QStringLiteral("genasambleacab_Listado")); }
Consulta Generales::asamblea_obtener_x_id(const QString& id_asamblea) const {
    return consultar(QStringLiteral("genasambleacab_ObtenerxId"), {id_asamblea});
}
// The date goes into the value list as a QDate, with no formatting into text here, so no date
// format has to be agreed on with the caller.
Consulta Generales::lista_socios_asamblea_actual(const QString& idperiodo, const QDate& feclimpago) const {
    return consultar(QStringLiteral("gen_lista_socios_asamblea_actual"), {idperiodo, feclimpago});
}
Consulta Generales::asistencia_asamblea_socio(const QString& id_asamblea) const {
    return consultar(QStringLiteral("gen_asistencia_asamblea_socio"), {id_asamblea});
}
// Goes through consultar although it generates data, so the outcome comes back as a cursor and not
// as the int that ejecutar returns. A caller that ignores the result would miss both an absent
// cursor and whatever the procedure reports in its rows.
Consulta Generales::generar_multas_asamblea(const QString& id_asamblea, const QString& id_serie,
                                            const QDate& fecemision, const QString& id_periodo,
                                            const QString& id_usuario) const {
    return consultar(QStringLiteral("gen_generar_multas_asamblea"),
                     {id_asamblea, id_serie, fecemision, id_periodo, id_usuario});
}
Consulta Generales::regasist_listado() const { return consultar(QStringLiteral("genasistenciaasamblea_Listado")); }
Consulta Generales::regasist_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("genasistenciaasamblea_ObtenerxId"), {id_registro});
}
Consulta Generales::personal_listado() const { return consultar(QStringLiteral("genpersonal_Listado")); }
// The key here is numdni, although the method name ends in x_id like the others; passing a persona
// id would still compile.
Consulta Generales::personal_obtener_x_id(const QString& numdni) const {
    return consultar(QStringLiteral("genpersonal_ObtenerxId"), {numdni});
}
Consulta Generales::reponsables_cochera() const { return consultar(QStringLiteral("gen_reponsables_cochera")); }
Consulta Generales::regasistencia_listado() const { return consultar(QStringLiteral("genregasistencia_Listado")); }
Consulta Generales::regasistencia_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("genregasistencia_ObtenerxId"), {id_registro});
}
// The limits are sent in the order desde, hasta and are not compared here, so a reversed range
// goes to the procedure as given.
Consulta Generales::regasist_consulta_asistencia(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("regasist_consulta_asistencia"), {desde, hasta});
}
Consulta Generales::tdocrec_listado() const { return consultar(QStringLiteral("mptipodocumento_Listado")); }
Consulta Generales::tdocrec_obtener_x_id(const QString& id_tdoc) const {
    return consultar(QStringLiteral("mptipodocumento_ObtenerxId"), {id_tdoc});
}
Consulta Generales::docrecep_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("mpdocumento_ObtenerxId"), {id_registro});
}
Consulta Generales::docrecep_listado() const { return consultar(QStringLiteral("mpdocumento_Listado")); }
Consulta Generales::docrecepcionados_x_fecha(const QDate& fecha) const {
    return consultar(QStringLiteral("mp_recepcionado_x_fecha"), {fecha});
}
Consulta Generales::documentos_recepcionado_x_periodo(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("mp_recepcionado_x_periodo"), {desde, hasta});
}
Consulta Generales::registro_todos_recepcion() const {
    return consultar(QStringLiteral("mp_registro_todos_recepcion"));
}
// The period is passed on untouched, so its form is up to the caller. The text built by
// periodo_de, such as "202403", is the form this class produces itself.
Consulta Generales::plantilla_medida_luz_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("serv_plantilla_medida_luz"), {periodo});
}
Consulta Generales::plantilla_medida_agua_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("serv_plantilla_medida_agua"), {periodo});
}
Consulta Generales::plantilla_registro_alquiler_mesa(const QString& periodo) const {
    return consultar(QStringLiteral("serv_plantilla_alquiler_mesas"), {periodo});
}
Consulta Generales::medidas_luz() const { return consultar(QStringLiteral("gen_medidas_luz")); }
Consulta Generales::medidas_agua() const { return consultar(QStringLiteral("gen_medidas_agua")); }
Consulta Generales::periodos_listado() const { return consultar(QStringLiteral("prg_periodo_lista")); }
Consulta Generales::puestos_puesto_recibo_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("gen_puestos_puesto_recibo_x_periodo"), {periodo});
}
// Four QString values in a row, matched by position alone: puesto, persona, periodo, usuario. The
// single-puesto method generar_ord_cobro_mensual takes no persona, so the argument lists are not
// interchangeable.
Consulta Generales::generar_recibo_mensual(const QString& id_puesto, const QString& id_persona, const QString& periodo, const QString& id_usuario) const {
    return consultar(QStringLiteral("generar_recibo_mensual"), {id_puesto, id_persona, periodo, id_usuario});
}
Consulta Generales::contratodet_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("gencontratosdetalle_ObtenerxId"), {id_registro});
}
Consulta Generales::contratodet_listado() const { return consultar(QStringLiteral("gencontratosdetalle_Listado")); }
Consulta Generales::obtener_datos_contrato(const QString& id_contrato) const {
    return consultar(QStringLiteral("gen_datos_contrato_alq"), {id_contrato});
}
Consulta Generales::contratos_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("gen_contratos_x_persona"), {id_persona});
}
Consulta Generales::detalle_contrato(const QString& id_contrato) const {
    return consultar(QStringLiteral("gen_detalle_contrato"), {id_contrato});
}
Consulta Generales::lista_contratos_actios() const { return consultar(QStringLiteral("gen_lista_contratos_actios")); }

// Handles one puesto and returns the int from ejecutar. The lote version below uses consultar
// instead, because it needs two values back: a count and a message.
int Generales::generar_ord_cobro_mensual(const QString& id_puesto, const QString& periodo, const QString& id_usuario) const {
    return ejecutar(QStringLiteral("gen_generar_recmensual"), {id_puesto, periodo, id_usuario});
}
// Sends the whole list in one procedure call instead of one call per puesto. Returns nullopt when
// there is no cursor or no row to read, otherwise the number in generadas, even if a message came
// with it.
std::optional<int> Generales::generar_ord_cobro_mensual_lote(const QStringList& puestos, const QString& periodo,
                                                             const QString& id_usuario) const {
    QJsonArray bloque;
    // Trims each id, so " P01 " travels as "P01". Order and duplicates are kept, and a blank entry
    // becomes an empty string in the array instead of being dropped.
    for (const QString& p : puestos) bloque.append(p.trimmed());
    // The list travels as a single text value, for example ["P01","P02"]. toJson returns UTF-8
    // bytes, hence fromUtf8, and Compact leaves out line breaks and indentation. An empty list is
    // still sent, as [].
    const auto c = consultar(QStringLiteral("gen_generar_recmensual_lote"),
                             {QString::fromUtf8(QJsonDocument(bloque).toJson(QJsonDocument::Compact)), periodo, id_usuario});
    // nullopt keeps "no answer" apart from a real count of 0, so callers should not replace it
    // with 0 before testing.
    if (!c || c->vacio()) return std::nullopt;
    const QString rechazo = c->valor(0, "mensaje").texto().trimmed();
    // Reporting the message does not end the method. If the row says 3 generated and also carries
    // a message, the user-facing report is made and 3 is still returned.
    if (!rechazo.isEmpty()) gestor_bd::informar_rechazo(rechazo);
    return static_cast<int>(c->valor(0, "generadas").entero());
}
// The order is identified by puesto and periodo together; unlike the generating methods, this call
// passes no user id.
int Generales::eliminar_orden_cobro(const QString& id_puesto, const QString& periodo) const {
    return ejecutar(QStringLiteral("gen_eliminar_orden_cobro"), {id_puesto, periodo});
}

// Asks for the current month only. The period is taken from ahora_estacion at the moment of the
// call, so the same id sends "202403" on 31 March 2024 and "202404" a day later.
Consulta Generales::medida_servicios_x_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("gen_medida_servicios_x_puesto"), {id_puesto, periodo_de(zv::ahora_estacion().date())});
}

// A socio without a row gives the default Decimal through escalar, so nullopt here means that the
// query returned no cursor.
std::optional<zv::Decimal> Generales::obtener_aportaciones_acumuladas(const QString& id_socio) const {
    return escalar(QStringLiteral("gen_obtener_saldo_acumulado_aporta"), id_socio);
}

Consulta Generales::socio_puestos_activos(const QString& id_socio) const {
    return consultar(QStringLiteral("gen_socio_puestos_activos"), {id_socio});
}
// Returns a cursor, so the result of the assignment has to be read from it. Fecha and periodo are
// sent separately and nothing here checks that they belong to the same month; a caller can derive
// one from the other with periodo_de.
Consulta Generales::asignar_puesto_socio(const QString& id_socio, const QString& id_puesto, const QString& tipo,
                                         const QDate& fecha, const QString& periodo, const QString& id_usuario) const {
    return consultar(QStringLiteral("gen_asignar_puesto_socio"),
                     {id_socio, id_puesto, tipo, fecha, periodo, id_usuario});
}
// Stricter than escalar: no cursor, no row and unreadable text all give nullopt, so a missing
// index can't be mistaken for the number 0.
std::optional<qint64> Generales::valor_indice_socio() const {
    const Consulta cur = consultar(QStringLiteral("gen_valor_indice_socio"), {});
    if (!cur || cur->vacio()) return std::nullopt;
    bool ok = false;
    // Reads the value as text and accepts whole numbers only: " 152 " becomes 152, while an empty
    // text or "12.0" leaves ok false.
    const qint64 v = cur->valor(0, QStringLiteral("valor_indice")).texto().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}
Consulta Generales::cambiar_codigo_socio(const QString& id_persona, const QString& letra, const QString& codigo,
                                         bool automatico) const {
    // The flag is sent as the number 1 or 0, wrapped by hand so that the value is a Decimal like
    // other numeric values and not a bool.
    return consultar(QStringLiteral("gen_cambiar_codigo_socio"),
                     {id_persona, letra, codigo, zv::Valor(zv::Decimal(automatico ? 1 : 0))});
}
// Shares escalar with the aportaciones total, so it returns a Decimal and a socio without a row
// gives the default value, not nullopt.
std::optional<zv::Decimal> Generales::obtener_puestos_asignados_x_socio(const QString& id_socio) const {
    return escalar(QStringLiteral("gen_obtener_puestos_asignados_x_socio"), id_socio);
}

}  // namespace datos
