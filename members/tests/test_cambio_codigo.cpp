// The member code change on the server: the counter's rule, every row that names the person
// following it, and the one transaction (a failure at the end, two workstations on one code).
#include <gtest/gtest.h>

#include <QTest>

#include "dos_estaciones.h"
#include "members/frm_cambio_codigo.h"
#include "members/generales.h"
#include "members_prueba.h"

namespace {

using zv::Valor;

class CambioCodigo : public members::prueba::BaseMiembros {
protected:
    void SetUp() override {
        BaseMiembros::SetUp();
        ASSERT_EQ(sentencia("UPDATE prg_tablas SET Valor_Indice = 4710 WHERE Id_Tabla = 'GEN01'"), 1);
    }
    // A tenant and third party with a row in every table that names a person.
    static void persona(const QString& id) {
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, inquilino, tercero, id_estado,"
            " fecregistro, user_registra) VALUES (?, ?, 'ROJAS', 'IVAN', 1, 1, '03', '2024-02-03', 'US009')",
            "INSERT INTO cja_recibo_cab (id_registro, id_persona, monto, saldo) VALUES (CONCAT('RC', ?), ?, 5, 5)",
            "INSERT INTO gen_socio_puesto (id_registro, tipo, id_socio, id_puesto, estado)"
            " VALUES (CONCAT('SP', ?), 'I', ?, '00003', 0)",
            "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona) VALUES (CONCAT('CT', ?), ?)",
            "INSERT INTO gen_asistencia_asamblea (id_registro, id_asamblea, id_socio) VALUES (CONCAT('AS', ?), 'A1', ?)",
            "INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto)"
            " VALUES (CONCAT('OR', ?), '209901', ?, CONCAT('P', RIGHT(?, 4)))",
            "INSERT INTO ctb_docemitidos_cab (id_documento, id_persona) VALUES (CONCAT('DE', ?), ?)",
            "INSERT INTO ctb_ctacte_socio (id_registro, id_socio) VALUES (CONCAT('CC', ?), ?)",
            "INSERT INTO gen_archivos (id_registro, id_documento) VALUES (CONCAT('AR', ?), ?)",
        };
        for (const char* s : sentencias) {
            const QString sql = QString::fromUtf8(s);
            std::vector<Valor> v(static_cast<size_t>(sql.count(u'?')), Valor(id));
            ASSERT_EQ(sentencia(sql, v), 1) << s;
        }
    }
    // Rows naming the id in each table that follows the person.
    static QStringList filas(const QString& id) {
        static const char* tablas[][2] = {
            {"gen_personas", "id_persona"},       {"cja_recibo_cab", "id_persona"},
            {"gen_socio_puesto", "id_socio"},     {"gen_contratos_cabecera", "id_persona"},
            {"gen_asistencia_asamblea", "id_socio"}, {"ope_recmens_puesto", "id_persona"},
            {"ctb_docemitidos_cab", "id_persona"}, {"ctb_ctacte_socio", "id_socio"},
            {"gen_archivos", "id_documento"},
        };
        QStringList r;
        for (const auto& t : tablas)
            r << QStringLiteral("%1=%2").arg(QString::fromUtf8(t[0]))
                     .arg(leer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                   .arg(QString::fromUtf8(t[0]), QString::fromUtf8(t[1])),
                               {Valor(id)})
                              .entero());
        return r;
    }
    static QStringList todas(const QString& id, int n) {
        QStringList r = filas(id);
        for (QString& f : r) f = f.section(u'=', 0, 0) + u'=' + QString::number(n);
        return r;
    }
    static QString cambiar(const QString& id, const QString& letra, const QString& codigo, bool automatico) {
        const auto c = datos::Generales().cambiar_codigo_socio(id, letra, codigo, automatico);
        return c && !c->vacio() ? c->valor(0, QStringLiteral("id_persona")).texto() : QString();
    }
    static long long contador() { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN01'").entero(); }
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
    const Caso casos[] = {
        {"70000001", "S", "4712", "", 4710},          // past the next number
        {"70000002", "S", "4711", "S0004711", 4711},  // the next number: the counter moves to it
        {"70000003", "S", "2345", "S0002345", 4711},  // a lower number leaves the counter
        {"70000004", "T", "4712", "T0004712", 4711},  // another letter: the number rule, no draw
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        persona(QString::fromUtf8(c.persona));
        EXPECT_EQ(cambiar(QString::fromUtf8(c.persona), QString::fromUtf8(c.letra), QString::fromUtf8(c.codigo), false),
                  QString::fromUtf8(c.nuevo));
        if (!*c.nuevo) rechazado("No se puede usar el valor de codigo de socio seleccionado");
        EXPECT_EQ(contador(), c.contador_despues);
    }
    // After the manual next number, the next member drawn is one further on, not a repeat.
    persona(QStringLiteral("70000005"));
    EXPECT_EQ(cambiar(QStringLiteral("70000005"), QStringLiteral("S"), QString(), true), QStringLiteral("S0004712"));
}

TEST_F(CambioCodigo, TodasLasFilasSiguenALaPersonaYEllaQuedaSoloSocio) {
    persona(QStringLiteral("70000011"));
    ASSERT_EQ(filas(QStringLiteral("70000011")), todas(QStringLiteral("70000011"), 1));
    EXPECT_EQ(cambiar(QStringLiteral("70000011"), QStringLiteral("S"), QStringLiteral("305"), false),
              QStringLiteral("S0000305"));
    EXPECT_EQ(filas(QStringLiteral("70000011")), todas(QStringLiteral("70000011"), 0));
    EXPECT_EQ(filas(QStringLiteral("S0000305")), todas(QStringLiteral("S0000305"), 1));
    // The three flags change; state, registration date and user stay.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', socio, inquilino, tercero, id_estado, fecregistro, user_registra)"
                   " FROM gen_personas WHERE id_persona = 'S0000305'")
                  .texto(),
              QStringLiteral("1|0|0|03|2024-02-03|US009"));
    EXPECT_EQ(contador(), 4710);
}

TEST_F(CambioCodigo, LoQueElServidorRehusaNoEscribeNada) {
    persona(QStringLiteral("70000021"));
    struct Caso {
        const char* persona;
        const char* codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {"70000021", "1", "El codigo utilizado ya esta siendo usado"},  // S0000001 is the seeded member
        {"S0000001", "400", "La persona ya esta considerado como socio, no puede hacer este procesos"},
        {"79999999", "400", "El Id. Persona Ingresado no esta registrado"},
        {"70000021", "", "Ingrese el nuevo código a usar"},
        {"70000021", "4a", "Ingrese el nuevo código a usar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.persona + std::string(" ") + c.codigo);
        EXPECT_EQ(cambiar(QString::fromUtf8(c.persona), QStringLiteral("S"), QString::fromUtf8(c.codigo), false),
                  QString());
        rechazado(c.texto);
    }
    EXPECT_EQ(filas(QStringLiteral("70000021")), todas(QStringLiteral("70000021"), 1));
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_personas WHERE id_persona = 'S0000400'").entero(), 0);
    EXPECT_EQ(contador(), 4710);
}

TEST_F(CambioCodigo, UnFalloEnLaUltimaTablaDejaTodoEnElIdAnterior) {
    persona(QStringLiteral("70000031"));
    ASSERT_EQ(sentencia("UPDATE prg_tablas SET Valor_Indice = 5710 WHERE Id_Tabla = 'GEN01'"), 1);
    ASSERT_GE(sentencia("CREATE TRIGGER prueba_falla_persona BEFORE UPDATE ON gen_personas FOR EACH ROW"
                        " IF NEW.id_persona = 'S0005711' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla';"
                        " END IF"),
              0);
    EXPECT_EQ(cambiar(QStringLiteral("70000031"), QStringLiteral("S"), QString(), true), QString());
    rechazado("falla");
    sentencia("DROP TRIGGER prueba_falla_persona");
    EXPECT_EQ(filas(QStringLiteral("70000031")), todas(QStringLiteral("70000031"), 1));
    EXPECT_EQ(filas(QStringLiteral("S0005711")), todas(QStringLiteral("S0005711"), 0));
    EXPECT_EQ(leer("SELECT CONCAT(inquilino, tercero, socio) FROM gen_personas WHERE id_persona = '70000031'").texto(),
              QStringLiteral("110"));
    EXPECT_EQ(contador(), 5710);  // the draw is undone with the rest
}

TEST_F(CambioCodigo, DosEstacionesConUnMismoCodigoManual) {
    persona(QStringLiteral("70000041"));
    persona(QStringLiteral("70000042"));
    int hechos[2] = {0, 0};
    gestor_bd::Fallo fallos[2];
    members::prueba::en_dos_estaciones([&](int n, conexion::MySql& cn) {
        hechos[n] = members::prueba::llamar(cn, QStringLiteral("gen_cambiar_codigo_socio"),
                                            {QStringLiteral("7000004%1").arg(n + 1), QStringLiteral("S"),
                                             QStringLiteral("777"), Valor(zv::Decimal(0))},
                                            &fallos[n]);
    });
    ASSERT_EQ(hechos[0] + hechos[1], 1);
    const int perdedor = hechos[0] == 1 ? 1 : 0;
    EXPECT_EQ(fallos[perdedor].texto, QStringLiteral("El codigo utilizado ya esta siendo usado"));
    EXPECT_EQ(filas(QStringLiteral("7000004%1").arg(perdedor + 1)),
              todas(QStringLiteral("7000004%1").arg(perdedor + 1), 1));
    EXPECT_EQ(filas(QStringLiteral("S0000777")), todas(QStringLiteral("S0000777"), 1));
}

// The screen: its own checks before the server is asked, the preview of the next number.
class PantallaCambioCodigo : public CambioCodigo {
protected:
    void SetUp() override {
        CambioCodigo::SetUp();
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
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("0006711"));
    f.chkautomatico->setChecked(false);
    EXPECT_TRUE(f.txtcodigo->isEnabled());
    f.chkautomatico->setChecked(true);
    f.btnprocesar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Datos actualizado")});
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S0006711"));
    EXPECT_EQ(filas(QStringLiteral("S0006711")), todas(QStringLiteral("S0006711"), 1));
    EXPECT_EQ(contador(), 6711);
}

TEST_F(PantallaCambioCodigo, ElCodigoSeRellenaYSoloTomaCifras) {
    members::frm_cambio_codigo f;
    f.txtcodigo->clear();
    QTest::keyClicks(f.txtcodigo, QStringLiteral("3a0-5"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("305"));
    emit f.txtcodigo->perdio_foco();
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("0000305"));
    EXPECT_EQ(f.txtletra->text(), QStringLiteral("S"));
    f.txtletra->clear();
    QTest::keyClicks(f.txtletra, QStringLiteral("9tx"));
    EXPECT_EQ(f.txtletra->text(), QStringLiteral("T"));
}

}  // namespace
