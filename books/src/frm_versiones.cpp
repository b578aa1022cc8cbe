/*
 * Records versions of the purchase or sales register and lists those already made. In the first
 * dialog a book and a period are chosen, cargar lays out the documents with a tick, a registered
 * mark and a validity mark, resumen totals the ticked rows by document type, and generar_registro
 * passes their ids to registrar_version. registro_ and periodo_ say what is loaded, and an empty
 * periodo_ blocks ticking all, printing and recording. The list dialog opens the first one,
 * reloads when it returns 1, and can print a recorded version or write its text file.
 */
#include "books/frm_versiones.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/comun.h"
#include "books/versiones.h"
#include "members/frm_puestos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace books {

using members::con_nombre;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, S(col)).texto().trimmed(); }
long long entero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, S(col)).entero(); }

// resumen() takes its columns, its starting zeros and its sums from this list; the headings it
// sets must follow the same order.
const char* const kSumas[] = {"total_afecto", "inafecto", "total_exonerado", "dscto_afecto", "dscto_igv", "total_impuesto", "total"};

// Anything but C counts as sales, an empty letter included. Callers pass the letter of the loaded
// book or of a row already matched against the combo.
Registro de_letra(const QString& l) { return l == QLatin1String("C") ? Registro::Compras : Registro::Ventas; }

bool marcado(const zv::Cursor& c, int f) { return entero(c, f, "sel") == 1; }
// A row can be ticked when it is valid and no recorded version holds it. doble_click tests the two
// conditions apart, because a registered document gets a message of its own.
bool marcable(const zv::Cursor& c, int f) { return entero(c, f, "valido") == 1 && entero(c, f, "registrado") <= 0; }

}  // namespace

// The values C and V are what de_letra, init and the filter of the list compare against, so they
// must not change with the captions.
cmbregistros::cmbregistros(QWidget* padre) : ui::cmb(padre) {
    agregar(S("Libro de Registro de Compras"), QStringLiteral("C"));
    agregar(S("LIbro de Registro de Venta"), QStringLiteral("V"));
    setCurrentIndex(-1);
}

// --- frm_procesar_reg_comven ---

frm_procesar_reg_comven::frm_procesar_reg_comven(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(S("Generación de Registros"));
    cmblibro = con_nombre(new cmbregistros(this), "cmblibro");
    cmbperiodo = con_nombre(new cmbperiodos_registro(cmbperiodos_registro::Fuente::Contabilizados, this), "cmbperiodo");
    cmbperiodo->setEnabled(false);
    cmbperiodo->setMinimumWidth(200);
    grdregistro = con_nombre(new ui::grddatos(this), "grdregistro");
    grdregistro->set_columnas_fijas(8);
    grdresumen = con_nombre(new ui::grddatos(this), "grdresumen");
    grdresumen->setMaximumHeight(130);
    btnimprimir = con_nombre(new ui::btn(S("&Imprimir Preliminar"), this), "btnimprimir");
    btngenerar = con_nombre(new ui::btn(S("Generar &Registro"), this), "btngenerar");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Selecione Libro"), this));
    arriba->addWidget(cmblibro);
    arriba->addSpacing(16);
    arriba->addWidget(new QLabel(S("Selecione Periodo"), this));
    arriba->addWidget(cmbperiodo);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(btnimprimir);
    abajo->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdregistro, 1);
    v->addWidget(grdresumen);
    v->addLayout(abajo);
    resize(1100, 600);

    // Both combos lead to one slot, so a change in either reloads as soon as both have a value.
    connect(cmblibro, &ui::cmb::click, this, &frm_procesar_reg_comven::elegido);
    connect(cmbperiodo, &ui::cmb::click, this, &frm_procesar_reg_comven::elegido);
    connect(grdregistro, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { doble_click(i.row()); });
    // Column 0 is the tick column; a click on its heading ticks the rows that marcable accepts.
    connect(grdregistro->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == 0) marcar_todos();
    });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_procesar_reg_comven::imprimir_preliminar);
    connect(btngenerar, &QPushButton::clicked, this, &frm_procesar_reg_comven::generar_registro);
    // Nothing is loaded yet, so this gives the summary grid its columns and headings without rows.
    resumen();
}

// A first argument of C or V, trimmed and in upper case, fixes the book and locks its combo; with
// anything else the user chooses freely. retorno starts at 0, so the caller sees a 1 only after a
// version was recorded.
bool frm_procesar_reg_comven::init(const ui::Argumentos& args) {
    retorno = zv::Valor(0);
    const QString letra = args.empty() ? QString() : args.at(0).texto().trimmed().toUpper();
    if (letra == QLatin1String("C") || letra == QLatin1String("V")) {
        cmblibro->set_value(letra);
        cmblibro->setEnabled(false);
        cmbperiodo->setEnabled(true);
    }
    return true;
}

// The period can be chosen only once there is a book, and nothing is read until both are set.
void frm_procesar_reg_comven::elegido() {
    cmbperiodo->setEnabled(!cmblibro->value().isEmpty());
    if (!cmblibro->value().isEmpty() && !cmbperiodo->value().isEmpty()) cargar();
}

// The loaded state is cleared before the query, so a failure leaves periodo_ empty and the grid
// without rows. The result is copied into a fixed layout that starts with the tick.
void frm_procesar_reg_comven::cargar() {
    registro_.clear();
    periodo_.clear();
    grdregistro->set_cursor(zv::Cursor());
    const QString letra = cmblibro->value(), periodo = cmbperiodo->value();
    datos::Contabilidad ctb;
    // The query is skipped when either choice is missing, and the empty optional is then treated
    // like a failed read.
    const auto c = letra.isEmpty() || periodo.isEmpty() ? std::nullopt
                   : letra == QLatin1String("C")       ? ctb.libro_registro_compra(periodo)
                                                       : ctb.libro_registro_venta(periodo);
    if (c) {
        registro_ = letra;
        periodo_ = periodo;
        std::vector<zv::Columna> cols{{QStringLiteral("sel"), zv::TipoColumna::Numero, 1, 0}};
        // These 14 columns follow the tick in the order of the headings, which makes 15 visible
        // ones. The same list defines the columns and fills the cells, so the two cannot drift
        // apart.
        const QStringList copiadas{"desc_doctributario", "doc_cliente", "numdoc_cliente", "razsocial", "serie", "correlativo",
                                   "fec_emision", "total_afecto", "inafecto", "total_exonerado", "dscto_afecto", "dscto_igv",
                                   "total_impuesto", "total"};
        for (const QString& n : copiadas) cols.push_back(c->columna(c->indice_columna(n)));
        cols.push_back({QStringLiteral("registrado"), zv::TipoColumna::Numero, 6, 0});
        cols.push_back({QStringLiteral("valido"), zv::TipoColumna::Numero, 1, 0});
        // The ids come after the visible columns: id_documento identifies the document to correct
        // or record, and id_doctrib groups the summary.
        cols.push_back(c->columna(c->indice_columna(QStringLiteral("id_documento"))));
        cols.push_back(c->columna(c->indice_columna(QStringLiteral("id_doctrib"))));
        zv::Cursor l(c->nombre(), cols);
        for (int f = 0; f < c->num_filas(); ++f) {
            zv::Fila fila{zv::Valor(0)};
            for (const QString& n : copiadas) fila.push_back(c->valor(f, n));
            // The server's text as a number: above 0 when a recorded version holds the document.
            fila.emplace_back(zv::Decimal::prefijo_numerico(texto(*c, f, "registrado")));
            // Cells must follow the order in which cols was built, so the validity goes between
            // the registered number and the two ids.
            fila.emplace_back(documento_valido(*c, f) ? 1 : 0);
            fila.push_back(c->valor(f, QStringLiteral("id_documento")));
            fila.push_back(c->valor(f, QStringLiteral("id_doctrib")));
            l.agregar_fila(std::move(fila));
        }
        // Type comes first and date second, so documents of one type stand together as they do in
        // the summary.
        l.ordenar({{QStringLiteral("id_doctrib")}, {QStringLiteral("fec_emision")}});
        grdregistro->set_cursor(std::move(l));
        grdregistro->set_encabezados({QString(), S("Documento Tributario"), S("Doc."), S("Numero Documento"), S("Razón Social"),
                                      S("Serie"), S("Numero"), S("Fecha Emisión"), S("Afecto"), S("Inafecto"), S("Exonerado"),
                                      S("Descuento"), S("Dscto IGV"), S("Impuesto"), S("Total")});
        grdregistro->modelo().set_columna_check(0);
        // registrado, valido and the two ids lie from index 15 on; they are hidden but still read
        // by the tick rules.
        for (int i = 0; i < grdregistro->modelo().columnCount(); ++i) grdregistro->setColumnHidden(i, i >= 15);
    }
    resumen();
}

// filas maps each id_doctrib to the row of r that holds its totals. Ticked rows of types 03, 01
// and 03 make row 0 for 03 with a count of 2 and row 1 for 01; the last loop then puts 01 first.
void frm_procesar_reg_comven::resumen() {
    const zv::Cursor& c = grdregistro->cursor();
    zv::Cursor r(zv::generar_nombre_cursor(), {{QStringLiteral("desc_doctributario")}, {QStringLiteral("cantidad"), zv::TipoColumna::Numero, 6, 0}});
    for (const char* s : kSumas) r.agregar_columna({S(s), zv::TipoColumna::Numero, 14, 2});
    // One row per document type of the ticked rows, by id_doctrib.
    QMap<QString, int> filas;
    // Before the first load the cursor has no sel column, and the loop is then skipped.
    for (int f = 0; c.tiene_columna(QStringLiteral("sel")) && f < c.num_filas(); ++f) {
        if (!marcado(c, f)) continue;
        const QString tipo = texto(c, f, "id_doctrib");
        if (!filas.contains(tipo)) {
            zv::Fila nueva{c.valor(f, QStringLiteral("desc_doctributario")), zv::Valor(0)};
            for (size_t i = 0; i < std::size(kSumas); ++i) nueva.emplace_back(zv::Decimal(0));
            // The size before the insertion is the index that the new row gets in r, so the map
            // and the cursor must grow together.
            filas.insert(tipo, static_cast<int>(filas.size()));
            r.agregar_fila(std::move(nueva));
        }
        const int i = filas.value(tipo);
        r.set_valor(i, 1, zv::Valor(r.valor(i, 1).numero() + 1));
        for (const char* s : kSumas) r.set_valor(i, S(s), zv::Valor(r.valor(i, S(s)).numero() + c.valor(f, S(s)).numero()));
    }
    // Rows were added in tick order: put them in the order of the types.
    zv::Cursor ordenado(r.nombre(), r.columnas());
    // QMap runs through its keys in ascending order, here as text, and the stored index fetches
    // the matching row of totals.
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) ordenado.agregar_fila(r.fila(it.value()));
    grdresumen->set_cursor(std::move(ordenado));
    grdresumen->set_encabezados({S("Documento Tributario"), S("Cantd."), S("Afecto"), S("Inafecto"), S("Exonerado"),
                                 S("Descuento"), S("Dscto Igv"), S("Impuestos"), S("Total")});
}

// An invalid row goes to the correction first. Afterwards the row found again is handled like a
// plain double-click, so a document that has become valid is ticked at once. A valid row has its
// tick flipped unless a version already holds it.
void frm_procesar_reg_comven::doble_click(int fila) {
    const zv::Cursor& c = grdregistro->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    if (entero(c, fila, "valido") == 0) {
        const QString id = texto(c, fila, "id_documento");
        // The reload starts with all ticks at 0, so the ticked ids are gathered beforehand and put
        // back by id, as row numbers may change.
        QSet<QString> ticks;
        for (int f = 0; f < c.num_filas(); ++f)
            if (marcado(c, f)) ticks.insert(texto(c, f, "id_documento"));
        // Copies are needed because cargar empties both members before it reads the combos.
        const QString letra = registro_, periodo = periodo_;
        if (corregir_documento(de_letra(letra), id)) {
            // cargar takes its book and period from the combos, so they are first set back to what
            // was loaded.
            cmblibro->set_value(letra);
            cmbperiodo->set_value(periodo);
            cargar();
            grdregistro->modelo().modificar([&](zv::Cursor& x) {
                for (int f = 0; f < x.num_filas(); ++f)
                    if (ticks.contains(texto(x, f, "id_documento"))) x.set_valor(f, QStringLiteral("sel"), zv::Valor(1));
            });
        }
        ubicar_documento(grdregistro, id);
        resumen();
        // The old index may point to another document after the reload, so the current row is
        // asked for again; a negative one means there is no row to go on with.
        fila = grdregistro->fila_actual();
        if (fila < 0) return;
    }
    // The cursor is fetched anew, since the reload may have replaced the one read at the top.
    const zv::Cursor& l = grdregistro->cursor();
    if (entero(l, fila, "registrado") > 0) {
        zv::mensajes().aviso(S("Este documento ya ha sido registrado en una version anterior del archivo"));
        return;
    }
    // A document that is still invalid, for instance after an abandoned correction, stops here and
    // is not ticked.
    if (entero(l, fila, "valido") != 1) return;
    const int sel = marcado(l, fila) ? 0 : 1;
    grdregistro->modelo().modificar([&](zv::Cursor& x) { x.set_valor(fila, QStringLiteral("sel"), zv::Valor(sel)); });
    grdregistro->set_fila_actual(fila);
    resumen();
}

// Adds ticks and does not remove them, so using it twice gives the same result. Invalid and
// registered rows are passed over.
void frm_procesar_reg_comven::marcar_todos() {
    if (periodo_.isEmpty()) return;
    grdregistro->modelo().modificar([](zv::Cursor& x) {
        for (int f = 0; f < x.num_filas(); ++f)
            if (marcable(x, f)) x.set_valor(f, QStringLiteral("sel"), zv::Valor(1));
    });
    resumen();
    grdregistro->set_fila_actual(0);
}

void frm_procesar_reg_comven::imprimir_preliminar() {
    if (periodo_.isEmpty()) return;
    reportes::Globales g;
    g.set(QStringLiteral("preporte"), zv::Valor(cmblibro->texto_mostrado() + S(" [Versión Previa sin generar]")));
    g.set(QStringLiteral("pperiodo"), zv::Valor(cmbperiodo->texto_mostrado()));
    // The preview holds the ticked rows only. They are a separate cursor, so the name set for the
    // report does not touch the grid.
    zv::Cursor datos = grdregistro->cursor().filtrar(marcado);
    datos.set_nombre(QStringLiteral("qRptPrevio"));
    imprimir_reporte(QStringLiteral("RptPrevioRCV"), datos, g);
}

// After the confirmation, the ids of the ticked rows go to registrar_version with the file name
// and who, when and on which machine. Only a result above 0 closes the dialog; otherwise it stays
// open with its ticks and retorno remains 0.
void frm_procesar_reg_comven::generar_registro() {
    if (periodo_.isEmpty()) return;
    if (!zv::mensajes().preguntar(S("Este proceso generar el archivo txt y dara por cerrado el reporte del periodo,¿Esta seguro de generar?")))
        return;
    const zv::Cursor& c = grdregistro->cursor();
    QStringList ids;
    for (int f = 0; f < c.num_filas(); ++f)
        if (marcado(c, f)) ids << texto(c, f, "id_documento");
    // The book comes from registro_, the one the ticked rows were loaded for, and not from the
    // combo.
    const Registro r = de_letra(registro_);
    const QString nombre = nombre_archivo(r, Generacion::Actual, ruc_cooperativa(), periodo_);
    // The server records the version in one call; the notes keep the screen's progress line.
    const QString nota = S("Generando el ") + cmblibro->texto_mostrado() + S(" del ") + cmbperiodo->texto_mostrado() + S(" al ");
    auto avisos = zv::ctx().avisos;
    // With 4 ids the notes end in 25.00%, 50.00%, 75.00% and 100.00%, all sent before the server
    // call. With no ids or no notice sink the loop does not run, so the division never meets a
    // zero.
    for (int i = 0; avisos && i < ids.size(); ++i)
        avisos->aviso_pasajero(nota + (zv::Decimal((i + 1) * 100) / zv::Decimal(static_cast<int>(ids.size()))).redondear(2).texto(2) + u'%');
    // The clock is read once for both the date and the time, so the pair cannot straddle midnight.
    const QDateTime ahora = zv::ahora_estacion();
    const auto& u = zv::ctx().ouser;
    // Without a user in the context the user id is left empty.
    const Generacion_version g{ahora.date(), ahora.toString(QStringLiteral("HH:mm")), procedimientos::sistema().obtener_nombre_maquina(),
                               u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString()};
    conexion::Ambito a;
    // registrar_version is reached only with an open connection, and a result of 0 or less counts
    // as failure.
    if (!a || registrar_version(a.cn(), r, periodo_, nombre, ids, g) <= 0) return;
    zv::mensajes().aviso(S("Se genero correctamente el archivo de registro de libro"));
    // nuevo_registro looks for this 1 to decide whether to reload its list.
    retorno = zv::Valor(1);
    cerrar();
}

// --- frm_lista_reg_comven_generados ---

frm_lista_reg_comven_generados::frm_lista_reg_comven_generados(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(S("Listado de Registro de Compra | Venta Generados"));
    cmbregistro = con_nombre(new cmbregistros(this), "cmbregistro");
    grdlista = con_nombre(new ui::grddatos(this), "grdlista");
    btnimprimir = con_nombre(new ui::btn(S("&Imprimir Reporte"), this), "btnimprimir");
    btngenerar = con_nombre(new ui::btn(S("&Generar txt"), this), "btngenerar");
    btnnuevo = con_nombre(new ui::btn(S("Nuevo &Registro"), this), "btnnuevo");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Seleccione Archivo"), this));
    arriba->addWidget(cmbregistro);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(btnimprimir);
    abajo->addWidget(btngenerar);
    abajo->addWidget(btnnuevo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdlista, 1);
    v->addLayout(abajo);
    resize(620, 420);
    connect(cmbregistro, &ui::cmb::click, this, &frm_lista_reg_comven_generados::cargar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_lista_reg_comven_generados::imprimir);
    connect(btngenerar, &QPushButton::clicked, this, &frm_lista_reg_comven_generados::generar_txt);
    connect(btnnuevo, &QPushButton::clicked, this, &frm_lista_reg_comven_generados::nuevo_registro);
}

// The query takes no book, so the rows are narrowed to the chosen letter here. The grid is cleared
// first, and an empty choice or a failed read leaves it without rows.
void frm_lista_reg_comven_generados::cargar() {
    grdlista->set_cursor(zv::Cursor());
    const QString letra = cmbregistro->value();
    if (letra.isEmpty()) return;
    const auto c = datos::Contabilidad().listado_registro_comven_generados();
    if (!c) return;
    grdlista->set_cursor(c->filtrar([&](const zv::Cursor& x, int f) { return texto(x, f, "registro") == letra; }));
    grdlista->set_encabezados({S("Periodo"), S("Fecha Generación"), S("Generado por")});
    // Three columns have headings. The others are hidden but stay in the cursor, where printing
    // and writing look up nombre_file and id_periodo by name.
    for (int i = 0; i < grdlista->modelo().columnCount(); ++i) grdlista->setColumnHidden(i, i >= 3);
}

// The version is looked up by the nombre_file of the current row; with no current row nothing
// happens. The rows fetched are passed on unfiltered, unlike in generar_txt.
void frm_lista_reg_comven_generados::imprimir() {
    const int f = grdlista->fila_actual();
    if (f < 0) return;
    auto c = datos::Contabilidad().obtener_datos_reg_comven(texto(grdlista->cursor(), f, "nombre_file"));
    if (!c) return;
    c->set_nombre(QStringLiteral("qRptRegs"));
    reportes::Globales g;
    g.set(QStringLiteral("preporte"), zv::Valor(cmbregistro->texto_mostrado()));
    g.set(QStringLiteral("pperiodo"), zv::Valor(texto(grdlista->cursor(), f, "nomperiodo")));
    imprimir_reporte(QStringLiteral("RptLibGen"), *c, g);
}

// Writes the file from the recorded version, not from the current register. The name, book and
// period come from the selected row, so the name stored with the version is used and none is built
// anew.
void frm_lista_reg_comven_generados::generar_txt() {
    const int f = grdlista->fila_actual();
    if (f < 0) return;
    const zv::Cursor& l = grdlista->cursor();
    const QString nombre = texto(l, f, "nombre_file");
    const auto c = datos::Contabilidad().obtener_datos_reg_comven(nombre);
    if (!c) return;
    std::vector<Documento> docs;
    // Only rows with in_txt 1 go into the file. Origen::Version tells documento_de_fila that they
    // come from a recorded version.
    for (int i = 0; i < c->num_filas(); ++i)
        if (entero(*c, i, "in_txt") == 1) docs.push_back(documento_de_fila(*c, i, Origen::Version));
    escribir_archivo(de_letra(texto(l, f, "registro")), Generacion::Actual, texto(l, f, "id_periodo"), nombre, docs);
}

// The letter is passed on so that init fixes the book in the opened dialog; without a choice
// nothing opens.
void frm_lista_reg_comven_generados::nuevo_registro() {
    const QString letra = cmbregistro->value();
    if (letra.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_procesar_reg_comven"), {letra});
    // The type is checked before the value is read as a number. Any answer but 1 means no version
    // was recorded, and the list is left as it is.
    if (r.es_numero() && r.entero() == 1) cargar();
}

}  // namespace books
