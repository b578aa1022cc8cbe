// A fund's movement spreadsheets, line by line and document by document, with the balance run
// again from 0.00 over the rows in their order (the server's per-row figure is not a balance).
#include "accounting/contabilidad.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace datos {

namespace {

// Without a notice service the text is dropped silently, so the exports also run where none is
// set.
void aviso(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// The order here is the order of the sheet's columns: fecha goes to column 1, saldo to column 9.
// The spellings are the query's column names, odd ones included, and must change only together
// with it.
const QStringList kColumnasDetalle = {
    QStringLiteral("fecha"),          QStringLiteral("descripcion"),     QStringLiteral("id_persona"),   QStringLiteral("numdni"),
    QStringLiteral("numruc"),         QStringLiteral("razonsocial"),     QStringLiteral("ingreso"),      QStringLiteral("egreso"),
    QStringLiteral("saldo"),          QStringLiteral("desc_documento"),  QStringLiteral("serie"),        QStringLiteral("correlativo"),
    QStringLiteral("desc_docsutento"), QStringLiteral("serdocsustento"), QStringLiteral("numdocsustento"), QStringLiteral("id_periodo")};
// Same rule as kColumnasDetalle, for the fourteen columns of the sheet by document; here saldo
// stands in column 8.
const QStringList kColumnasCabecera = {
    QStringLiteral("fec_emision"),    QStringLiteral("id_persona"),      QStringLiteral("numdni"),       QStringLiteral("numruc"),
    QStringLiteral("razsocial"),      QStringLiteral("ingreso"),         QStringLiteral("egreso"),       QStringLiteral("saldo"),
    QStringLiteral("desc_documento"), QStringLiteral("serie"),           QStringLiteral("correlativo"),  QStringLiteral("desc_docsutento"),
    QStringLiteral("serdocsustento"), QStringLiteral("numdocsustento")};

// The shared path of both spreadsheets. It returns without a message of its own when the query or
// the template copy gave nothing; from the opening of the workbook on, a failure shows the
// workbook's error.
void generar(const std::optional<zv::Cursor>& movimientos, const QStringList& columnas, const QString& orden, const QString& plantilla,
             const QString& descripcion) {
    if (!movimientos) return;
    const zv::Cursor filas = Reportes::filas_movim_caja(*movimientos, columnas, orden);
    const auto ruta = plantillas::copiar(plantilla, QStringLiteral("Pdr"));
    if (!ruta) return;
    aviso(QStringLiteral("Procesando Datos Espere por favor"));
    excel::Libro libro;
    // The chain stops at the first failure, so a half-filled workbook is never saved.
    if (!libro.abrir(*ruta) || !Reportes::escribir_movim_caja(libro, descripcion, filas) || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    aviso(QString(), 1);
    zv::mensajes().aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace

// Builds the rows in the order of columnas, plus one last column that holds the ordering key.
// escribir_movim_caja relies on that extra column being last and leaves it out.
zv::Cursor Reportes::filas_movim_caja(const zv::Cursor& m, const QStringList& columnas, const QString& orden) {
    std::vector<zv::Columna> cols;
    for (const QString& c : columnas) {
        const int i = m.indice_columna(c);
        const bool importe = c == QLatin1String("ingreso") || c == QLatin1String("egreso") || c == QLatin1String("saldo");
        // The three amounts get a fixed numeric type whatever the query declares, since their
        // values are computed below; saldo need not even exist in m. Other columns keep the
        // query's definition, or get a bare one by name if the query lacks them.
        if (importe) cols.push_back({c, zv::TipoColumna::Numero, 14, 2});
        else cols.push_back(i >= 0 ? m.columna(i) : zv::Columna{c});
    }
    cols.push_back(m.indice_columna(orden) >= 0 ? m.columna(m.indice_columna(orden)) : zv::Columna{orden});
    zv::Cursor base = m;
    // The sort must come before the loop, because each balance depends on the rows above it. It
    // works on a copy, so the caller's cursor keeps its order.
    base.ordenar({{orden}});
    zv::Cursor r(QStringLiteral("qMovCaja"), cols);
    const int n = static_cast<int>(columnas.size());
    zv::Decimal saldo(0);
    for (int f = 0; f < base.num_filas(); ++f) {
        zv::Fila fila;
        const zv::Decimal ingreso = base.valor(f, QStringLiteral("ingreso")).numero().redondear(2);
        const zv::Decimal egreso = base.valor(f, QStringLiteral("egreso")).numero().redondear(2);
        // Rounded at each step, so a printed balance equals the one above it plus and minus the
        // printed amounts. With 100.00 in and then 30.50 out, the rows show 100.00 and 69.50.
        saldo = (saldo + ingreso - egreso).redondear(2);
        for (int k = 0; k < n; ++k) {
            const QString& c = columnas[k];
            if (c == QLatin1String("ingreso")) fila.push_back(zv::Valor(ingreso));
            else if (c == QLatin1String("egreso")) fila.push_back(zv::Valor(egreso));
            else if (c == QLatin1String("saldo")) fila.push_back(zv::Valor(saldo));
            else fila.push_back(base.valor(f, c));
        }
        // Fills the extra column added after the loop over columnas, so that each row has as many
        // values as cols.
        fila.push_back(base.valor(f, orden));
        r.agregar_fila(std::move(fila));
    }
    return r;
}

bool Reportes::escribir_movim_caja(excel::Libro& libro, const QString& descripcion, const zv::Cursor& filas) {
    bool ok = libro.escribir_texto(2, 2, descripcion.trimmed());
    const int n = filas.num_columnas() - 1;  // the ordering column is not written
    // Rows start at sheet row 6, and the zero-based field k goes to column k + 1. The first cell
    // that fails ends both loops through ok.
    for (int i = 0; ok && i < filas.num_filas(); ++i)
        for (int k = 0; ok && k < n; ++k) ok = libro.escribir(6 + i, k + 1, filas.valor(i, k));
    return ok;
}

void Reportes::movim_caja_detalle(const QString& id_fondo, const QString& descripcion) const {
    // Lines are put in id_registro order, which is the order the balance runs in.
    generar(Contabilidad().movim_caja_detalle(id_fondo.trimmed()), kColumnasDetalle, QStringLiteral("id_registro"),
            QStringLiteral("plcjadetalle.xlsx"), descripcion);
}

void Reportes::movim_caja_cabecera(const QString& id_fondo, const QString& descripcion) const {
    // One row per document here, so the balance runs in id_documento order and the other template
    // is used.
    generar(Contabilidad().movim_caja_cabecera(id_fondo.trimmed()), kColumnasCabecera, QStringLiteral("id_documento"),
            QStringLiteral("plcjacabecera.xlsx"), descripcion);
}

}  // namespace datos
