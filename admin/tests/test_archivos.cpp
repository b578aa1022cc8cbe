// Files kept in the database: storing (one statement, and the two-step form), reading back into
// TmpFiles, what is refused before anything is written, and the three screens offscreen with the
// file dialog and the desktop opener answered by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "admin/archivo.h"
#include "admin/frm_archivos.h"
#include "archivos_prueba.h"
#include "zentavo/sistema.h"

namespace {

using zv::Valor;

// Adds the rows the file screens need and helpers that look at both sides of a stored file: its
// row in gen_archivos and what lies on disk under the test's folder.
class Archivos : public admin::prueba::BaseArchivos {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Two types with awkward extensions: 90 carries a path step and 91 a script extension.
        // They are also counted in the type list that the upload screen shows.
        sentencia("REPLACE INTO gen_archivos_tipo VALUES ('90', 'SUBIR CARPETA', '../x'), ('91', 'GUION', 'sh')");
        sentencia("REPLACE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('001', 'FACTURA')");
        sentencia("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo,"
                  " razsocial) VALUES ('D000000001', 'I', '001', 'F001', '00000012', 'COMERCIAL SAN JUAN SAC')");
    }

    // A file of the test's own folder with that content.
    QString archivo(const QString& nombre, const QByteArray& contenido) const {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The file is
        // flushed and closed when f goes out of scope, before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // Counts rows whether or not they have content, unlike archivos_x_documento, which leaves out
    // a row still waiting for its upload.
    static long long filas(const QString& id_documento) {
        return leer("SELECT COUNT(*) FROM gen_archivos WHERE id_documento = ?", {Valor(id_documento)}).entero();
    }
    // Every file under the test's folder, relative to it.
    QStringList archivos_en_carpeta() const {
        QStringList r;
        // Hidden and system files are included so that an unexpected file of that kind is noticed
        // too. The list is sorted because directory order is not fixed, and the tests compare
        // whole lists.
        const QDir raiz(carpeta.path());
        QDirIterator it(carpeta.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) r << raiz.relativeFilePath(it.next());
        r.sort();
        return r;
    }
    // A trigger that refuses, dropped when the case ends.
    struct Disparador {
        // cuando holds the timing and the event, for example BEFORE DELETE. While the object
        // lives, that operation on gen_archivos fails with the message below, which the screens
        // are expected to show. One fixed trigger name is used, so two objects at once would
        // replace each other.
        explicit Disparador(const char* cuando) {
            sentencia(QStringLiteral("CREATE OR REPLACE TRIGGER zt_rechazo %1 ON gen_archivos FOR EACH ROW "
                                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Archivo bloqueado'")
                          .arg(QLatin1String(cuando)));
        }
        // Running in the destructor removes the trigger even when a failed ASSERT leaves the test
        // early. Otherwise later tests would find the table blocked.
        ~Disparador() { sentencia("DROP TRIGGER IF EXISTS zt_rechazo"); }
    };

};

// The 256 byte values repeated 64 times, 16384 bytes in all. Zero bytes, quotes and invalid UTF-8
// are among them, so a conversion to text anywhere on the way would change the content.
QByteArray todos_los_bytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(static_cast<char>(i));
    return b.repeated(64);
}

// Follows one file through the whole cycle: stored, listed, downloaded twice and opened, with the
// bytes compared after each download.
TEST_F(Archivos, UnArchivoGuardadoVuelveIgualYSeAbreSuCopia) {
    const QByteArray contenido = todos_los_bytes();
    const datos::Archivo a;
    // The blanks around the document id are dropped on storing: the listing below finds the row
    // under P0000001.
    const QString id = a.guardar_archivo(" P0000001 ", "01", "DNI ESCANEADO", archivo("dni.pdf", contenido));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'|').toStdString();

    const auto lista = a.archivos_x_documento("P0000001");
    ASSERT_TRUE(lista.has_value());
    ASSERT_EQ(lista->num_filas(), 1);
    EXPECT_EQ(lista->valor(0, 0).texto(), "DNI ESCANEADO");
    EXPECT_EQ(lista->valor(0, 1).texto(), "DOCUMENTO ESCANEADO PDF");
    EXPECT_EQ(lista->valor(0, "id_registro").texto(), id);

    // Twice: one copy, the second replacing the first.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto ruta = a.descargar_archivo_bd(id);
        ASSERT_TRUE(ruta.has_value());
        EXPECT_EQ(QFileInfo(*ruta).fileName(), id + ".pdf");
        // Both sides are made absolute before comparing, since the temporary folder may be given
        // in another form.
        EXPECT_EQ(QFileInfo(*ruta).absolutePath(), QFileInfo(datos::Archivo::carpeta_temporal()).absoluteFilePath());
        QFile f(*ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), contenido);
        // No execute bit for owner, group or others may be set on the copy.
        EXPECT_FALSE(QFileInfo(*ruta).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    }
    // After two downloads the folder holds a single file, which shows that the name depends on the
    // identifier and not on a counter.
    EXPECT_EQ(QDir(datos::Archivo::carpeta_temporal()).entryList(QDir::Files), QStringList{id + ".pdf"});

    ASSERT_TRUE(a.abrir_archivo_bd(id));
    ASSERT_EQ(abiertos.size(), 1);  // the shell layer's own private copy
    EXPECT_TRUE(abiertos[0].endsWith(id + ".pdf"));
    // The path handed to the desktop lies outside the program's folder, so it is a different file
    // from the copy in TmpFiles.
    EXPECT_FALSE(abiertos[0].startsWith(carpeta.path()));

    EXPECT_FALSE(a.ver_archivo(carpeta.filePath("no_esta.pdf")));
    EXPECT_EQ(msg().textos().constLast(), "El archivo no ha existe");
}

// The two-step form: a row is no file until its content is written.
TEST_F(Archivos, UnaFilaSinContenidoNoSeListaNiSeDescarga) {
    const datos::Archivo a;
    // The row is inserted by hand, so its identifier has to be drawn first. Every later step of
    // the test refers to the row by it.
    const QString id = zv::ctx().osistema->generar_indice("GEN14");
    zv::Registro r;
    r.set("id_registro", Valor(id));
    r.set("id_documento", Valor(" R0000001 "));
    r.set("id_tipo", Valor("02"));
    r.set("descripcion", Valor("FOTO"));
    ASSERT_EQ(a.insertar_linea_archivo(r), 1);
    // The row exists at this point, as the insert returned 1, yet the listing is empty because no
    // content has been written.
    EXPECT_TRUE(a.archivos_x_documento("R0000001")->vacio());
    EXPECT_FALSE(a.descargar_archivo_bd(id).has_value());
    EXPECT_EQ(msg().textos().constLast(), "No se desargo el archivo");

    // A failed upload leaves it unlisted; the one that succeeds lists it.
    EXPECT_FALSE(a.subir_archivo_bd(id, carpeta.filePath("no_esta.jpg")));
    EXPECT_EQ(msg().textos().constLast(), "La ruta que ha cargado no existe");
    EXPECT_TRUE(a.archivos_x_documento("R0000001")->vacio());
    ASSERT_TRUE(a.subir_archivo_bd(id, archivo("foto.jpg", "JFIF")));
    EXPECT_EQ(a.archivos_x_documento("R0000001")->num_filas(), 1);

    // An identifier that names no row writes nothing and says so.
    EXPECT_FALSE(a.subir_archivo_bd("9999999999", archivo("otra.jpg", "X")));
    EXPECT_EQ(msg().textos().constLast(), "No existe el registro del archivo 9999999999");
    // An empty identifier is refused as well, even though the file itself exists.
    EXPECT_FALSE(a.subir_archivo_bd("", archivo("otra.jpg", "X")));
}

// Each refusal must leave the row count as it was and give exactly one message. The size limit is
// then tried from both sides: one byte over is refused, the exact size is stored.
TEST_F(Archivos, LoQueNoSeGuardaNoDejaFila) {
    // resize sets the length without writing data, so the oversized file costs almost nothing to
    // create.
    QFile grande(carpeta.filePath("grande.pdf"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(datos::Archivo::kTamanoMaximo + 1));  // sparse: never read
    grande.close();
    struct Caso {
        const char* nombre;
        QString documento, tipo, ruta;
        QString mensaje;
    };
    // Each case breaks one condition and keeps the others valid, so the expected message can come
    // only from that condition.
    const Caso casos[] = {
        {"no existe el archivo", "P0000002", "01", carpeta.filePath("no_esta.pdf"), "La ruta que ha cargado no existe"},
        {"supera el límite", "P0000002", "01", grande.fileName(), datos::Archivo::texto_tamano_maximo()},
        {"sin registro dueño", "  ", "01", archivo("a.pdf", "%PDF"), "Falta el registro al que pertenece el archivo"},
        {"tipo desconocido", "P0000002", "77", archivo("a.pdf", "%PDF"), "El tipo de archivo no está registrado"},
    };
    // Counted over the whole table and not by document, since the case with a blank owner would
    // not appear under any id.
    const long long antes = leer("SELECT COUNT(*) FROM gen_archivos").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg().limpiar();
        EXPECT_TRUE(datos::Archivo().guardar_archivo(c.documento, c.tipo, "X", c.ruta).isEmpty());
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_archivos").entero(), antes);

    // The file at the limit itself is stored and comes back whole.
    ASSERT_TRUE(grande.open(QIODevice::ReadWrite));
    // The same file is cut back by one byte, from the limit plus one to the limit.
    ASSERT_TRUE(grande.resize(datos::Archivo::kTamanoMaximo));
    grande.close();
    const QString id = datos::Archivo().guardar_archivo("P0000002", "01", "LIMITE", grande.fileName());
    ASSERT_FALSE(id.isEmpty());
    // The length is measured by the server, so a content cut short on the way in would show here.
    EXPECT_EQ(leer("SELECT LENGTH(archivo) FROM gen_archivos WHERE id_registro = ?", {Valor(id)}).entero(),
              datos::Archivo::kTamanoMaximo);
}

// The copy's name comes from the identifier and the type's extension only: a type that would
// climb out of TmpFiles writes nothing, and one the shell layer does not open opens nothing.
TEST_F(Archivos, LaCopiaTemporalSoloLlevaLetrasYCifras) {
    const datos::Archivo a;
    // Storing succeeds for both types. The extension matters later, when a name for the copy has
    // to be built from it.
    const QString arriba = a.guardar_archivo("P0000003", "90", "A", archivo("a.txt", "#!/bin/sh\n"));
    const QString guion_sh = a.guardar_archivo("P0000003", "91", "B", archivo("b.txt", "#!/bin/sh\n"));
    ASSERT_FALSE(arriba.isEmpty());
    ASSERT_FALSE(guion_sh.isEmpty());
    // Taken after the two source files were created, so that they do not count as files left by
    // the download.
    const QStringList antes = archivos_en_carpeta();

    msg().limpiar();
    EXPECT_FALSE(a.abrir_archivo_bd(arriba));
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos()[0].startsWith("No se descargo el Archivo")) << msg().textos()[0].toStdString();
    // The whole folder is compared, not just TmpFiles, because the extension ../x would place the
    // copy one level higher.
    EXPECT_EQ(archivos_en_carpeta(), antes);

    msg().limpiar();
    // Here the copy may be written, but the shell layer refuses the extension, so nothing reaches
    // the desktop.
    EXPECT_FALSE(a.abrir_archivo_bd(guion_sh));
    EXPECT_EQ(msg().textos(), QStringList{"No se permite abrir archivos de tipo .sh"});
    EXPECT_TRUE(abiertos.isEmpty());
    // Only inside TmpFiles, and never executable.
    const QString copia = QDir(datos::Archivo::carpeta_temporal()).filePath(guion_sh + ".sh");
    // Accepts the .sh copy as the single possible newcomer. Any other new path fails and is
    // printed.
    for (const QString& n : archivos_en_carpeta()) EXPECT_TRUE(antes.contains(n) || n == "TmpFiles/" + guion_sh + ".sh") << n.toStdString();
    EXPECT_FALSE(QFileInfo(copia).isExecutable());

    // An identifier that is no plain name (a row written by hand) is refused the same way.
    sentencia("INSERT INTO gen_archivos VALUES ('../../z', 'P0000003', '01', 'C', 'x')");
    msg().limpiar();
    EXPECT_FALSE(a.descargar_archivo_bd("../../z").has_value());
    // The one file more than before is the .sh copy of the previous step; the refused identifier
    // adds none.
    EXPECT_EQ(archivos_en_carpeta().size(), antes.size() + 1);
}

TEST_F(Archivos, PantallasSinIdentificadorNoSeAbren) {
    // A null and a text of blanks both count as no identifier, and the three screens must refuse
    // to open with either.
    for (const char* p : {"frm_adjuntos_general", "frm_archivos_x_documento", "frm_cargar_documentio"}) {
        for (const Valor& v : {Valor(), Valor("   ")}) {
            SCOPED_TRACE(p);
            const ui::Apertura ap = ui::abrir(QString::fromLatin1(p), {v});
            EXPECT_FALSE(ap.abierta);
        }
    }
}

// The upload screen worked as a user would: description, type, the dialog's answer, "Cargar".
ui::GuionPantallas::Accion cargar_con(const QString& descripcion, const QString& tipo, const QString& ruta,
                                      std::shared_ptr<ui::DialogosGuion> dialogos) {
    // Captured by value because the action runs later, when the screen opens and this function has
    // returned. The copied pointer also keeps the dialog script alive until then.
    return [=](ui::form_base& f) {
        auto& s = dynamic_cast<admin::frm_cargar_documentio&>(f);
        QTest::keyClicks(s.txtdescripcion, descripcion);
        s.cmbtipo->set_value(tipo);
        // The answer has to be queued before the click, which opens the dialog and takes it at
        // once.
        dialogos->responder(ruta);
        s.btnarchivo->click();
        s.btncargar->click();
    };
}

// Both list screens share adjuntos_base, so one script drives them: an empty grid at first, then
// the new file in it after an upload made from inside the screen.
TEST_F(Archivos, UnRegistroSinArchivosMuestraGrillaVaciaYLuegoElSubido) {
    for (const char* pantalla : {"frm_adjuntos_general", "frm_archivos_x_documento"}) {
        SCOPED_TRACE(pantalla);
        // Captured by reference, which works because ui::abrir runs the action while this pass of
        // the loop is still alive.
        guion->responder(pantalla, [&](ui::form_base& f) {
            auto& s = dynamic_cast<admin::adjuntos_base&>(f);
            EXPECT_EQ(s.grdarchivos->cursor().num_filas(), 0);
            // Queued from inside the outer screen's action and before the click on btnsubir, since
            // that click opens the upload screen.
            guion->responder("frm_cargar_documentio",
                             cargar_con("recibo de luz", "01", archivo("luz.pdf", "%PDF-1.4"), dialogos));
            s.btnsubir->click();
            ASSERT_EQ(s.grdarchivos->cursor().num_filas(), 1);
            // Typed in lower case and shown in capitals: "recibo de luz" becomes "RECIBO DE LUZ".
            EXPECT_EQ(s.grdarchivos->modelo().data(s.grdarchivos->modelo().index(0, 0)).toString(), "RECIBO DE LUZ");
            s.cerrar();
        });
        // A different owner for each screen, so the count of 1 below is not disturbed by the other
        // pass.
        const QString id = QString::fromLatin1(pantalla) == "frm_adjuntos_general" ? "A0000001" : "A0000002";
        EXPECT_EQ(ui::abrir(QString::fromLatin1(pantalla), {Valor(id)}).retorno, Valor(1));
        EXPECT_EQ(filas(id), 1);
    }
    // The upload asked for the chosen type's files.
    ASSERT_FALSE(dialogos->pedidos().empty());
    EXPECT_EQ(dialogos->pedidos()[0].extension, "pdf");
    EXPECT_FALSE(dialogos->pedidos()[0].carpeta);
}

// The same screen serves two kinds of owner. One with no issued document behind it must leave the
// header boxes empty without hiding its files.
TEST_F(Archivos, ConUnaPersonaLaCabeceraQuedaEnBlancoYSeListanSusArchivos) {
    const datos::Archivo a;
    a.guardar_archivo("P0000004", "02", "FOTO CARNET", archivo("f.jpg", "JFIF"));
    a.guardar_archivo("D000000001", "04", "ARCHIVO XML FIRMADO Y ENVIADO", archivo("f.xml", "<x/>"));
    struct Caso {
        const char* id;
        QStringList cabecera;
        QString archivo;
    };
    // P0000004 has no row in ctb_docemitidos_cab, hence five empty texts. D000000001 takes its
    // texts from the row inserted for the suite.
    const Caso casos[] = {
        {"P0000004", {"", "", "", "", ""}, "FOTO CARNET"},
        {"D000000001", {"INGRESO", "FACTURA", "F001", "00000012", "COMERCIAL SAN JUAN SAC"}, "ARCHIVO XML FIRMADO Y ENVIADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        guion->responder("frm_archivos_x_documento", [&](ui::form_base& f) {
            auto& s = dynamic_cast<admin::frm_archivos_x_documento&>(f);
            EXPECT_EQ((QStringList{s.txttipodoc->text(), s.txtdocumento->text(), s.txtserie->text(),
                                   s.txtcorrelativo->text(), s.txtrazsocial->text()}),
                      c.cabecera);
            ASSERT_EQ(s.grdarchivos->cursor().num_filas(), 1);
            EXPECT_EQ(s.grdarchivos->cursor().valor(0, 0).texto(), c.archivo);
            // A double click opens the file.
            s.grdarchivos->set_fila_actual(0);
            // The signal is emitted directly, so no mouse position has to be worked out. The
            // current row is set first, as a real double click would do.
            emit s.grdarchivos->doubleClicked(s.grdarchivos->modelo().index(0, 0));
        });
        // abiertos gathers the openings of the whole test, so it is emptied to make the expected 1
        // belong to this case.
        abiertos.clear();
        EXPECT_EQ(ui::abrir("frm_archivos_x_documento", {Valor(c.id)}).retorno, Valor(1));
        EXPECT_EQ(abiertos.size(), 1);
    }
}

// One row goes through three attempts: answered No, answered Yes with the server refusing, and
// answered Yes. The grid and the table must agree after each.
TEST_F(Archivos, EliminarPreguntaYSoloRefrescaTrasBorrar) {
    const QString id = datos::Archivo().guardar_archivo("P0000005", "01", "CONTRATO", archivo("c.pdf", "%PDF"));
    ASSERT_FALSE(id.isEmpty());
    struct Caso {
        const char* nombre;
        zv::Respuesta respuesta;
        bool bloqueado;
        int quedan;
        QStringList mensajes;
    };
    // The order matters, because the cases share the same row and the last one deletes it. The
    // question itself is recorded among the messages, so it heads each list.
    const Caso casos[] = {
        {"No", zv::Respuesta::No, false, 1, {"¿Esta seguro de eliminar el registroa?"}},
        {"Sí, falla", zv::Respuesta::Si, true, 1,
         {"¿Esta seguro de eliminar el registroa?", "No se ha podido ejecuta el comando\nArchivo bloqueado"}},
        {"Sí", zv::Respuesta::Si, false, 0, {"¿Esta seguro de eliminar el registroa?"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The optional gives the trigger the lifetime of one pass, so the third case runs without
        // it.
        std::optional<Disparador> d;
        if (c.bloqueado) d.emplace("BEFORE DELETE");
        msg().limpiar();
        // The answer is given before the screen opens, because the question is asked during the
        // click on btneliminar.
        msg().responder(c.respuesta);
        guion->responder("frm_adjuntos_general", [&](ui::form_base& f) {
            auto& s = dynamic_cast<admin::adjuntos_base&>(f);
            s.grdarchivos->set_fila_actual(0);
            s.btneliminar->click();
            // Checked inside the screen, to catch a grid refreshed after a failed delete as well
            // as one not refreshed after a good one.
            EXPECT_EQ(s.grdarchivos->cursor().num_filas(), c.quedan);
        });
        EXPECT_EQ(ui::abrir("frm_adjuntos_general", {Valor("P0000005")}).retorno, Valor(1));
        EXPECT_EQ(msg().textos(), c.mensajes);
        EXPECT_EQ(filas("P0000005"), c.quedan);
    }
}

// First the three missing fields in turn, then the type list, and last a refusal by the server
// with the screen left open for a second attempt.
TEST_F(Archivos, CargarRevisaEnOrdenYNoDejaNadaSiFalla) {
    struct Caso {
        const char* nombre;
        const char* descripcion;
        const char* tipo;
        bool elegir;
        const char* mensaje;
    };
    // Each case leaves out one field. In the first two the file button is pressed as well, to see
    // that it refuses before asking for a path.
    const Caso casos[] = {
        {"sin descripción", "", "01", true, "Seleccione Descripción"},
        {"sin tipo", "X", "", true, "Seleccione tipo de archivo"},
        {"sin ruta", "X", "01", false, "Seleccione ruta de archivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos->limpiar();
        msg().limpiar();
        guion->responder("frm_cargar_documentio", [&](ui::form_base& f) {
            auto& s = dynamic_cast<admin::frm_cargar_documentio&>(f);
            QTest::keyClicks(s.txtdescripcion, QString::fromLatin1(c.descripcion));
            s.cmbtipo->set_value(QString::fromLatin1(c.tipo));
            if (c.elegir) s.btnarchivo->click();
            s.btncargar->click();
        });
        // The screen returns X when it closes without storing, in contrast to the new row's
        // identifier on success.
        EXPECT_EQ(ui::abrir("frm_cargar_documentio", {Valor("P0000006")}).retorno, Valor("X"));
        // Only the first message is compared: in the first two cases the file button complains
        // before the upload button is reached.
        EXPECT_EQ(msg().textos().value(0), QString::fromUtf8(c.mensaje));
        // The file button opens no dialog before a description and a type.
        EXPECT_EQ(dialogos->pedidos().size(), c.elegir && QString::fromUtf8(c.mensaje) == "Seleccione ruta de archivo" ? 1u : 0u);
    }
    EXPECT_EQ(filas("P0000006"), 0);

    // The types as the server lists them, nothing chosen at first.
    guion->responder("frm_cargar_documentio", [&](ui::form_base& f) {
        auto& s = dynamic_cast<admin::frm_cargar_documentio&>(f);
        EXPECT_EQ(s.cmbtipo->value(), "");
        // The count includes types 90 and 91 added for this suite, so adding a type there changes
        // it.
        EXPECT_EQ(s.cmbtipo->count(), 5);
        EXPECT_EQ(s.cmbtipo->itemText(0), "DOCUMENTO ESCANEADO PDF");
    });
    ui::abrir("frm_cargar_documentio", {Valor("P0000006")});

    // A content the server refuses: its message, no row, the screen open; then "Cargar" again
    // stores exactly one.
    const QString ruta = archivo("d.pdf", "%PDF");
    msg().limpiar();
    guion->responder("frm_cargar_documentio", [&](ui::form_base& f) {
        auto& s = dynamic_cast<admin::frm_cargar_documentio&>(f);
        QTest::keyClicks(s.txtdescripcion, "DECLARACION");
        s.cmbtipo->set_value("01");
        dialogos->responder(ruta);
        s.btnarchivo->click();
        {
            // The inner braces end the trigger's life before the second click, which can then
            // succeed with the fields still filled in.
            Disparador d("BEFORE INSERT");
            s.btncargar->click();
        }
        EXPECT_FALSE(s.cerrado());
        EXPECT_EQ(filas("P0000006"), 0);
        EXPECT_TRUE(datos::Archivo().archivos_x_documento("P0000006")->vacio());
        s.btncargar->click();
    });
    // On success the screen returns the new row's identifier, which the last query uses to find
    // the owner.
    const Valor id = ui::abrir("frm_cargar_documentio", {Valor("P0000006")}).retorno;
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando\nArchivo bloqueado"});
    EXPECT_EQ(filas("P0000006"), 1);
    EXPECT_EQ(leer("SELECT id_documento FROM gen_archivos WHERE id_registro = ?", {id}).texto(), "P0000006");
}

}  // namespace
