/*
 * Shows one accounting book for a chosen period and exports it as a text file or a filled
 * workbook. A single form serves five books: a MiembroLibro description holds what differs, and
 * the short constructors at the end bind each one to its form. actualizar_grilla must run first,
 * since it fills periodo_, txt_ and xls_, from which generar_txt and generar_excel take their rows
 * without querying them again. texto_libro_periodo gives the text file's bytes for a set without
 * needing a form.
 */
#include "books/frm_libro_periodo.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/escritura.h"
#include "members/frm_puestos.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "zentavo/codigo_pagina.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace books {

using members::con_nombre;
using Consulta = datos::Contabilidad::Consulta;
using Metodo = Consulta (datos::Contabilidad::*)(const QString&) const;

// One spreadsheet column: the set's column and whether it goes in as text (leading zeros kept).
struct CeldaLibro {
    const char* columna;
    bool como_texto;
};

// What sets one book apart. The constants below fill it by position, so a field added in the
// middle shifts the values after it in all five; one added at the end with a default leaves them
// valid.
struct MiembroLibro {
    const char* titulo;
    // Queries called through a pointer to member, both by period id: texto feeds the text page and
    // file, hoja the sheet page and the workbook.
    Metodo texto;
    Metodo hoja;
    // The journal's named fields; empty: Col01 .. Col<campos>.
    std::vector<std::pair<const char*, const char*>> nombrados;  // column, text-page header
    // Read only while nombrados is empty: 9 means Col01 to Col09.
    int campos;
    bool con_id;  // the text set begins with an identifier column, shown and never written
    const char* prefijo;
    const char* plantilla;  // nullptr: no spreadsheet export
    const char* vacio;
    // Position decides the workbook column: the first entry goes to column 1. Each name is looked
    // up in the sheet set, so the export does not depend on the set's own column order.
    std::vector<CeldaLibro> celdas;
    // Headings of the sheet page, in the set's column order. Purchases and sales begin with an
    // identifier that has no entry in celdas, since it is shown but not exported.
    QStringList encabezados_hoja;
    // True adds headings at load time for the account columns, whose number depends on the set
    // received.
    bool simplificado = false;
};

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void nota(const QString& t) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
}

// Row 1 of 3 gives 100 / 3, rounded to 33.33. total must not be 0; the callers sit inside row
// loops, where it is at least 1.
QString porcentaje(int hecho, int total) { return (zv::Decimal(hecho * 100) / zv::Decimal(total)).redondear(2).texto(2); }

const char* const kSinMovimientos = "El Periodo Seleccionado no se ha contabilizado o no existen movimientos para este libro";

// The one book that names its text fields instead of taking numbered ones. Its id_registro is both
// shown and exported, so the ten headings match the ten cells one to one.
const MiembroLibro kDiario{
    "Generación de Libro Diario",
    &datos::Contabilidad::libro_diario_x_periodo_txt,
    &datos::Contabilidad::libro_diario_x_periodo_xls,
    {{"id_periodo", "Periodo"}, {"llave", "LLave"}, {"correlativo", "Correlativo"}, {"id_cuenta", "Id. Cuenta"},
     {"codlocal", "Local"}, {"ccosto", "C. Costo"}, {"tmoneda", "Cod. Mon."}, {"tdoc_emisor", "Doc Emisor"},
     {"numdocemisor", "Num. Doc Emisor"}, {"tipo_comprob", "T. Comprob"}, {"serdoc", "Serie"}, {"numdoc", "Numero"},
     {"feccontable", "Fec. Contable"}, {"fecvencim", "Fec. Vcmto"}, {"fecemision", "Fec. Emisión"}, {"glosa", "Glosa"},
     {"glosaref", "Glosa Ref."}, {"debe", "Debe"}, {"haber", "Haber"}, {"codigo", "Código"}, {"estoperacion", "Estado"}},
    21,
    true,
    "LDIARIO",
    "PlLibroDiario.xlsx",
    "El Periodo Seleccionado no se ha contabilizado",
    {{"id_registro", true}, {"fec_asiento", false}, {"glosa", false}, {"codlibro", true}, {"correlativo", false},
     {"serdoc", false}, {"id_cuenta", false}, {"desc_cuenta", false}, {"debe", false}, {"haber", false}},
    {S("Id Registro"), S("Fecha"), S("Glosa"), S("Libro"), S("Correlativo"), S("Doc. Sustento"), S("Id. Cuenta"),
     S("Desc. Cuenta"), S("Debe"), S("Haber")},
};

const MiembroLibro kCompras{
    "Generación de Libro Registro de Compras",
    &datos::Contabilidad::libro_registro_compra_txt,
    &datos::Contabilidad::libro_registro_compra_xls,
    {},
    42,
    true,
    "XLREGCOMPRA",
    "PlLibroRCompra.xlsx",
    kSinMovimientos,
    {{"correlativo", true}, {"fecemision", false}, {"fecvecmto", false}, {"coddocsunat", true}, {"sernum", false},
     {"anio", false}, {"numdua", false}, {"tdocemisor", false}, {"numruc", false}, {"razsocial", false}, {"bimpon", false},
     {"igv", false}, {"bimpexpot", false}, {"ifvexpot", false}, {"bimpnograb", false}, {"igvnograb", false},
     {"totdocngrab", false}, {"isc", false}, {"otrib", false}, {"totdoc", false}, {"comprb", false}, {"numdetrac", false},
     {"fecdectrac", false}, {"tcambio", false}, {"fecdocmodf", false}, {"tdocmodf", false}, {"sermodf", false},
     {"nummodif", false}},
    {S("Id. Documento"), S("Correlativo"), S("Fecha Emisión"), S("Fecha Vencimiento"), S("T.D."), S("Serie - Numero"),
     S("Año DUA"), S("Doc. Dua"), S("T.D. Emisor"), S("Numero  Documento"), S("Razón Social"), S("Base Imponible"), S("IGV"),
     S("Imponible Exportación"), S("IGV"), S("Inponible no Grabado"), S("IGV"), S("Total No Grabadas"), S("ISC"),
     S("Otros Tributos"), S("Total Documento"), S("Comprobante No Sujeto"), S("Detracción Numero"), S("Detracción Fecha"),
     S("Tipo Cambio"), S("Fecha"), S("Tipo"), S("Serie"), S("Numero")},
};

// actualizar_grilla recognises this book by its 22 cells. The 24 headings are the identifier,
// those 22 and "Numero Modific", whose column con_columna_modific supplies when the set lacks it.
const MiembroLibro kVentas{
    "Generación de Libro Registro de Ventas",
    &datos::Contabilidad::libro_registro_venta_periodo_txt,
    &datos::Contabilidad::libro_registro_venta_periodo_xls,
    {},
    35,
    true,
    "XLREGVENTA",
    "PlLibroRVenta.xlsx",
    kSinMovimientos,
    {{"correlativo", true}, {"fecemision", false}, {"fecvcmto", false}, {"tdoc", true}, {"serie", false}, {"numero", true},
     {"tdoccliente", false}, {"numcliente", true}, {"razsoc_cliente", false}, {"vfacexportacion", false},
     {"bimpgrabada", false}, {"exonerada", false}, {"inacfecta", false}, {"isc", false}, {"igv", false},
     {"otrostrib", false}, {"totdoc", false}, {"tcambio", false}, {"fecha", false}, {"tdocmodif", false},
     {"sermodif", false}, {"nummodif", false}},
    {S("Id. Documento"), S("Correlativo"), S("Fecha Emisión"), S("Fecha Vencimiento"), S("T.D."), S("Serie"), S("Numero "),
     S("T.Doc Clie"), S("Num Documento"), S("Razón Social"), S("Exportación"), S("B. Imponible Grabada"), S("Exonerada"),
     S("Inafecta"), S("I.S.C."), S("I.G.V."), S("Otros Tributos"), S("Total Documento"), S("Tipo de Cambio"),
     S("Fecha Modific"), S("Documento Modifica"), S("Numero Modific"), S("Serie Modifica"), S("Numero Modifica")},
};

const MiembroLibro kCajaBancos{
    "Generación de Libro Caja y Bancos",
    &datos::Contabilidad::libro_cajabancos_txt,
    &datos::Contabilidad::libro_cajabancos_xls,
    {},
    19,
    true,
    "LCAJABANCOS",
    "PlLibroCajaBancos.xlsx",
    kSinMovimientos,
    {{"codunico", true}, {"fecasiento", false}, {"desc_operacion", false}, {"id_cuenta", true}, {"desc_cuenta", false},
     {"deudor", false}, {"acreedor", false}},
    {S("Cod. Unico"), S("Fecha Asiento"), S("Descripción de Operación"), S("Id. Cuenta"), S("Descripción de Cuenta"),
     S("Deudor"), S("Acredor")},
};

// No template and no cells, so there is a sheet page but no workbook export. Only the four fixed
// headings stand here.
const MiembroLibro kSimplificado{
    "Generación de Libro Diraio Simplificado",
    &datos::Contabilidad::libro_diario_simplificado_txt,
    &datos::Contabilidad::libro_diario_simplificado_xls,
    {},
    9,
    false,
    "DiarioSimplific",
    nullptr,
    kSinMovimientos,
    {},
    {S("Correlativo"), S("Documento"), S("Fecha"), S("Glosa")},
    true,
};

// The sales page's extra column between "Documento Modifica" and "Serie Modifica": it shows a
// further column of the set when the server sends one.
zv::Cursor con_columna_modific(const zv::Cursor& c) {
    const int despues = c.indice_columna(QStringLiteral("tdocmodif"));
    // 23 columns are the identifier plus the 22 cells. With tdocmodif at index 20 the new column
    // takes index 21, the place of "Numero Modific". A wider set already brings the column and is
    // returned as it came, like one without tdocmodif.
    if (despues < 0 || c.num_columnas() > 23) return c;
    std::vector<zv::Columna> cols = c.columnas();
    cols.insert(cols.begin() + despues + 1, zv::Columna{QStringLiteral("nummodific")});
    // Columns and rows are widened at the same position, so values stay under their own names.
    zv::Cursor r(c.nombre(), cols);
    for (const zv::Fila& f : c.filas()) {
        zv::Fila n = f;
        n.insert(n.begin() + despues + 1, zv::Valor());
        r.agregar_fila(std::move(n));
    }
    return r;
}

// The file's bytes: one line per row, each field by its value's kind followed by "|", a CR after
// each line. Written by name: the identifier column that heads some sets is shown, never written.
QByteArray texto_miembro(const MiembroLibro& m, const zv::Cursor& txt, bool notas) {
    // Indexes are resolved once, ahead of the rows. A name absent from the set gives a negative
    // index but keeps its place in the list.
    std::vector<int> columnas;
    if (!m.nombrados.empty()) {
        for (const auto& c : m.nombrados) columnas.push_back(txt.indice_columna(S(c.first)));
    } else {
        // Two digits with a leading zero: 7 becomes Col07, 12 becomes Col12.
        for (int i = 1; i <= m.campos; ++i) columnas.push_back(txt.indice_columna(S("Col") + QString::number(i).rightJustified(2, u'0')));
    }
    QByteArray texto;
    const int n = txt.num_filas();
    for (int f = 0; f < n; ++f) {
        QString linea;
        // The separator closes each field, the last one too: A, an absent column and B give
        // "A||B|". Dropping the empty field would shift those after it.
        for (int c : columnas) linea += (c < 0 ? QString() : campo(txt.valor(f, c))) + u'|';
        texto += procedimientos::texto_cp1252(linea);
        texto += '\r';
        // Progress is reported only for the book with named fields; f + 1 makes its last row read
        // 100.
        if (notas && !m.nombrados.empty()) nota(S("Construyendo Archivo de txt ") + porcentaje(f + 1, n) + u'%');
    }
    return texto;
}

// Exact match, case included. An unknown screen gives nullptr, which the caller must test.
const MiembroLibro* miembro(const QString& pantalla) {
    static const std::pair<const char*, const MiembroLibro*> kTodos[] = {
        {"frm_librodiario_txt", &kDiario}, {"frm_libro_regcompra", &kCompras}, {"frm_libro_regventa", &kVentas},
        {"frm_libro_cajabancos", &kCajaBancos}, {"frm_libro_diario_simplificado", &kSimplificado}};
    for (const auto& [n, m] : kTodos)
        if (pantalla == QLatin1String(n)) return m;
    return nullptr;
}

}  // namespace

// Builds the same bytes as generar_txt, without progress notices. An unknown screen gives an empty
// array, and so does a set with no rows.
QByteArray texto_libro_periodo(const QString& pantalla, const zv::Cursor& txt) {
    const MiembroLibro* m = miembro(pantalla);
    return m ? texto_miembro(*m, txt, false) : QByteArray();
}

frm_libro_periodo::frm_libro_periodo(const MiembroLibro& m, QWidget* padre) : ui::form_base(padre), m_(m) {
    setWindowTitle(S(m.titulo));
    cntperiodo = con_nombre(new members::cntctbperiodo(this), "cntperiodo");
    btncargar = con_nombre(new ui::btn(S("&Cargar"), this), "btncargar");
    pgfpaginas = con_nombre(new ui::pf_gen(this), "pgfpaginas");
    pgfpaginas->clear();
    grdxls = con_nombre(new ui::grddatos(this), "grdxls");
    grdtxt = con_nombre(new ui::grddatos(this), "grdtxt");
    pgfpaginas->addTab(grdxls, S("Formato Xlsx"));
    pgfpaginas->addTab(grdtxt, S("Formato txt"));
    btnexcel = con_nombre(new ui::btn(S("Generar Excel"), this), "btnexcel");
    // generar_excel tests the same pointer, so a book without a template exports nothing even if
    // the slot is called directly.
    btnexcel->setVisible(m.plantilla != nullptr);
    btntxt = con_nombre(new ui::btn(S("Generar txt"), this), "btntxt");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Periodo"), this));
    arriba->addWidget(cntperiodo);
    arriba->addWidget(btncargar);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(btnexcel);
    abajo->addWidget(btntxt);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(pgfpaginas, 1);
    v->addLayout(abajo);
    resize(1000, 560);
    connect(btncargar, &QPushButton::clicked, this, &frm_libro_periodo::actualizar_grilla);
    connect(btntxt, &QPushButton::clicked, this, &frm_libro_periodo::generar_txt);
    connect(btnexcel, &QPushButton::clicked, this, &frm_libro_periodo::generar_excel);
}

void frm_libro_periodo::actualizar_grilla() {
    nota(S("Procensado Información, espere por favor"));
    // The last load is dropped before asking for the new one: if either query fails, the grids
    // stay blank and both exports refuse, instead of writing the former period.
    grdtxt->set_cursor(zv::Cursor());
    grdxls->set_cursor(zv::Cursor());
    periodo_.clear();
    txt_ = zv::Cursor();
    xls_ = zv::Cursor();
    cntperiodo->actualizar();
    const QString periodo = cntperiodo->id_periodo.trimmed();
    datos::Contabilidad ctb;
    const Consulta t = (ctb.*m_.texto)(periodo);
    if (!t) return;
    const Consulta h = (ctb.*m_.hoja)(periodo);
    if (!h) return;
    // The loaded period: the files name and fill it whatever the chooser shows later.
    periodo_ = periodo;
    txt_ = *t;
    txt_.set_nombre(QStringLiteral("qResultxt"));
    xls_ = *h;
    xls_.set_nombre(QStringLiteral("qResulxls"));
    // The text set decides whether there is anything to show. xls_ is already stored by now, and
    // generar_excel tests it on its own.
    if (txt_.vacio()) {
        zv::mensajes().aviso(S(m_.vacio));
        return;
    }
    // Works on a copy, so the account headings of one load do not pile up in the book's
    // description.
    QStringList de_hoja = m_.encabezados_hoja;
    // 22 cells single out the sales book: if its cell list changes, this count must change too.
    // Only the view is widened; xls_ stays as received for the export.
    zv::Cursor vista_hoja = m_.celdas.size() == 22 ? con_columna_modific(xls_) : xls_;
    if (m_.simplificado) {
        // Two columns per grouping account of this load, "[10] Debe" and "[10] Haber".
        for (int i = 4; i + 1 < xls_.num_columnas(); i += 2) {
            const QString g = xls_.columna(i).nombre.mid(1);
            de_hoja << u'[' + g + S("] Debe") << u'[' + g + S("] Haber");
        }
    }
    QStringList de_texto;
    // The grid shows the whole set, so the identifier needs a heading too; without it the others
    // would sit one column to the left of their data.
    if (m_.con_id) de_texto << (m_.nombrados.empty() ? S("Id. Registro") : S("Id Registro"));
    if (!m_.nombrados.empty()) {
        for (const auto& n : m_.nombrados) de_texto << S(n.second);
    } else {
        for (int i = 1; i <= m_.campos; ++i) de_texto << S("Col ") + QString::number(i).rightJustified(2, u'0');
    }
    nota(QString());
    grdtxt->set_cursor(txt_);
    grdtxt->set_encabezados(de_texto);
    grdxls->set_cursor(std::move(vista_hoja));
    grdxls->set_encabezados(de_hoja);
}

void frm_libro_periodo::generar_txt() {
    auto& msg = zv::mensajes();
    // periodo_ is the loaded period, not the chooser's present one, so the file's name agrees with
    // its rows.
    if (periodo_.isEmpty() || txt_.vacio()) {
        msg.aviso(S("El periodo no ha sido contabilizado"));
        return;
    }
    // The name joins prefix, period and current day, so a second export of the same period on one
    // day replaces the first.
    const QString ruta = QDir(zv::ruta_programa(QStringLiteral("OutFile")))
                             .absoluteFilePath(S(m_.prefijo) + periodo_ + zv::ahora_estacion().date().toString(QStringLiteral("yyyyMMdd")) +
                                               QStringLiteral(".txt"));
    const QByteArray texto = texto_miembro(m_, txt_, true);
    // Complete before it takes the name: a file of the same name is replaced only then.
    if (guardar_archivo(ruta, texto, true) != Guardado::Escrito) {
        msg.aviso(S("No se pudo escribir el archivo ") + ruta);
        return;
    }
    nota(S("Archivo txt Generado"));
    msg.aviso(S("Se ha Generado el Archivo: ") + ruta);
}

void frm_libro_periodo::generar_excel() {
    auto& msg = zv::mensajes();
    if (!m_.plantilla) return;
    if (periodo_.isEmpty() || xls_.vacio()) {
        msg.aviso(S("El periodo no ha sido contabilizado"));
        return;
    }
    QString nombre;
    {
        // The block limits a to this one lookup. With no connection or no row, nombre stays empty
        // and the workbook is still made.
        conexion::Ambito a;
        const auto c = a ? gestor_bd::consultar(a.cn(), QStringLiteral("SELECT nomperiodo FROM prg_periodo WHERE id_periodo = ?"), {periodo_})
                         : std::nullopt;
        if (c && !c->vacio()) nombre = c->valor(0, 0).texto().trimmed();
    }
    nota(S("Construyendo Archivo de Excel"));
    const auto copia = plantillas::copiar(S(m_.plantilla), QStringLiteral("Pdr"));
    if (!copia) return;
    excel::Libro libro;
    if (!libro.abrir(*copia)) {
        msg.aviso(S("No se pudo abrir el archivo ") + *copia);
        return;
    }
    const auto& p = zv::ctx().oparametros;
    // Fixed cells of the template: column 2 of rows 4 to 6. Without loaded parameters the last two
    // get empty text.
    libro.escribir_texto(4, 2, nombre);
    libro.escribir_texto(5, 2, p ? p->texto(QStringLiteral("gen01")).trimmed() : QString());
    libro.escribir_texto(6, 2, p ? p->texto(QStringLiteral("gen02")).trimmed() : QString());
    std::vector<std::pair<int, bool>> cols;
    for (const CeldaLibro& c : m_.celdas) cols.emplace_back(xls_.indice_columna(S(c.columna)), c.como_texto);
    const int n = xls_.num_filas();
    for (int f = 0; f < n; ++f) {
        for (size_t i = 0; i < cols.size(); ++i) {
            const auto [c, como_texto] = cols[i];
            // An absent column is skipped, not closed up: if the fifth cell is missing, column 5
            // stays as the template has it and the sixth still goes to column 6.
            if (c < 0) continue;
            const zv::Valor& v = xls_.valor(f, c);
            const int col = static_cast<int>(i) + 1;
            // Data begins at row 10, below the fixed cells: f = 0 goes to row 10, f = 4 to row 14.
            if (como_texto) libro.escribir_texto(10 + f, col, v.texto().trimmed());
            else libro.escribir(10 + f, col, v);
        }
        nota(S("Construyendo Archivo de Excel al ") + porcentaje(f + 1, n) + u'%');
    }
    // Saved before it is shown (the workbook was left unsaved, its copy holding the template).
    if (!libro.guardar()) {
        msg.aviso(S("No se pudo guardar el archivo ") + *copia);
        return;
    }
    nota(S("Excel Generado"));
    msg.aviso(S("Excel Generado"));
    shell::abrir_archivo(*copia);
}

// The forms add nothing but their description. Their names are those listed in miembro(), so a new
// book needs an entry there as well as a constructor here.
frm_librodiario_txt::frm_librodiario_txt(QWidget* padre) : frm_libro_periodo(kDiario, padre) {}
frm_libro_regcompra::frm_libro_regcompra(QWidget* padre) : frm_libro_periodo(kCompras, padre) {}
frm_libro_regventa::frm_libro_regventa(QWidget* padre) : frm_libro_periodo(kVentas, padre) {}
frm_libro_cajabancos::frm_libro_cajabancos(QWidget* padre) : frm_libro_periodo(kCajaBancos, padre) {}
frm_libro_diario_simplificado::frm_libro_diario_simplificado(QWidget* padre) : frm_libro_periodo(kSimplificado, padre) {}

}  // namespace books
