// The register of incoming correspondence: registering a document with its scan (the checks in
// order, the clock's hour and minute, one document however often "Registrar" is pressed), the
// day's register, the consultation by period and sender, the catalogue of kinds, and the
// columns of the two queries.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "admin/archivo.h"
#include "admin/frm_recepcion.h"
#include "archivos_prueba.h"
#include "members/generales.h"

namespace {

using zv::Valor;

// The documents fall on 15 June, 26 July (two) and 28 July, which leaves the 27th empty. One staff
// member and one kind are inactive, and only July has a period row.
class Recepcion : public admin::prueba::BaseArchivos {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The statements run one by one in this order. Document 2 has a scan with content and
        // document 3 a file row whose content is null, so the tests can tell a usable scan from an
        // empty row.
        for (const char* s : {
                 "INSERT INTO mp_tipodocumento VALUES ('001', 'OFICIO', 1), ('002', 'CARTA', 1), ('003', 'TELEGRAMA', 0)",
                 "REPLACE INTO gen_cargos VALUES ('M01', 'ADMINISTRADOR', 1), ('M02', 'CONTADOR', 1)",
                 "INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado) VALUES"
                 " ('71112222', 'TORRES', 'VEGA', 'JUAN', 'M01', 1), ('73334444', 'RAMOS', 'DIAZ', 'LUISA', 'M02', 0),"
                 " ('75556666', 'SOTO', 'PAZ', 'PEDRO', 'M02', 1)",
                 "INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, estado) VALUES"
                 " ('US071', 'MPARTES', '71112222', 0)",
                 "REPLACE INTO prg_periodo VALUES ('202607', 'JULIO - 2026', '2026-07-31')",
                 "INSERT INTO mp_documento (id_registro, id_tdocumento, coddocumento, numfolio, nomremite, fecrecepcion,"
                 " horrecep, minrecep, id_destino, desc_tenor, observa, id_userregistra) VALUES"
                 " ('0000000001', '001', 'OF-1', 3, 'SUNAT', '2026-06-15', '10', '00', '71112222', 'FISCALIZACION', '',"
                 " 'US071'),"
                 " ('0000000002', '002', 'CA-2', 1, 'SUNAT', '2026-07-26', '11', '30', '75556666', 'REQUERIMIENTO',"
                 " 'URGENTE', 'US071'),"
                 " ('0000000003', '001', 'OF-3', 2, 'MUNICIPALIDAD', '2026-07-26', '09', '00', '71112222', 'LICENCIA', '',"
                 " 'US071'),"
                 " ('0000000004', '003', 'T-4', 1, 'BANCO', '2026-07-28', '08', '15', '71112222', 'AVISO', '', 'US071')",
                 // The counters past the rows written here.
                 "UPDATE prg_tablas SET Valor_Indice = 10 WHERE Id_Tabla = 'MP001'",
                 "UPDATE prg_tablas SET Valor_Indice = 100 WHERE Id_Tabla IN ('MP002', 'GEN14')",
                 "INSERT INTO gen_archivos VALUES ('0000000090', '0000000002', '01', 'REGISTRO RECEPCION:0000000002', '%PDF'),"
                 " ('0000000089', '0000000003', '01', 'SIN CONTENIDO', NULL)",
             }) {
            // A negative result means that the statement failed. It is reported with its text and
            // the rest still run, so one run shows every bad statement.
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
        }
    }
    void SetUp() override {
        BaseArchivos::SetUp();
        // This user is the one the tests expect in id_userregistra of the documents they register.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), Valor(QStringLiteral("US071")));
        zv::ctx().ouser = u;
        // A small file is written afresh for each test. Its content is compared later with what
        // reached gen_archivos.
        escaneo = carpeta.filePath("oficio.pdf");
        QFile f(escaneo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 escaneo");
    }
    // Fixes the station's clock at t. The lambda keeps its own copy, so a temporary may be passed.
    void reloj(const QDateTime& t) {
        zv::ctx().reloj_estacion = [t] { return t; };
    }
    // Every field filled as a user would, the scan chosen through the dialog.
    void llenar(admin::frm_registro_recepcion_documento& f, const QString& ruta) {
        // The texts are typed in small letters, so a test can see that they are stored in
        // capitals. Date, hour, minute and remark are not touched and keep what the form chose on
        // opening.
        f.cmbtdocumento->set_value("001");
        QTest::keyClicks(f.txtcodigo, "of-77");
        f.spnfolios->setValue(4);
        QTest::keyClicks(f.txtremitente, "ministerio de la produccion");
        f.cmbdestino->set_value("71112222");
        QTest::keyClicks(f.txttenor, "invitacion");
        f.cmbtipoarchivo->set_value("pdf");
        // The dialog's answer has to be ready before the click, because click() runs the handler,
        // and with it the dialog, before it returns.
        dialogos->responder(ruta);
        f.btnbuscar->click();
    }
    // Counts by sender, which is enough to find what llenar registered: no seeded row has that
    // sender.
    static long long documentos(const char* remitente) {
        return leer("SELECT COUNT(*) FROM mp_documento WHERE nomremite = ?", {Valor(remitente)}).entero();
    }

    QString escaneo;
};

TEST_F(Recepcion, LasConsultasDanSusColumnas) {
    const datos::Generales g;
    const auto dia = g.docrecepcionados_x_fecha(QDate(2026, 7, 26));
    ASSERT_TRUE(dia.has_value());
    // The day's rows come by hour and not by identifier: 0000000003 at 09:00 stands before
    // 0000000002 at 11:30.
    ASSERT_EQ(dia->num_filas(), 2);
    // First five shown: identifier, sender, the kind's name, date, time.
    EXPECT_EQ((QStringList{dia->valor(0, 0).texto(), dia->valor(0, 1).texto(), dia->valor(0, 2).texto(),
                           dia->valor(0, 3).mostrar(), dia->valor(0, 4).texto()}),
              (QStringList{"0000000003", "MUNICIPALIDAD", "OFICIO", "26/07/2026", "09:00"}));
    // Only a scan that has content is named.
    EXPECT_EQ(dia->valor(0, "id_archivo").texto(), "");
    // The file row of 0000000003 has a null content, so the line above expects no name for it.
    // Here the content is present and the file's identifier is given.
    EXPECT_EQ(dia->valor(1, "id_archivo").texto(), "0000000090");

    const auto todos = g.registro_todos_recepcion();
    ASSERT_TRUE(todos.has_value());
    const int i = todos->localizar("id_registro", Valor("0000000001"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(todos->valor(i, "usuario").texto(), "MPARTES");
    // The period comes from the reception date: 2026-06-15 gives 202606.
    EXPECT_EQ(todos->valor(i, "id_periodo").texto(), "202606");
    // The name is still given when the period has no row of its own, in the same form as the
    // stored July name in the next check.
    EXPECT_EQ(todos->valor(i, "nomperiodo").texto(), "JUNIO - 2026");  // no prg_periodo row
    EXPECT_EQ(todos->valor(todos->localizar("id_registro", Valor("0000000002")), "nomperiodo").texto(), "JULIO - 2026");
}

TEST_F(Recepcion, SoloSeOfrecenTiposYPersonalActivos) {
    admin::frm_registro_recepcion_documento f;
    ASSERT_TRUE(f.init({}));
    f.cmbtdocumento->preparar();
    f.cmbdestino->preparar();
    QStringList tipos, destinos;
    for (int i = 0; i < f.cmbtdocumento->count(); ++i) tipos << f.cmbtdocumento->itemText(i);
    // Text and id are joined, so the checks see both the name shown and the staff number that will
    // be stored.
    for (int i = 0; i < f.cmbdestino->count(); ++i)
        destinos << f.cmbdestino->itemText(i) + "=" + f.cmbdestino->itemData(i).toString();
    EXPECT_EQ(tipos, (QStringList{"CARTA", "OFICIO"}));
    // Staff seeded elsewhere in this database may be listed too; the inactive one never is.
    EXPECT_GE(destinos.indexOf("TORRES VEGA JUAN (ADMINISTRADOR)=71112222"),
              destinos.indexOf("SOTO PAZ PEDRO (CONTADOR)=75556666"));
    // indexOf gives -1 for an entry that is missing. With the comparison above, an index of 0 or
    // more here proves that both are listed, and in surname order.
    EXPECT_GE(destinos.indexOf("SOTO PAZ PEDRO (CONTADOR)=75556666"), 0);
    EXPECT_FALSE(destinos.join(u'|').contains("73334444"));
    // Neither combo preselects anything and the folios start at 0, so the user has to fill each of
    // them before registering.
    EXPECT_EQ(f.cmbtdocumento->value(), "");
    EXPECT_EQ(f.cmbdestino->value(), "");
    EXPECT_EQ(f.spnfolios->value(), 0);
}

// Each check in its order: with everything before it filled and its own field missing, its
// message and nothing written.
TEST_F(Recepcion, RegistrarRevisaEnOrdenSinEscribir) {
    using F = admin::frm_registro_recepcion_documento;
    // Pairs a message with the step that spoils one field of a form that is otherwise completely
    // filled.
    struct Caso {
        const char* mensaje;
        std::function<void(F&)> vaciar;
    };
    // Empty takes a different form for each control: an empty value, an index of -1, 0 folios, or
    // fecha_vacia() for the date. Three blanks count as no sender, and the last case names a file
    // that is not in the folder.
    const Caso casos[] = {
        {"Seleccione Documento a Recepcionar", [](F& f) { f.cmbtdocumento->set_value(""); }},
        {"Ingrese Código | Numero", [](F& f) { f.txtcodigo->clear(); }},
        {"Seleccione el Numero de Folios", [](F& f) { f.spnfolios->setValue(0); }},
        {"Ingrese Remitente", [](F& f) { f.txtremitente->setText("   "); }},
        {"Ingrese Tenor del documento", [](F& f) { f.txttenor->clear(); }},
        {"Seleccione Destinatario", [](F& f) { f.cmbdestino->set_value(""); }},
        {"Ingrese fecha de Recepción", [](F& f) { f.txtfecha->mostrar_fecha(zv::fecha_vacia()); }},
        {"Ingrese Hora", [](F& f) { f.cmbhora->setCurrentIndex(-1); }},
        {"Ingrese Minutos de Recepcion", [](F& f) { f.cmbminuto->setCurrentIndex(-1); }},
        {"Seleccione tipo de archivo a asignar", [](F& f) { f.cmbtipoarchivo->setCurrentIndex(-1); }},
        {"Seleccione Archivo adjunto, escaneo del documento recibido", [](F& f) { f.txtruta->clear(); }},
        {"La ruta que ha cargado no existe", [this](F& f) { f.txtruta->setText(carpeta.filePath("no_esta.pdf")); }},
    };
    // The tables already hold seeded rows, so the totals are taken now and compared once after all
    // the cases.
    const long long antes = leer("SELECT COUNT(*) FROM mp_documento").entero();
    const long long archivos = leer("SELECT COUNT(*) FROM gen_archivos").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        // A new form for every case, so that a field emptied in one does not carry over to the
        // next.
        F f;
        ASSERT_TRUE(f.init({}));
        llenar(f, escaneo);
        c.vaciar(f);
        f.btnregistrar->click();
        // The whole list is compared: the check must stop at the first problem and show one
        // message.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(f.cerrado());
        // The identifier box stays empty, since a refused document has not been given a number.
        EXPECT_EQ(f.txtid->text(), "");
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM mp_documento").entero(), antes);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_archivos").entero(), archivos);
}

// At midnight the hour and the minute "00" are chosen and register; the remark may be empty.
TEST_F(Recepcion, AMediaNocheSeRegistraConCeroCeroYSinObservacion) {
    // The clock is set before the screen opens, because the date, the hour and the minute are
    // chosen from it at that moment.
    reloj(QDateTime(QDate(2026, 7, 27), QTime(0, 0)));
    guion->responder("frm_registro_recepcion_documento", [&](ui::form_base& base) {
        auto& f = dynamic_cast<admin::frm_registro_recepcion_documento&>(base);
        // "00" is a chosen value and not an empty one. A check that took zero for missing would
        // make it impossible to register anything at midnight.
        EXPECT_EQ(f.cmbhora->value(), "00");
        EXPECT_EQ(f.cmbminuto->value(), "00");
        EXPECT_EQ(f.txtfecha->value(), QDate(2026, 7, 27));
        llenar(f, escaneo);
        f.btnregistrar->click();
    });
    // The screen returns the new document's identifier, and the queries below use it to find the
    // row.
    const Valor id = ui::abrir("frm_registro_recepcion_documento").retorno;
    EXPECT_EQ(msg().textos(), QStringList{"Registro Efecutado"});
    ASSERT_TRUE(id.es_texto());
    // Identifiers are text padded with zeros to 10 characters, like the seeded "0000000001".
    ASSERT_EQ(id.texto().size(), 10);
    // Reads one column of the new row. The column name goes into the SQL text because a name
    // cannot be bound as a parameter; the identifier is bound.
    const auto fila = [&](const char* col) {
        return leer(QStringLiteral("SELECT %1 FROM mp_documento WHERE id_registro = ?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(fila("horrecep").texto(), "00");
    EXPECT_EQ(fila("minrecep").texto(), "00");
    EXPECT_EQ(fila("observa").texto(), "");
    EXPECT_EQ(fila("nomremite").texto(), "MINISTERIO DE LA PRODUCCION");
    EXPECT_EQ(fila("numfolio").entero(), 4);
    EXPECT_EQ(fila("id_destino").texto(), "71112222");
    EXPECT_EQ(fila("id_userregistra").texto(), "US071");
    // The scan is tied to the document twice, by id_documento and by the identifier in its
    // description, and its content must match the bytes SetUp wrote to the file.
    EXPECT_EQ(leer("SELECT CONCAT(id_tipo, '|', descripcion, '|', archivo) FROM gen_archivos WHERE id_documento = ?", {id})
                  .texto(),
              "01|REGISTRO RECEPCION:" + id.texto() + "|%PDF-1.4 escaneo");
}

// A scan that fails to store leaves nothing; "Registrar" again registers one document with one
// scan. The identifiers were drawn before the transaction (no counter is held while the scan
// travels): the failed try's numbers stay used.
TEST_F(Recepcion, UnEscaneoQueFallaYOtroRegistrarDejanUnDocumento) {
    // Valor_Indice holds the last number given out, so one draw takes it from the seeded 100 to
    // 101.
    const auto contador = [](const char* codigo) {
        return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?", {Valor(codigo)}).entero();
    };
    reloj(QDateTime(QDate(2026, 7, 27), QTime(14, 5)));
    guion->responder("frm_registro_recepcion_documento", [&](ui::form_base& base) {
        auto& f = dynamic_cast<admin::frm_registro_recepcion_documento&>(base);
        EXPECT_EQ(f.cmbhora->value(), "14");
        EXPECT_EQ(f.cmbminuto->value(), "05");
        llenar(f, escaneo);
        // The trigger refuses any new row in gen_archivos. It is created once the form is filled
        // and dropped right after the click, so only the first try fails.
        sentencia("CREATE OR REPLACE TRIGGER zt_rechazo BEFORE INSERT ON gen_archivos FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Archivo bloqueado'");
        f.btnregistrar->click();
        sentencia("DROP TRIGGER IF EXISTS zt_rechazo");
        EXPECT_FALSE(f.cerrado());
        // No document remains without its scan, so a failure to store the scan takes the
        // document's row with it.
        EXPECT_EQ(documentos("MINISTERIO DE LA PRODUCCION"), 0);
        EXPECT_EQ(contador("MP002"), 101);
        EXPECT_EQ(contador("GEN14"), 101);
        // Pressed again on the same form without filling anything in: the failed try must have
        // kept every field.
        f.btnregistrar->click();
    });
    const Valor id = ui::abrir("frm_registro_recepcion_documento").retorno;
    // One message for each press, in order: the server's text from the failed try and then the
    // confirmation.
    EXPECT_EQ(msg().textos(),
              (QStringList{"No se ha podido ejecuta el comando\nArchivo bloqueado", "Registro Efecutado"}));
    EXPECT_EQ(documentos("MINISTERIO DE LA PRODUCCION"), 1);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_archivos WHERE id_documento = ?", {id}).entero(), 1);
    EXPECT_EQ(leer("SELECT id_registro FROM mp_documento WHERE nomremite = 'MINISTERIO DE LA PRODUCCION'").texto(),
              id.texto());
    // The counter was seeded at 100 and the failed try used 101, so the second try gets 102. The
    // scan's own counter moves the same way, as the next line shows.
    EXPECT_EQ(id.texto(), "0000000102");
    EXPECT_EQ(leer("SELECT id_registro FROM gen_archivos WHERE id_documento = ?", {id}).texto(), "0000000102");
}

TEST_F(Recepcion, LosBotonesDelDiaMuestranLosDocumentosDeCadaDia) {
    // The 27th has no documents, so the register opens empty, and one step back or one step
    // forward leads to days that have some.
    reloj(QDateTime(QDate(2026, 7, 27), QTime(10, 0)));
    admin::frm_documentos_recepcionados f;
    ASSERT_TRUE(f.init({}));
    // Reads the grid's cursor at each call, so the same lambda serves after every change of day.
    const auto ids = [&] {
        QStringList r;
        for (int i = 0; i < f.grddocumentos->cursor().num_filas(); ++i) r << f.grddocumentos->cursor().valor(i, 0).texto();
        return r;
    };
    EXPECT_EQ(f.txtfecha->value(), QDate(2026, 7, 27));
    EXPECT_EQ(ids(), QStringList{});
    f.btnanterior->click();
    EXPECT_EQ(f.txtfecha->value(), QDate(2026, 7, 26));
    EXPECT_EQ(ids(), (QStringList{"0000000003", "0000000002"}));
    // Two steps forward from the 26th pass the empty 27th and reach the 28th.
    f.btnsiguiente->click();
    f.btnsiguiente->click();
    EXPECT_EQ(ids(), QStringList{"0000000004"});
    EXPECT_EQ(f.grddocumentos->modelo().headerData(2, Qt::Horizontal).toString(), "Documento");
    EXPECT_TRUE(f.grddocumentos->isColumnHidden(5));

    // The scan opens on a double click; a document without one says so and opens nothing.
    f.btnanterior->click();
    f.btnanterior->click();
    // On the 26th, row 1 is 0000000002, which has a scan, and row 0 is 0000000003, whose file is
    // empty. One file opened and one message is therefore the right result for both.
    for (int fila : {1, 0}) {
        f.grddocumentos->set_fila_actual(fila);
        emit f.grddocumentos->doubleClicked(f.grddocumentos->modelo().index(fila, 0));
    }
    EXPECT_EQ(abiertos.size(), 1);
    EXPECT_EQ(msg().textos(), QStringList{"No se desargo el archivo"});

    // A registered document shows at once.
    guion->responder_con("frm_registro_recepcion_documento", Valor("0000000099"));
    // The scripted reply only returns an identifier and registers nothing, so the row is inserted
    // by hand. Its date is the day on show, and refilling the grid takes it from 2 rows to 3.
    sentencia("INSERT INTO mp_documento (id_registro, id_tdocumento, nomremite, fecrecepcion) VALUES"
              " ('0000000099', '002', 'NUEVO', '2026-07-26')");
    f.btnagregar->click();
    EXPECT_EQ(ids().size(), 3);
}

TEST_F(Recepcion, UnRemitenteMuestraSusDocumentosDeTodosLosPeriodos) {
    admin::frm_consulta_recepcion f;
    ASSERT_TRUE(f.init({}));
    // Lists the first column of any of the three grids, which is what the user reads in each.
    const auto columna0 = [](const ui::grddatos* g) {
        QStringList r;
        for (int i = 0; i < g->cursor().num_filas(); ++i) r << g->cursor().valor(i, 0).texto();
        return r;
    };
    // Periods come newest first and the first is chosen, so the senders below are those of July,
    // in alphabetical order.
    EXPECT_EQ(columna0(f.grdperiodo), (QStringList{"JULIO - 2026", "JUNIO - 2026"}));
    EXPECT_EQ(f.grdperiodo->fila_actual(), 0);
    EXPECT_EQ(columna0(f.grdremitentes), (QStringList{"BANCO", "MUNICIPALIDAD", "SUNAT"}));

    // The search looks at the beginning of the name and ignores case. It moves the grid to row 2,
    // and this fills the documents of that sender.
    QTest::keyClicks(f.txtbuscar, "su");
    EXPECT_EQ(f.grdremitentes->fila_actual(), 2);
    // Both periods' documents of the sender, oldest first.
    EXPECT_EQ(columna0(f.grddocumento), (QStringList{"OFICIO OF-1", "CARTA CA-2"}));
    // The first document is chosen by itself and its details are shown: received on 15/06/2026 at
    // 10:00, with 3 folios.
    EXPECT_EQ(f.txtrecepcionado->text(), "15/06/2026 10:00");
    EXPECT_EQ(f.txtdirigido->text(), "TORRES VEGA JUAN");
    EXPECT_EQ(f.txtcargo->text(), "ADMINISTRADOR");
    EXPECT_EQ(f.txtfolio->text(), "3");
    EXPECT_EQ(f.txtregistrado->text(), "MPARTES");
    // A text no sender begins with leaves what is shown.
    QTest::keyClicks(f.txtbuscar, "x");
    EXPECT_EQ(f.grdremitentes->fila_actual(), 2);
    EXPECT_EQ(f.txtmotivo->text(), "FISCALIZACION");

    // Choosing the other document changes the details. It is also the one with a scan, so the
    // button has a file to open.
    f.grddocumento->set_fila_actual(1);
    EXPECT_EQ(f.txtobserva->text(), "URGENTE");
    f.btnver->click();
    EXPECT_EQ(abiertos.size(), 1);

    // The older period: its own senders, the search emptied, the first chosen; still every period.
    f.grdperiodo->set_fila_actual(1);
    EXPECT_EQ(f.txtbuscar->text(), "");
    // Only one sender has documents in June, but choosing it lists the July document as well: the
    // period limits the senders and not their documents.
    EXPECT_EQ(columna0(f.grdremitentes), QStringList{"SUNAT"});
    EXPECT_EQ(columna0(f.grddocumento), (QStringList{"OFICIO OF-1", "CARTA CA-2"}));
}

TEST_F(Recepcion, CatalogoDeTipos) {
    admin::frm_tipo_docum_recep f;
    ASSERT_TRUE(f.init({}));
    // Two buttons serve every state. While browsing, btn1 starts a new kind and btn2 edits the
    // current one; while creating or editing, btn1 saves, and btn2 cancels a new kind.
    EXPECT_EQ(f.btn1->text(), "Nuevo");
    EXPECT_FALSE(f.txtdescripcion->isEnabled());
    EXPECT_EQ(f.txtid->text(), "001");
    const long long antes = leer("SELECT COUNT(*) FROM mp_tipodocumento").entero();

    // "Cancelar" while creating writes nothing and draws no identifier.
    const long long contador = leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'MP001'").entero();
    // A new kind is active from the start and its box is locked. The grid is locked as well, so
    // the selection cannot move while the form is being filled.
    f.btn1->click();
    EXPECT_EQ(f.estado(), admin::frm_tipo_docum_recep::Estado::Nuevo);
    EXPECT_EQ(f.chkactivo->value(), 1);
    EXPECT_FALSE(f.chkactivo->isEnabled());
    EXPECT_FALSE(f.grdtipos->isEnabled());
    QTest::keyClicks(f.txtdescripcion, "memorando");
    // Here btn2 cancels. The counter is compared as well as the rows, because an identifier drawn
    // on entering the state would leave it one higher.
    f.btn2->click();
    EXPECT_EQ(f.estado(), admin::frm_tipo_docum_recep::Estado::Navegar);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM mp_tipodocumento").entero(), antes);
    EXPECT_EQ(leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'MP001'").entero(), contador);

    // Saved without a description: stored empty, active, selected after the refill.
    f.btn1->click();
    // The first press starts a new kind and this second one saves it, with nothing typed in
    // between.
    f.btn1->click();
    EXPECT_EQ(f.estado(), admin::frm_tipo_docum_recep::Estado::Navegar);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM mp_tipodocumento").entero(), antes + 1);
    // After saving, the form already shows the new row, so its identifier can be read from the
    // box.
    const QString nuevo = f.txtid->text();
    EXPECT_FALSE(nuevo.isEmpty());
    // The brackets make an empty description visible: "[]1" is an empty text followed by estado 1.
    EXPECT_EQ(leer("SELECT CONCAT('[', descripcion, ']', estado) FROM mp_tipodocumento WHERE id_tdoc = ?", {Valor(nuevo)})
                  .texto(),
              "[]1");

    // Editing: the kind made inactive and renamed.
    f.btn2->click();
    EXPECT_TRUE(f.chkactivo->isEnabled());
    // The stored description is empty, so the typed text becomes the whole of it, and it is saved
    // in capitals.
    QTest::keyClicks(f.txtdescripcion, "acta");
    f.chkactivo->set_value(0);
    f.btn1->click();
    EXPECT_EQ(leer("SELECT CONCAT(descripcion, '|', estado) FROM mp_tipodocumento WHERE id_tdoc = ?", {Valor(nuevo)})
                  .texto(),
              "ACTA|0");
    // The kind is still selected although it is now inactive, so the catalogue lists inactive
    // kinds too, unlike the combo for registering.
    EXPECT_EQ(f.txtid->text(), nuevo);
}

}  // namespace
