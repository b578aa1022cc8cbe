// The member code change on the server: the counter's rule, every column of the list of person
// columns following it (and a table that names a person missing from that list), and the one
// transaction (a failure at the end, two workstations on one code).
#include <gtest/gtest.h>

#include <QTest>

#include "dos_estaciones.h"
#include "members/frm_cambio_codigo.h"
#include "members/generales.h"
#include "members_prueba.h"

namespace {

using zv::Valor;

// Asks the server to change a person's id to a member code, then reads the database back to see
// which rows moved. A test makes its person with persona(), which also adds one row for each
// column listed in gen_columnas_persona. cambiar() then requests the change, and comparing filas()
// with todas() shows whether the rows still carry the old id or the new one. The tests share the
// counter row GEN01 of prg_tablas, which SetUp puts at a known number, so the expected codes are
// worked out from it. The screen tests reuse these helpers through a derived fixture and go
// through the form's widgets instead.
class CambioCodigo : public members::prueba::BaseMiembros {
protected:
    void SetUp() override {
        BaseMiembros::SetUp();
        // With the counter at 4710 the next number is 4711, and the codes expected by the tests
        // that keep this value follow from that.
        ASSERT_EQ(sentencia("UPDATE prg_tablas SET Valor_Indice = 4710 WHERE Id_Tabla = 'GEN01'"), 1);
    }
    // The columns that hold a person's id, as gen_columnas_persona lists them (the person's own
    // row apart).
    static std::vector<std::pair<QString, QString>> columnas_persona() {
        conexion::Ambito a;
        // The ORDER BY gives the same sequence at each call, so the lists that filas() builds
        // before and after a change can be compared entry by entry.
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT tabla, columna FROM gen_columnas_persona WHERE sigue = 1 ORDER BY tabla, columna"));
        std::vector<std::pair<QString, QString>> r;
        // A failed query gives an empty list, and filas() then counts only the person's own row.
        if (c)
            for (int f = 0; f < c->num_filas(); ++f) r.emplace_back(c->valor(f, 0).texto(), c->valor(f, 1).texto());
        return r;
    }
    // One row of `tabla` whose `columna` names `id`: every key column and every required column
    // without a default gets a value of its type, unique for the column and the person ("Z", the
    // n-th column of the list and the id, cut from the left to the column's width), which no
    // seeded row has.
    static void fila_que_nombra(const QString& tabla, const QString& columna, int n, const QString& id) {
        conexion::Ambito a;
        // The query keeps three kinds of column: the one that must name the person, the required
        // ones without a default, and the members of a unique index, which would collide if left
        // at their default. Auto-increment and generated columns are left out because the server
        // fills them itself.
        const auto cols = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT c.COLUMN_NAME, c.DATA_TYPE, IFNULL(c.CHARACTER_MAXIMUM_LENGTH, 0) FROM information_schema.COLUMNS c"
                           " WHERE c.TABLE_SCHEMA = DATABASE() AND c.TABLE_NAME = ? AND c.EXTRA NOT LIKE '%auto_increment%'"
                           " AND c.IS_GENERATED = 'NEVER'"
                           " AND (c.COLUMN_NAME = ? OR (c.IS_NULLABLE = 'NO' AND c.COLUMN_DEFAULT IS NULL)"
                           "      OR EXISTS (SELECT 1 FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA = c.TABLE_SCHEMA"
                           "                 AND s.TABLE_NAME = c.TABLE_NAME AND s.COLUMN_NAME = c.COLUMN_NAME AND s.NON_UNIQUE = 0))"
                           " ORDER BY c.ORDINAL_POSITION"),
            {Valor(tabla), Valor(columna)});
        ASSERT_TRUE(cols && !cols->vacio()) << tabla.toStdString();
        QStringList nombres;
        std::vector<Valor> valores;
        // Names and values grow together, one of each per column, so the nth placeholder of the
        // INSERT receives the value of the nth name.
        for (int f = 0; f < cols->num_filas(); ++f) {
            const QString nombre = cols->valor(f, 0).texto();
            const QString tipo = cols->valor(f, 1).texto();
            nombres << u'`' + nombre + u'`';
            // The tested column is checked first so that it gets the whole id, whatever its type.
            // Other text columns are cut to fit: with n = 3, id 70000001 and width 10,
            // "0370000001" keeps its last 9 characters and gives "Z370000001"; with width 8 it
            // gives "Z0000001". Cutting on the left keeps the end of the id, which is where the
            // persons of one test differ.
            if (nombre == columna)
                valores.emplace_back(id);
            else if (tipo.contains(QLatin1String("char")) || tipo.contains(QLatin1String("text")))
                valores.emplace_back(u'Z' + (QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + id)
                                                .right(static_cast<int>(cols->valor(f, 2).entero()) - 1));
            else if (tipo.contains(QLatin1String("date")))
                valores.emplace_back(QDate(2024, 1, 1));
            else
                valores.emplace_back(zv::Decimal(n));
        }
        // Table and column names cannot be bound as parameters, so they go into the text, while
        // the values are bound. The placeholder list is one "?" repeated as many times as there
        // are names.
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                                .arg(tabla, nombres.join(u','), QStringList(nombres.size(), QStringLiteral("?")).join(u',')),
                            valores),
                  1)
            << tabla.toStdString() << "." << columna.toStdString();
    }
    // A tenant and third party named by a row of every column of the list.
    static void persona(const QString& id) {
        // The id doubles as numdni, so two persons in one test differ there too. The person starts
        // with inquilino and tercero at 1, which lets a test see the flags change or stay.
        ASSERT_EQ(sentencia("INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, inquilino, tercero, id_estado,"
                            " fecregistro, user_registra) VALUES (?, ?, 'ROJAS', 'IVAN', 1, 1, '03', '2024-02-03', 'US009')",
                            {Valor(id), Valor(id)}),
                  1);
        // n starts at 1 and rises with each listed column, so a table listed under two columns
        // gets two rows with different filler numbers.
        int n = 0;
        for (const auto& [tabla, columna] : columnas_persona()) fila_que_nombra(tabla, columna, ++n, id);
    }
    // Rows naming the id: the person's own and those of each column of the list.
    static QStringList filas(const QString& id) {
        // gen_personas is counted apart from the loop because the list leaves out the person's own
        // row.
        QStringList r{QStringLiteral("gen_personas.id_persona=%1")
                          .arg(leer("SELECT COUNT(*) FROM gen_personas WHERE id_persona = ?", {Valor(id)}).entero())};
        for (const auto& [tabla, columna] : columnas_persona())
            r << QStringLiteral("%1.%2=%3")
                     .arg(tabla, columna)
                     .arg(leer(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = ?").arg(tabla, columna), {Valor(id)})
                              .entero());
        return r;
    }
    // Builds the expected value from filas() itself and replaces each count with n: "t.c=1"
    // becomes "t.c=0" for n = 0. A comparison with filas() then fails on exactly the entries whose
    // count is not n, and the names in the output show which column it was.
    static QStringList todas(const QString& id, int n) {
        QStringList r = filas(id);
        for (QString& f : r) f = f.section(u'=', 0, 0) + u'=' + QString::number(n);
        return r;
    }
    // Returns the new id, or an empty string when the call fails or gives no row, so a refusal can
    // be tested like any other result.
    static QString cambiar(const QString& id, const QString& letra, const QString& codigo, bool automatico) {
        const auto c = datos::Generales().cambiar_codigo_socio(id, letra, codigo, automatico);
        return c && !c->vacio() ? c->valor(0, QStringLiteral("id_persona")).texto() : QString();
    }
    static long long contador() { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN01'").entero(); }
    // Reads the last failure kept by gestor_bd, so it belongs right after the refused call, before
    // other statements run. 45000 is the SQLSTATE for errors raised by SIGNAL in the server's own
    // code, which tells a refusal by rule from a broken key or a syntax error.
    static void rechazado(const char* texto) {
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(texto));
    }
};

TEST_F(CambioCodigo, UnCodigoManualSigueElContador) {
    struct Caso {
        const char* persona;
        const char* letra;
        const char* codigo;
        const char* nuevo;  // empty: refused
        long long contador_despues;
    };
    // The order of the cases matters because they share one counter. The first needs it at 4710,
    // where 4712 is one too far; the second moves it to 4711, and the last two expect it to stay
    // there.
    const Caso casos[] = {
        {"70000001", "S", "4712", "", 4710},          // past the next number
        {"70000002", "S", "4711", "S0004711", 4711},  // the next number: the counter moves to it
        {"70000003", "S", "2345", "S0002345", 4711},  // a lower number leaves the counter
        {"70000004", "T", "4712", "T0004712", 4711},  // another letter: the number rule, no draw
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        persona(QString::fromUtf8(c.persona));
        // A refused case has an empty nuevo, which compares equal to the null string cambiar()
        // returns, since Qt treats the two as equal in ==.
        EXPECT_EQ(cambiar(QString::fromUtf8(c.persona), QString::fromUtf8(c.letra), QString::fromUtf8(c.codigo), false),
                  QString::fromUtf8(c.nuevo));
        if (!*c.nuevo) rechazado("No se puede usar el valor de codigo de socio seleccionado");
        EXPECT_EQ(contador(), c.contador_despues);
    }
    // After the manual next number, the next member drawn is one further on, not a repeat.
    persona(QStringLiteral("70000005"));
    // The counter stands at 4711, so the draw gives 4712. T0004712 from the last case does not
    // block it, because the letter is part of the id.
    EXPECT_EQ(cambiar(QStringLiteral("70000005"), QStringLiteral("S"), QString(), true), QStringLiteral("S0004712"));
}

TEST_F(CambioCodigo, TodasLasFilasSiguenALaPersonaYEllaQuedaSoloSocio) {
    persona(QStringLiteral("70000011"));
    // Proves the starting point: each listed column names the person exactly once. Without it, the
    // zero counts expected below could come from rows that were never there.
    ASSERT_EQ(filas(QStringLiteral("70000011")), todas(QStringLiteral("70000011"), 1));
    // The number is padded to seven digits behind the letter, so "305" becomes S0000305.
    EXPECT_EQ(cambiar(QStringLiteral("70000011"), QStringLiteral("S"), QStringLiteral("305"), false),
              QStringLiteral("S0000305"));
    // Both sides are needed: no row may stay on the old id, and each must appear once under the
    // new one, so a row that was lost or doubled also fails.
    EXPECT_EQ(filas(QStringLiteral("70000011")), todas(QStringLiteral("70000011"), 0));
    EXPECT_EQ(filas(QStringLiteral("S0000305")), todas(QStringLiteral("S0000305"), 1));
    // The three flags change; state, registration date and user stay.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', socio, inquilino, tercero, id_estado, fecregistro, user_registra)"
                   " FROM gen_personas WHERE id_persona = 'S0000305'")
                  .texto(),
              QStringLiteral("1|0|0|03|2024-02-03|US009"));
    // 305 is below the next number, 4711, so the counter has no reason to move.
    EXPECT_EQ(contador(), 4710);
}

// The columns of this database's tables named as a person's id (id_persona, id_socio and the
// other names the tables give a person) that the list lacks, and the entries of the list that
// name no column.
QStringList fuera_de_la_lista() {
    conexion::Ambito a;
    // The first half finds columns missing from the list, looking at base tables only so that
    // views do not repeat them. The pattern is anchored and allows one suffix of letters: id_socio
    // and id_socio_nuevo match, id_registro does not. The second half finds list entries without a
    // column and marks them "sin columna". ORDER BY 1 sorts both halves together, which fixes the
    // order the test expects.
    const auto c = gestor_bd::consultar(
        a.cn(),
        QStringLiteral(
            "SELECT CONCAT(c.TABLE_NAME, '.', c.COLUMN_NAME) FROM information_schema.COLUMNS c"
            " JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME"
            " WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE'"
            " AND c.COLUMN_NAME REGEXP '^id_(persona|socio|solicitante|garante|emisor|responsable|inquilino|arrendatario"
            "|cliente|proveedor|beneficiario|titular|aval)(_[a-z]+)?$'"
            " AND NOT EXISTS (SELECT 1 FROM gen_columnas_persona l WHERE l.tabla = c.TABLE_NAME AND l.columna = c.COLUMN_NAME)"
            " UNION ALL"
            " SELECT CONCAT(l.tabla, '.', l.columna, ' sin columna') FROM gen_columnas_persona l"
            " WHERE NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS c WHERE c.TABLE_SCHEMA = DATABASE()"
            "                   AND c.TABLE_NAME = l.tabla AND c.COLUMN_NAME = l.columna)"
            " ORDER BY 1"));
    QStringList r;
    // A failed query returns a text of its own, because an empty list would read as "nothing is
    // missing" and let the test pass.
    if (!c) return {QStringLiteral("consulta fallida")};
    for (int f = 0; f < c->num_filas(); ++f) r << c->valor(f, 0).texto();
    return r;
}

TEST_F(CambioCodigo, CadaColumnaQueNombraAUnaPersonaEstaEnLaLista) {
    EXPECT_EQ(fuera_de_la_lista(), QStringList{});
    // A table added without its entry is caught, and so is an entry whose column went away.
    ASSERT_GE(sentencia("CREATE TABLE zp_nueva (id_registro VARCHAR(10) PRIMARY KEY, id_socio VARCHAR(8) NOT NULL DEFAULT '')"), 0);
    // This entry names a table that does not exist, the opposite case to zp_nueva, which exists
    // but has no entry.
    ASSERT_EQ(sentencia("INSERT INTO gen_columnas_persona (tabla, columna) VALUES ('zp_vieja', 'id_persona')"), 1);
    // The result is stored and the table and entry are removed before it is checked. CREATE TABLE
    // commits at once in this kind of server, so no rollback would take the table away.
    const QStringList hallado = fuera_de_la_lista();
    sentencia("DROP TABLE zp_nueva");
    sentencia("DELETE FROM gen_columnas_persona WHERE tabla = 'zp_vieja'");
    EXPECT_EQ(hallado, (QStringList{"zp_nueva.id_socio", "zp_vieja.id_persona sin columna"}));
}

TEST_F(CambioCodigo, LoQueElServidorRehusaNoEscribeNada) {
    persona(QStringLiteral("70000021"));
    struct Caso {
        const char* persona;
        const char* codigo;
        const char* texto;
    };
    // The refusals cover a code in use, a person who is already a member, an unknown person, and a
    // code that is empty or not a number. 400 is free and below the counter, so in the second and
    // third cases only the person can be the reason.
    const Caso casos[] = {
        {"70000021", "1", "El codigo utilizado ya esta siendo usado"},  // S0000001 is the seeded member
        {"S0000001", "400", "La persona ya esta considerado como socio, no puede hacer este procesos"},
        {"79999999", "400", "El Id. Persona Ingresado no esta registrado"},
        {"70000021", "", "Ingrese el nuevo código a usar"},
        {"70000021", "4a", "Ingrese el nuevo código a usar"},
    };
    for (const Caso& c : casos) {
        // Two cases share the code 400, so the trace carries the person as well.
        SCOPED_TRACE(c.persona + std::string(" ") + c.codigo);
        EXPECT_EQ(cambiar(QString::fromUtf8(c.persona), QStringLiteral("S"), QString::fromUtf8(c.codigo), false),
                  QString());
        rechazado(c.texto);
    }
    EXPECT_EQ(filas(QStringLiteral("70000021")), todas(QStringLiteral("70000021"), 1));
    // S0000400 is the id that the two cases with code 400 would have created.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_personas WHERE id_persona = 'S0000400'").entero(), 0);
    EXPECT_EQ(contador(), 4710);
}

TEST_F(CambioCodigo, UnFalloEnLaUltimaTablaDejaTodoEnElIdAnterior) {
    persona(QStringLiteral("70000031"));
    // Puts the next draw at 5711, the one number the trigger below reacts to.
    ASSERT_EQ(sentencia("UPDATE prg_tablas SET Valor_Indice = 5710 WHERE Id_Tabla = 'GEN01'"), 1);
    // The trigger fails only when a gen_personas row takes the id S0005711, so the error comes in
    // the middle of the change and not from a check made before it. Creating a trigger affects no
    // rows, hence the test for 0 or more.
    ASSERT_GE(sentencia("CREATE TRIGGER prueba_falla_persona BEFORE UPDATE ON gen_personas FOR EACH ROW"
                        " IF NEW.id_persona = 'S0005711' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla';"
                        " END IF"),
              0);
    EXPECT_EQ(cambiar(QStringLiteral("70000031"), QStringLiteral("S"), QString(), true), QString());
    rechazado("falla");
    sentencia("DROP TRIGGER prueba_falla_persona");
    EXPECT_EQ(filas(QStringLiteral("70000031")), todas(QStringLiteral("70000031"), 1));
    // Nothing may remain under the drawn id either, or the change would be half done.
    EXPECT_EQ(filas(QStringLiteral("S0005711")), todas(QStringLiteral("S0005711"), 0));
    // The flags read inquilino, tercero, socio, so "110" is the state persona() left: still a
    // tenant and third party, not a member.
    EXPECT_EQ(leer("SELECT CONCAT(inquilino, tercero, socio) FROM gen_personas WHERE id_persona = '70000031'").texto(),
              QStringLiteral("110"));
    EXPECT_EQ(contador(), 5710);  // the draw is undone with the rest
}

TEST_F(CambioCodigo, DosEstacionesConUnMismoCodigoManual) {
    persona(QStringLiteral("70000041"));
    persona(QStringLiteral("70000042"));
    // Each station writes only the slot of its own number, so the two need no lock between them.
    int hechos[2] = {0, 0};
    gestor_bd::Fallo fallos[2];
    members::prueba::en_dos_estaciones([&](int n, conexion::MySql& cn) {
        // Station 0 sends person 70000041 and station 1 sends 70000042, both asking for S and 777.
        // The call goes to the procedure on the station's own connection, so the two changes can
        // really overlap.
        hechos[n] = members::prueba::llamar(cn, QStringLiteral("gen_cambiar_codigo_socio"),
                                            {QStringLiteral("7000004%1").arg(n + 1), QStringLiteral("S"),
                                             QStringLiteral("777"), Valor(zv::Decimal(0))},
                                            &fallos[n]);
    });
    // Either station may win, so only the sum is fixed. The check is fatal because the lines below
    // need exactly one loser.
    ASSERT_EQ(hechos[0] + hechos[1], 1);
    const int perdedor = hechos[0] == 1 ? 1 : 0;
    EXPECT_EQ(fallos[perdedor].texto, QStringLiteral("El codigo utilizado ya esta siendo usado"));
    EXPECT_EQ(filas(QStringLiteral("7000004%1").arg(perdedor + 1)),
              todas(QStringLiteral("7000004%1").arg(perdedor + 1), 1));
    // One row per column shows that only the winner's rows reached the code; a mix of both persons
    // would give counts of 2.
    EXPECT_EQ(filas(QStringLiteral("S0000777")), todas(QStringLiteral("S0000777"), 1));
}

// The screen: its own checks before the server is asked, the preview of the next number.
class PantallaCambioCodigo : public CambioCodigo {
protected:
    void SetUp() override {
        CambioCodigo::SetUp();
        // Comes after the base SetUp, which would otherwise put the counter back to 4710. The next
        // number on the screen is therefore 6711.
        ASSERT_EQ(sentencia("UPDATE prg_tablas SET Valor_Indice = 6710 WHERE Id_Tabla = 'GEN01'"), 1);
        msg().limpiar();
    }
};

TEST_F(PantallaCambioCodigo, AlSalirDelIdSeLeeLaPersona) {
    persona(QStringLiteral("70000051"));
    struct Caso {
        const char* id;
        const char* mensaje;  // empty: accepted, the name shown
        const char* nombre;
    };
    // "7000005" is one character short of a full id and is refused for its length, while 79999998
    // has the full length and is refused because nobody has it.
    const Caso casos[] = {
        {"", "Ingrese Persona", ""},
        {"7000005", "Ingrese el Id. de Persona Completa", ""},
        {"S0000001", "La persona ya esta considerado como socio, no puede hacer este procesos", ""},
        {"79999998", "El Id. Persona Ingresado no esta registrado", ""},
        {"70000051", "", "IVAN ROJAS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        msg().limpiar();
        // A new form for each case keeps a name or message from the previous one out of the
        // result.
        members::frm_cambio_codigo f;
        f.txtid_persona->setText(QString::fromUtf8(c.id));
        EXPECT_EQ(f.cargar_persona(), !*c.mensaje);
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        EXPECT_EQ(f.lblnombre->text(), QString::fromUtf8(c.nombre));
    }
}

TEST_F(PantallaCambioCodigo, ProcesarCompruebaAntesDeCambiar) {
    persona(QStringLiteral("70000061"));
    struct Caso {
        const char* id;
        const char* codigo;
        const char* mensaje;
    };
    // The first two cases pair a usable code with a bad id, and the others a good id with a bad
    // code. With the counter at 6710, 6712 is one past the next number, and 1 gives S0000001,
    // which the seeded member holds.
    const Caso casos[] = {
        {"", "12", "Ingrese nombre de la persona"},
        {"7000006", "12", "Ingrese el Id. de Persona Completa"},
        {"70000061", "", "Ingrese el nuevo código a usar"},
        {"70000061", "6712", "No se puede usar el valor de codigo de socio seleccionado"},
        {"70000061", "1", "El codigo utilizado ya esta siendo usado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        msg().limpiar();
        members::frm_cambio_codigo f;
        f.txtid_persona->setText(QString::fromUtf8(c.id));
        f.txtcodigo->setText(QString::fromUtf8(c.codigo));
        f.btnprocesar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    EXPECT_EQ(filas(QStringLiteral("70000061")), todas(QStringLiteral("70000061"), 1));
}

TEST_F(PantallaCambioCodigo, GenerarAutomaticoMuestraElSiguienteYLoSaca) {
    persona(QStringLiteral("70000071"));
    members::frm_cambio_codigo f;
    f.txtid_persona->setText(QStringLiteral("70000071"));
    f.txtcodigo->setText(QStringLiteral("55"));
    f.chkautomatico->setChecked(true);
    EXPECT_FALSE(f.txtcodigo->isEnabled());
    // The preview replaces the typed 55 with the counter plus one, padded to seven digits: 6710
    // gives 0006711.
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("0006711"));
    f.chkautomatico->setChecked(false);
    EXPECT_TRUE(f.txtcodigo->isEnabled());
    f.chkautomatico->setChecked(true);
    f.btnprocesar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Datos actualizado")});
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S0006711"));
    EXPECT_EQ(filas(QStringLiteral("S0006711")), todas(QStringLiteral("S0006711"), 1));
    // The box was ticked twice but the counter moved by one, so showing the next number does not
    // use it up; only the processed change does.
    EXPECT_EQ(contador(), 6711);
}

TEST_F(PantallaCambioCodigo, ElCodigoSeRellenaYSoloTomaCifras) {
    members::frm_cambio_codigo f;
    f.txtcodigo->clear();
    // The keys are sent one by one so that they pass through the field's own filter: the "a" and
    // the "-" are dropped and 305 remains.
    QTest::keyClicks(f.txtcodigo, QStringLiteral("3a0-5"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("305"));
    // The signal is emitted by hand, so the padding can be tested without real window focus.
    emit f.txtcodigo->perdio_foco();
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("0000305"));
    EXPECT_EQ(f.txtletra->text(), QStringLiteral("S"));
    f.txtletra->clear();
    // The 9 is refused, the t is taken as a capital, and the x finds no room because the field
    // holds one letter.
    QTest::keyClicks(f.txtletra, QStringLiteral("9tx"));
    EXPECT_EQ(f.txtletra->text(), QStringLiteral("T"));
}

}  // namespace
