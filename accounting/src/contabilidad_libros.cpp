// The book, register and statement queries of the accounting data service: one procedure per
// method, but for the simplified journal, which is built here.
#include <set>

#include "accounting/contabilidad.h"

namespace datos {

using Consulta = Contabilidad::Consulta;

namespace {

// These lists limit what the matching insert and modify send, so a record may carry further
// fields, such as joined descriptions, without passing them to the procedure. A new table column
// has to be added here before either write can save it.
const QStringList kColumnasBgenDetalle{"id_linea", "descripcion", "tipo", "documento"};
// A row ties an account, id_cuenta, to a statement line through id_linea, the key that
// bgendetalle_obtener_x_id looks up. The row's own key is id_registro.
const QStringList kColumnasBgenConfig{"id_registro", "id_linea", "id_cuenta"};
const QStringList kColumnasRegComVen{"id_registro", "id_documento", "registro",  "id_periodo", "nombre_file",
                                     "version",     "fecgenera",    "horgenera", "id_equipo",  "user_genera"};

}  // namespace

// Text and spreadsheet versions of a book are separate procedures, not two renderings of one
// result. A change in a book's content usually has to be made in both.
Consulta Contabilidad::libro_diario_x_periodo_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_diario_x_periodo_txt"), {periodo}); }
Consulta Contabilidad::libro_diario_x_periodo_xls(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_diario_x_periodo_xls"), {periodo}); }
Consulta Contabilidad::libro_registro_compra_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_compra_txt"), {periodo}); }
Consulta Contabilidad::libro_registro_compra_xls(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_compra_xls"), {periodo}); }
Consulta Contabilidad::libro_registro_venta_periodo_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_venta_periodo_txt"), {periodo}); }
Consulta Contabilidad::libro_registro_venta_periodo_xls(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_venta_periodo_xls"), {periodo}); }
Consulta Contabilidad::libro_cajabancos_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_cajabancos_txt"), {periodo}); }
Consulta Contabilidad::libro_cajabancos_xls(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_cajabancos_xls"), {periodo}); }
// Only the text version of the simplified journal comes from a procedure of its own. Its
// spreadsheet version is computed by libro_diario_simplificado_xls from the rows of
// base_diario_simpliciado.
Consulta Contabilidad::libro_diario_simplificado_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_diario_simplificado_txt"), {periodo}); }
Consulta Contabilidad::base_diario_simpliciado(const QString& periodo) const { return consultar(QStringLiteral("ctb_base_diario_simpliciado"), {periodo}); }
Consulta Contabilidad::libro_mayor_txt(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_mayor_txt"), {periodo}); }
Consulta Contabilidad::libro_mayor_xls(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_mayor_xls"), {periodo}); }

Consulta Contabilidad::obtener_datos_registro_compras(const QString& periodo) const { return consultar(QStringLiteral("ctb_obtener_datos_registro_compras"), {periodo}); }
Consulta Contabilidad::obtener_datos_registro_venta(const QString& periodo) const { return consultar(QStringLiteral("ctb_obtener_datos_registro_ventas"), {periodo}); }
Consulta Contabilidad::libro_registro_venta(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_ventas"), {periodo}); }
Consulta Contabilidad::libro_registro_compra(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_registro_compras"), {periodo}); }
// The key is the name of a generated file, not a period as in the register queries above.
Consulta Contabilidad::obtener_datos_reg_comven(const QString& nombre_file) const { return consultar(QStringLiteral("ctb_genera_reg_comventa"), {nombre_file}); }
Consulta Contabilidad::listado_registro_comven_generados() const { return consultar(QStringLiteral("ctb_listado_regcomven_generados")); }

Consulta Contabilidad::lista_periodos_contabilizados() const { return consultar(QStringLiteral("ctb_periodos_contabilizados")); }
Consulta Contabilidad::datos_libro_diario(const QString& periodo) const { return consultar(QStringLiteral("ctb_datos_libro_diario"), {periodo}); }
Consulta Contabilidad::libro_mayor(const QString& periodo) const { return consultar(QStringLiteral("ctb_libro_mayor_al_periodo"), {periodo}); }
Consulta Contabilidad::genera_txt_libro_mayor(const QString& periodo) const { return consultar(QStringLiteral("ctb_genera_libro_mayor"), {periodo}); }
// Takes a period and also a range, all as text; the period goes first, so a call with only the
// range in mind is easily misordered.
Consulta Contabilidad::ctb_libro_mayor_analisis(const QString& periodo, const QString& desde, const QString& hasta) const {
    return consultar(QStringLiteral("ctb_libro_mayor_analisis"), {periodo, desde, hasta});
}
Consulta Contabilidad::cajabancos_cuentas() const { return consultar(QStringLiteral("ctb_obtener_cuentas_cjabcos")); }
// The account comes before the period, here and in the next query. Both are strings, so the
// compiler does not notice a swap.
Consulta Contabilidad::saldo_inicial_cuenta(const QString& id_cuenta, const QString& periodo) const {
    return consultar(QStringLiteral("ctb_saldo_inicial_cuenta"), {id_cuenta, periodo});
}
Consulta Contabilidad::informacion_asientos_x_cuenta_periodo(const QString& id_cuenta, const QString& periodo) const {
    return consultar(QStringLiteral("ctb_informacion_asientos_x_cuenta_periodo"), {id_cuenta, periodo});
}
Consulta Contabilidad::genera_libro_cjabco(const QString& periodo) const { return consultar(QStringLiteral("ctb_genera_libro_cjabco"), {periodo}); }
// Selects by account and fund; there is no period argument, unlike the other cash and bank book
// queries.
Consulta Contabilidad::libro_caja_bancos(const QString& id_cuenta, const QString& id_fondo) const {
    return consultar(QStringLiteral("ctb_rpt_libro_cajas_bancos"), {id_cuenta, id_fondo});
}

// This statement and the cash flow cover a year, so they expect the year alone and not a period.
Consulta Contabilidad::generar_estado_cambio_patrimonio(const QString& anio) const { return consultar(QStringLiteral("ctb_generar_estado_cambio_patrimonio"), {anio}); }
Consulta Contabilidad::flujo_efectivo_anio(const QString& anio) const { return consultar(QStringLiteral("ctb_flujo_efectivo"), {anio}); }
Consulta Contabilidad::resumen_asientos_rango_periodo(const QString& desde, const QString& hasta) const {
    return consultar(QStringLiteral("ctb_resumen_asientos_rango_periodo"), {desde, hasta});
}

int Contabilidad::bgendetalle_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbbgendetalle_Insertar"), reg, kColumnasBgenDetalle); }
int Contabilidad::bgendetalle_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbbgendetalle_Modificar"), reg, kColumnasBgenDetalle); }
Consulta Contabilidad::bgendetalle_listado() const { return consultar(QStringLiteral("ctbbgendetalle_Listado")); }
Consulta Contabilidad::bgendetalle_obtener_x_id(const QString& id_linea) const { return consultar(QStringLiteral("ctbbgendetalle_ObtenerxId"), {id_linea}); }
int Contabilidad::bgenconfig_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbbgenconfig_Insertar"), reg, kColumnasBgenConfig); }
int Contabilidad::bgenconfig_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbbgenconfig_Modificar"), reg, kColumnasBgenConfig); }
Consulta Contabilidad::bgenconfig_listado() const { return consultar(QStringLiteral("ctbbgenconfig_Listado")); }
Consulta Contabilidad::bgenconfig_obtener_x_id(const QString& id_registro) const { return consultar(QStringLiteral("ctbbgenconfig_ObtenerxId"), {id_registro}); }
int Contabilidad::regcv_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbregcomven_Insertar"), reg, kColumnasRegComVen); }
int Contabilidad::regcv_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbregcomven_Modificar"), reg, kColumnasRegComVen); }
Consulta Contabilidad::regcv_listado() const { return consultar(QStringLiteral("ctbregcomven_Listado")); }
Consulta Contabilidad::regcv_obtener_x_id(const QString& id_registro) const { return consultar(QStringLiteral("ctbregcomven_ObtenerxId"), {id_registro}); }

// Pivots the base rows into a sheet with two columns per account, D for debe and H for haber. The
// columns depend on the accounts found, so the rows are read twice: once to collect the accounts
// and once to fill. With no base rows the result is a cursor with the four fixed columns and no
// rows, which differs from the missing value returned after a failed query.
Consulta Contabilidad::libro_diario_simplificado_xls(const QString& periodo) const {
    const Consulta base = base_diario_simpliciado(periodo);
    if (!base) return std::nullopt;
    // The set removes repeats and sorts as text. Rows with accounts 40, 10 and 40 give the columns
    // D10, H10, D40, H40, whatever the row order.
    std::set<QString> cuentas;
    for (int i = 0; i < base->num_filas(); ++i) cuentas.insert(base->valor(i, QStringLiteral("ctaagrupa")).texto().trimmed());

    // The fill loop below writes these four by index, 0 to 3, so their order and number must match
    // it. The account columns follow and are reached by name.
    std::vector<zv::Columna> columnas{{QStringLiteral("Correlativo"), zv::TipoColumna::Texto, 10},
                                      {QStringLiteral("Documento"), zv::TipoColumna::Texto, 10},
                                      {QStringLiteral("Fecha"), zv::TipoColumna::Fecha},
                                      {QStringLiteral("Glosa"), zv::TipoColumna::Texto, 100}};
    for (const QString& c : cuentas) {
        columnas.push_back({QStringLiteral("D") + c, zv::TipoColumna::Numero, 9, 2});
        columnas.push_back({QStringLiteral("H") + c, zv::TipoColumna::Numero, 9, 2});
    }
    zv::Cursor r(zv::generar_nombre_cursor(), columnas);
    // Template row with zero in each cell, so accounts a row does not touch show zero and not
    // null. Two accounts make 4 + 2 × 2 = 8 cells; the first four are overwritten below.
    const zv::Fila ceros(columnas.size(), zv::Valor(zv::Decimal()));
    for (int i = 0; i < base->num_filas(); ++i) {
        zv::Fila f = ceros;
        const QString correlativo = base->valor(i, QStringLiteral("id_registro")).texto().trimmed();
        f[0] = correlativo.left(10);
        f[1] = base->valor(i, QStringLiteral("id_regasiento")).texto().trimmed().left(10);
        f[2] = base->valor(i, QStringLiteral("fec_asiento"));
        // The cut matches the column's width of 100. The second trim removes a blank left at the
        // end when the cut falls just after a word.
        f[3] = base->valor(i, QStringLiteral("glosa")).texto().trimmed().left(100).trimmed();
        // The row is moved into the cursor, so f must not be used afterwards; the amounts are set
        // through the returned index.
        const int fila = r.agregar_fila(std::move(f));
        // Trimmed exactly as when the accounts were collected; otherwise the name built below
        // would not match a column.
        const QString cuenta = base->valor(i, QStringLiteral("ctaagrupa")).texto().trimmed();
        // Base rows are not merged: an entry with two lines gives two rows. A line on account 10
        // with debe 50 and haber 0 sets D10 to 50 and H10 to 0, and D40 and H40 keep their zeros.
        r.set_valor(fila, QStringLiteral("D") + cuenta, zv::Valor(base->valor(i, QStringLiteral("debe")).numero()));
        r.set_valor(fila, QStringLiteral("H") + cuenta, zv::Valor(base->valor(i, QStringLiteral("haber")).numero()));
    }
    return r;
}

}  // namespace datos
