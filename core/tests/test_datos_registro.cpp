// Record objects: registro_a_objeto with its checks, record classes from the server's structure,
// the developer generators, the column map.
#include <gtest/gtest.h>

#include "prueba.h"
#include "test_valores_comun.h"
#include "zentavo/conexion.h"
#include "zentavo/datos.h"
#include "zentavo/entidades.h"
#include "zentavo/generador.h"
#include "zentavo/gestor_bd.h"

namespace {

using zv::Valor;

// A data service of the tests, with the record-level write the services use.
struct Servicio : datos::aaadatosaaa {
    using aaadatosaaa::ejecutar_registro;
};

// Holds one key column and the main value types in zt_reg, a key and nothing else in zt_solo, and
// no key at all in zt_sin_clave. The record tests draw their edge cases from these three shapes.
class Registros : public zv::prueba::PruebaBD {
protected:
    // Being static, it hides the base's function instead of overriding it, so the base setup has
    // to be called by name. It comes first because nombre_bd() and the connection scope below are
    // used right after it.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        // Without a connection the setup ends quietly and the tables are not created.
        if (!a) return;
        // IF NOT EXISTS and INSERT IGNORE let these statements run over tables that are already
        // there. The doubled quote in 'O''B' stores the key O'B, and creado is left out of the
        // insert so that its default fills it.
        const char* sentencias[] = {
            "CREATE TABLE IF NOT EXISTS zt_reg (id VARCHAR(10) NOT NULL PRIMARY KEY, nombre VARCHAR(40) NOT NULL,"
            " monto DECIMAL(12,2) NOT NULL, fecha DATE NOT NULL, n INT NOT NULL, nota TEXT NULL,"
            " creado DATETIME NOT NULL DEFAULT '1900-01-01 00:00:00') ENGINE=InnoDB",
            "INSERT IGNORE INTO zt_reg (id, nombre, monto, fecha, n) VALUES ('AB1', 'PRIMERO', 12.5, '2024-03-05', 3),"
            " ('O''B', 'CON COMILLA', 1, '2024-01-01', 0)",
            "CREATE TABLE IF NOT EXISTS zt_solo (id VARCHAR(5) NOT NULL PRIMARY KEY) ENGINE=InnoDB",
            "CREATE TABLE IF NOT EXISTS zt_sin_clave (a INT, b INT) ENGINE=InnoDB",
            "INSERT INTO zt_sin_clave VALUES (1, 2)",
        };
        for (const char* s : sentencias) gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s));
    }
    Servicio d_;
};

// A blank table or key gives nullopt and a message. Otherwise an object comes back, with "Valido"
// at "S" for a row found and "N" for none. A table that cannot be read by a key also gives "N",
// but with a message, while a plain missing row is silent.
TEST_F(Registros, RegistroAObjeto) {
    struct Caso {
        const char* nombre;
        QString tabla, clave;
        bool objeto;        // an object comes back (not nullopt)
        // Compared only when an object comes back, so the nullopt cases leave it empty.
        const char* valido;
        QStringList mensajes;
    };
    const QString no_se_pudo = QStringLiteral("No se pudo obtener el registro solicitado");
    // Blanks around the table and the key, and their case, do not matter: "  ab1 " finds AB1. A
    // quote in the key is data: "o'b" finds O'B, while "X' OR '1'='1" matches no row instead of
    // widening the condition.
    const Caso casos[] = {
        {"clave en minúsculas con blancos", QStringLiteral("zt_reg"), QStringLiteral("  ab1 "), true, "S", {}},
        {"tabla en mayúsculas con blanco", QStringLiteral(" ZT_REG "), QStringLiteral("AB1"), true, "S", {}},
        {"clave con comilla", QStringLiteral("zt_reg"), QStringLiteral("o'b"), true, "S", {}},
        {"clave que intenta ampliar la condición", QStringLiteral("zt_reg"), QStringLiteral("X' OR '1'='1"), true, "N", {}},
        {"sin fila", QStringLiteral("zt_reg"), QStringLiteral("NOPE"), true, "N", {}},
        {"no es una tabla", QStringLiteral("no_es_tabla"), QStringLiteral("1"), true, "N", {no_se_pudo}},
        {"nombre que intenta pegar SQL", QStringLiteral("zt_reg` WHERE 1=1 -- "), QStringLiteral("1"), true, "N",
         {no_se_pudo}},
        {"tabla sin clave", QStringLiteral("zt_sin_clave"), QStringLiteral("1"), true, "N", {no_se_pudo}},
        {"sin tabla", QStringLiteral(" "), QStringLiteral("1"), false, "",
         {QStringLiteral("Debe de ingresar el nombre de la tabla")}},
        {"sin clave", QStringLiteral("zt_reg"), QStringLiteral("  "), false, "",
         {QStringLiteral("Debe de pasar un valor de indice para la tabla")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages pile up in the shared recorder, so each case clears them before comparing the
        // whole list.
        msg().limpiar();
        const auto reg = d_.registro_a_objeto(c.tabla, c.clave);
        EXPECT_EQ(reg.has_value(), c.objeto);
        EXPECT_EQ(msg().textos(), c.mensajes);
        // A nullopt has no properties to read, so the case ends with its message check.
        if (!reg) continue;
        EXPECT_EQ(reg->get(QStringLiteral("Valido")).texto(), QString::fromUtf8(c.valido));
        EXPECT_EQ(reg->propiedades().front().first, QStringLiteral("Valido"));
    }
}

// Reads AB1 by its lower-case key and checks that the values keep the type of their column instead
// of arriving as text.
TEST_F(Registros, ElObjetoHalladoTraeLosValoresConSuTipo) {
    const auto reg = d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("ab1"));
    ASSERT_TRUE(reg.has_value());
    ASSERT_TRUE(reg->valido());
    QStringList nombres;
    for (const auto& p : reg->propiedades()) nombres << p.first;
    // "Valido" comes before the columns, which follow in the order the table declares them.
    EXPECT_EQ(nombres, (QStringList{"Valido", "id", "nombre", "monto", "fecha", "n", "nota", "creado"}));
    EXPECT_EQ(reg->get(QStringLiteral("nombre")).texto(), QStringLiteral("PRIMERO"));
    EXPECT_TRUE(reg->get(QStringLiteral("monto")).es_numero());
    // The row was inserted with 12.5, and asking for two decimals writes it as 12.50.
    EXPECT_EQ(reg->get(QStringLiteral("monto")).numero().texto(2), QStringLiteral("12.50"));
    EXPECT_EQ(reg->get(QStringLiteral("fecha")).fecha(), QDate(2024, 3, 5));
    // The setup gives nota no value, so the column holds NULL. A row that was found keeps it as a
    // null, unlike the empty text of a row not found.
    EXPECT_TRUE(reg->get(QStringLiteral("nota")).es_nulo());
}

// With no row, the object still has a property per column, so callers can read any of them by
// name. The values are empty text even for monto and fecha, so code that expects a number or a
// date must look at valido() first.
TEST_F(Registros, ElObjetoNoHalladoTieneTextoVacioEnCadaColumna) {
    const auto reg = d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("NADA"));
    ASSERT_TRUE(reg.has_value());
    EXPECT_FALSE(reg->valido());
    // "Valido" and the seven columns of zt_reg make eight.
    ASSERT_EQ(reg->num_propiedades(), 8);
    for (const auto& [nombre, valor] : reg->propiedades()) {
        if (nombre == QLatin1String("Valido")) continue;
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_TRUE(valor.es_texto());
        // Qt compares a null QString as equal to an empty one, so either form passes.
        EXPECT_EQ(valor.texto(), QString());
    }
}

// The class builds its fields from the table's structure, without reading a row. It has no
// "Valido", hence seven properties and not eight, and its empty values are typed: zero for
// numbers, fecha_vacia() for dates.
TEST_F(Registros, LaClaseDeRegistroEmpiezaConValoresVaciosPorTipo) {
    const entidades::aaaentidadesaaa r(QStringLiteral("zt_reg"));
    ASSERT_EQ(r.num_propiedades(), 7);
    EXPECT_EQ(r.get(QStringLiteral("id")), Valor(QString()));
    EXPECT_EQ(r.get(QStringLiteral("monto")), Valor(zv::Decimal(0)));
    EXPECT_EQ(r.get(QStringLiteral("fecha")), Valor(zv::fecha_vacia()));
    EXPECT_EQ(r.get(QStringLiteral("n")), Valor(0));
    // A nullable column also starts as empty text, not as a null.
    EXPECT_EQ(r.get(QStringLiteral("nota")), Valor(QString()));
    EXPECT_EQ(r.get(QStringLiteral("creado")), Valor(QDateTime(zv::fecha_vacia(), QTime(0, 0))));
    // An unknown table gives a record without properties rather than an error.
    EXPECT_EQ(entidades::crear(QStringLiteral("no_es_tabla")).num_propiedades(), 0);
}

// The developer generator creates the four procedures on request; an object read by
// registro_a_objeto goes back through them without its "Valido".
TEST_F(Registros, CreaProcBdYGuardaUnObjetoLeido) {
    entidades::aaaentidadesaaa r(QStringLiteral("zt_reg"));
    // The answers are queued before the call because crea_proc_bd asks its questions while it
    // runs, one for each of the four procedures.
    for (int i = 0; i < 4; ++i) msg().responder(zv::Respuesta::Si);
    r.crea_proc_bd();
    EXPECT_EQ(msg().textos().last(),
              QStringLiteral("Procedimientos de Alta, Modificar, Listado y Obtener Registro creados satisfactoriamente"));
    // Procedure names drop the underscore of the table, so zt_reg gives the prefix ztreg.
    EXPECT_EQ(msg().textos().first(), QStringLiteral("¿Desea crear el procedimiento: ztreg_insertar en la base de datos: ") +
                                          nombre_bd() + u'?');
    // Four questions and the closing message make five boxes, so a box reporting a failed
    // procedure would break this count.
    EXPECT_EQ(msg().cajas().size(), 5u);
    // These names have capitals where the questions show lower case. The server compares procedure
    // names without regard to case, so both forms find the same procedure.
    for (const char* p : {"ztreg_Insertar", "ztreg_Modificar", "ztreg_Listado", "ztreg_ObtenerxId"})
        EXPECT_TRUE(gestor_bd::MySql::verificar_existencia_procedimiento(QString::fromUtf8(p))) << p;
    // Four rows hold the code for the procedures and the fifth the code that creates the object.
    // The check is an ASSERT because the loop below reads rows 0 to 4.
    ASSERT_EQ(r.qClases.num_filas(), 5);
    // The five texts in their order, each naming its procedure (the record ones take "o" + N).
    const char* clases[][2] = {{"Insertar", "ztreg_insertar(const zv::Registro& oztreg)"},
                               {"Modificar", "ejecutar_registro(\"ztreg_Modificar\", oztreg)"},
                               {"Listado", "consultar(\"ztreg_Listado\")"},
                               {"Obt_x_Id", "consultar(\"ztreg_ObtenerxId\", {id})"},
                               {"Objeto", "entidades::crear(\"zt_reg\")"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.qClases.valor(i, QStringLiteral("proceso")).texto(), QString::fromUtf8(clases[i][0]));
        EXPECT_TRUE(r.qClases.valor(i, QStringLiteral("codigo")).texto().contains(QString::fromUtf8(clases[i][1])))
            << clases[i][0];
    }
    // The text for Modificar is reachable both as row 1 of qClases and as the member clamodificar,
    // and the two must agree.
    EXPECT_EQ(r.qClases.valor(1, QStringLiteral("codigo")).texto(), r.clamodificar);

    auto reg = d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("AB1"));
    ASSERT_TRUE(reg && reg->valido());
    reg->set(QStringLiteral("nombre"), QStringLiteral("CAMBIADO"));
    // Valor() is a null, which the procedure must pass on to the nullable nota column.
    reg->set(QStringLiteral("nota"), Valor());
    // The result is the number of rows affected, so 1 means that only the record with this key was
    // written. The recorded messages are printed if it fails.
    EXPECT_EQ(d_.ejecutar_registro(QStringLiteral("ztreg_Modificar"), *reg), 1) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("AB1"))->get(QStringLiteral("nombre")).texto(),
              QStringLiteral("CAMBIADO"));

    // A fresh record object of the class, saved without filling its number and date fields.
    entidades::aaaentidadesaaa nuevo(QStringLiteral("zt_reg"));
    // Only the two text fields are set. The typed empty values of the class fill monto, fecha and
    // n, whose NOT NULL columns would refuse a null.
    nuevo.set(QStringLiteral("id"), QStringLiteral("NUEVO"));
    nuevo.set(QStringLiteral("nombre"), QStringLiteral("X"));
    EXPECT_EQ(d_.ejecutar_registro(QStringLiteral("ztreg_Insertar"), nuevo), 1) << msg().textos().join(u'\n').toStdString();
    // A not-found object (every column the empty text) saved as a new row under a key.
    auto vacio = d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("OTRO"));
    // The key must not exist yet, because this step needs the object whose columns are all empty
    // text.
    ASSERT_TRUE(vacio && !vacio->valido());
    vacio->set(QStringLiteral("id"), QStringLiteral("OTRO"));
    EXPECT_EQ(d_.ejecutar_registro(QStringLiteral("ztreg_Insertar"), *vacio), 1) << msg().textos().join(u'\n').toStdString();
    // Reading the row back shows what became of the empty texts: the one sent for monto is stored
    // as zero and the one for fecha as fecha_vacia().
    const auto leido = d_.registro_a_objeto(QStringLiteral("zt_reg"), QStringLiteral("OTRO"));
    EXPECT_TRUE(leido->get(QStringLiteral("monto")).numero().es_cero());
    EXPECT_EQ(leido->get(QStringLiteral("fecha")).fecha(), zv::fecha_vacia());
}

// The three blocks share zt_solo and depend on their order. The first creates nothing, the second
// creates what the server accepts, and the third finds those procedures in place.
TEST_F(Registros, CreaProcBdInformaLoQueElServidorRechaza) {
    {
        SCOPED_TRACE("respuesta No a todo: nada se crea");
        entidades::aaaentidadesaaa r(QStringLiteral("zt_solo"));
        // No answer is queued here, so the questions count as answered No. The number of boxes is
        // still five.
        r.crea_proc_bd();
        EXPECT_EQ(msg().cajas().size(), 5u);
        EXPECT_FALSE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("ztsolo_insertar")));
        // The class texts are produced whatever the answers were, since they do not depend on
        // procedures existing in the database.
        EXPECT_EQ(r.qClases.num_filas(), 5);
    }
    {
        SCOPED_TRACE("tabla de solo clave: la modificación no tiene asignaciones");
        msg().limpiar();
        entidades::aaaentidadesaaa r(QStringLiteral("zt_solo"));
        for (int i = 0; i < 4; ++i) msg().responder(zv::Respuesta::Si);
        r.crea_proc_bd();
        // The key goes into the Where and the other columns into the Set. With id as the only
        // column, the Set is left empty and the server rejects the statement.
        EXPECT_TRUE(msg().textos().contains(QStringLiteral("No se pudo crear el procedimiento: ztsolo_modificar")));
        // The listing comes after the modification, so finding it shows that one rejected
        // procedure does not stop the rest.
        EXPECT_TRUE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("ztsolo_listado")));
    }
    {
        SCOPED_TRACE("procedimientos que ya existen");
        msg().limpiar();
        entidades::aaaentidadesaaa r(QStringLiteral("zt_solo"));
        for (int i = 0; i < 4; ++i) msg().responder(zv::Respuesta::Si);
        r.crea_proc_bd();
        // All four fail: three because their names are taken, and ztsolo_modificar because its Set
        // is still empty.
        EXPECT_EQ(msg().textos().filter(QStringLiteral("No se pudo crear el procedimiento: ")).size(), 4);
    }
}

// A blank name gives nullopt without a message, unlike registro_a_objeto, which shows one. An
// unknown table gives a structure with no rows, so callers have to tell these two results apart.
TEST_F(Registros, EstructuraYMapaDeColumnas) {
    EXPECT_FALSE(d_.obtener_estructura_tabla(QStringLiteral("  ")).has_value());
    EXPECT_TRUE(msg().cajas().empty());
    const auto est = d_.obtener_estructura_tabla(QStringLiteral("zt_reg"));
    ASSERT_TRUE(est.has_value());
    ASSERT_EQ(est->num_filas(), 7);
    // An asterisk in indice marks a key column. Widths and decimals come as text: nombre
    // VARCHAR(40) gives "40", and monto DECIMAL(12,2) gives "12" and "2".
    EXPECT_EQ(est->valor(0, QStringLiteral("indice")).texto(), QStringLiteral("*"));
    EXPECT_EQ(est->valor(1, QStringLiteral("ancho_caracter")).texto(), QStringLiteral("40"));
    EXPECT_EQ(est->valor(2, QStringLiteral("ancho_numerico")).texto(), QStringLiteral("12"));
    EXPECT_EQ(est->valor(2, QStringLiteral("decimales")).texto(), QStringLiteral("2"));
    EXPECT_EQ(d_.obtener_estructura_tabla(QStringLiteral("no_es_tabla"))->num_filas(), 0);

    const zv::Cursor mapa = d_.obtener_mapa_excel();
    // Names of one and two letters, A to ZZ: 26 + 26 * 26 = 702.
    ASSERT_EQ(mapa.num_filas(), 702);
    EXPECT_EQ(mapa.valor(0, QStringLiteral("nomcolumna")).texto(), QStringLiteral("A"));
    // Rows count from 0 and column codes from 1, so row 27 is column 28. That is two past Z, which
    // is AB.
    EXPECT_EQ(mapa.valor(27, QStringLiteral("codcolumna")).entero(), 28);
    EXPECT_EQ(mapa.valor(27, QStringLiteral("nomcolumna")).texto(), QStringLiteral("AB"));
}

// The structure is asked of the server once per process and database: a table created later is
// found when first asked for, a change made afterwards shows only once the structures are forgotten.
TEST_F(Registros, LaEstructuraSeLeeUnaVezPorProcesoYBase) {
    // Tells a missing structure (-1) from one without rows (0), which is what an unknown table
    // gives.
    const auto columnas = [this] {
        const auto est = d_.obtener_estructura_tabla(QStringLiteral("zt_cambia"));
        return est ? est->num_filas() : -1;
    };
    // Runs the SQL directly on a connection, so the data service is not told that the table
    // changed.
    const auto sentencia = [](const char* sql) {
        conexion::Ambito a;
        return gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(sql));
    };
    ASSERT_GE(sentencia("DROP TABLE IF EXISTS zt_cambia"), 0);
    EXPECT_EQ(columnas(), 0);  // not there yet: nothing remembered
    ASSERT_GE(sentencia("CREATE TABLE zt_cambia (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB"), 0);
    EXPECT_EQ(columnas(), 1);
    ASSERT_GE(sentencia("ALTER TABLE zt_cambia ADD COLUMN nota VARCHAR(10) NOT NULL DEFAULT ''"), 0);
    // The table has two columns by now, but the remembered structure still answers with one.
    EXPECT_EQ(columnas(), 1);
    // The record class works from the same remembered structure, so its fields are just as old
    // until it is forgotten.
    EXPECT_EQ(entidades::aaaentidadesaaa(QStringLiteral("zt_cambia")).propiedades().size(), 1u);
    datos::olvidar_estructuras();
    EXPECT_EQ(columnas(), 2);
    EXPECT_EQ(entidades::aaaentidadesaaa(QStringLiteral("zt_cambia")).propiedades().size(), 2u);
    sentencia("DROP TABLE zt_cambia");
    // Forgets the dropped table too, or a later request in this process would still get its two
    // columns.
    datos::olvidar_estructuras();
}

// The names come from removing underscores: cja_recibo_cab gives the prefix cjarecibocab, and the
// column id_registro gives the parameter pidregistro. The texts are compared whole, so spaces and
// line ends count as well.
TEST(Generador, ElEjemploDeTresColumnas) {
    zv::Cursor est(QStringLiteral("e"), {{QStringLiteral("columna")}, {QStringLiteral("tipo_dato")}, {QStringLiteral("indice")},
                                        {QStringLiteral("ancho_caracter")}, {QStringLiteral("ancho_numerico")},
                                        {QStringLiteral("decimales")}});
    est.agregar_fila({"id_registro", "char", "*", "10", "", ""});
    est.agregar_fila({"descripcion", "varchar", "", "60", "", ""});
    est.agregar_fila({"monto", "decimal", "", "", "12", "2"});
    const generador::Procedimientos p = generador::generar(QStringLiteral("cja_recibo_cab"), est);
    // Insertar and modificar take the same parameters in column order. Text types get their width
    // from ancho_caracter, and decimal takes both ancho_numerico and decimales, giving
    // decimal(12,2).
    const QString cabeza = QStringLiteral("(pidregistro char(10),pdescripcion varchar(60),pmonto decimal(12,2))");
    EXPECT_EQ(p.insertar, QStringLiteral("Create Procedure cjarecibocab_insertar") + cabeza +
                              QStringLiteral("\rBegin\rInsert Into cja_recibo_cab(id_registro,descripcion,monto)\r"
                                             " Values (pidregistro,pdescripcion,pmonto);\rEnd;"));
    // The key column is used in the Where and left out of the Set, so a modification cannot change
    // the key. Lines end in a carriage return alone.
    EXPECT_EQ(p.modificar, QStringLiteral("Create Procedure cjarecibocab_modificar") + cabeza +
                               QStringLiteral("\rBegin\rUpdate cja_recibo_cab Set \rdescripcion = pdescripcion,\r"
                                              "monto = pmonto\rWhere id_registro = pidregistro;\rEnd;"));
    EXPECT_EQ(p.listado, QStringLiteral("Create Procedure cjarecibocab_listado()\rBegin\rSelect * From cja_recibo_cab;\rEnd;"));
    EXPECT_EQ(p.obtenerxid, QStringLiteral("Create Procedure cjarecibocab_obtenerxId(pidregistro char(10))\rBegin\r"
                                           "Select * From cja_recibo_cab\rWhere id_registro = pidregistro;\rEnd;"));
    EXPECT_EQ(p.nombre_obtenerxid, QStringLiteral("cjarecibocab_obtenerxId"));
}

// Types without a width are declared by their bare name, while an enum column becomes a
// varchar(255) parameter. Only the heading of the insert is compared.
TEST(Generador, OtrosTiposDeColumna) {
    zv::Cursor est(QStringLiteral("e"), {{QStringLiteral("columna")}, {QStringLiteral("tipo_dato")}, {QStringLiteral("indice")},
                                        {QStringLiteral("ancho_caracter")}, {QStringLiteral("ancho_numerico")},
                                        {QStringLiteral("decimales")}});
    est.agregar_fila({"id", "int", "*", "", "", ""});
    est.agregar_fila({"fecha", "date", "", "", "", ""});
    est.agregar_fila({"hora", "datetime", "", "", "", ""});
    est.agregar_fila({"nota", "longtext", "", "", "", ""});
    est.agregar_fila({"clase", "enum", "", "", "", ""});
    const generador::Procedimientos p = generador::generar(QStringLiteral("t_x"), est);
    EXPECT_TRUE(p.insertar.startsWith(
        QStringLiteral("Create Procedure tx_insertar(pid int,pfecha date,phora datetime,pnota longtext,pclase varchar(255))")));
}

}  // namespace

namespace {

// The program db/instalar runs: which tables get which procedures.
TEST(GeneradorInstalacion, SoloTablasDeClaveSimpleYSinReemplazarLasEscritas) {
    // A C line describes one column: table, column, type, key mark, character width, numeric width
    // and decimals. A P line names a procedure that already exists. The four tables have a simple
    // key, a double key, no key, and a key with nothing else.
    const QByteArray entrada =
        "C\tuna_tabla\tid\tvarchar\t*\t5\t\t\n"
        "C\tuna_tabla\tmonto\tdecimal\t\t\t12\t2\n"
        "C\tdoble\ta\tint\t*\t\t\t\n"
        "C\tdoble\tb\tint\t*\t\t\t\n"
        "C\tsin_clave\tx\tint\t\t\t\t\n"
        "C\tsolo\tid\tchar\t*\t3\t\t\n"
        "P\tunatabla_Listado\n";
    // Tabs and line ends are written as \t and \n for the shell's printf to turn back. The input
    // is both a quoted shell argument and a printf format, so it must not contain single quotes,
    // percent signs or backslashes of its own.
    const QString orden = QStringLiteral("printf '%1' | '%2'")
                              .arg(QString::fromUtf8(entrada).replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n")),
                                   QStringLiteral(ZENTAVO_GENERAR_PROCS));
    // popen opens the pipe in one direction only. The test reads the output here, and the input
    // reaches the program through the shell's own pipe.
    FILE* p = popen(orden.toLocal8Bit().constData(), "r");
    ASSERT_NE(p, nullptr);
    QByteArray salida;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) salida.append(buf, static_cast<qsizetype>(n));
    // pclose waits for the command and returns the status of the last one in the pipeline, which
    // is the generator and not printf.
    ASSERT_EQ(pclose(p), 0);
    const QString s = QString::fromUtf8(salida);
    // The bodies contain semicolons, so the script switches the client's delimiter to $$ and
    // closes each procedure with it.
    EXPECT_TRUE(s.startsWith(QLatin1String("DELIMITER $$\n")));
    // The script has line feeds where the generator's own texts have carriage returns.
    EXPECT_TRUE(s.contains(QLatin1String("Create Procedure unatabla_insertar(pid varchar(5),pmonto decimal(12,2))\nBegin\n")));
    EXPECT_TRUE(s.contains(QLatin1String("Create Procedure unatabla_modificar(")));
    EXPECT_TRUE(s.contains(QLatin1String("Create Procedure unatabla_obtenerxId(pid varchar(5))")));
    EXPECT_FALSE(s.contains(QLatin1String("unatabla_listado")));  // already written by its subsystem
    // A key of two columns gets no procedures, and neither does a table without a key.
    EXPECT_FALSE(s.contains(QLatin1String("doble_")));
    EXPECT_FALSE(s.contains(QLatin1String("sinclave_")));
    EXPECT_TRUE(s.contains(QLatin1String("Create Procedure solo_insertar(pid char(3))")));
    EXPECT_FALSE(s.contains(QLatin1String("solo_modificar")));  // nothing to set
    EXPECT_TRUE(s.contains(QLatin1String("End; $$\n")));
}

}  // namespace
