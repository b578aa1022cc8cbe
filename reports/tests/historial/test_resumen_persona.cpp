// frm_resumenpersona: a person's periods by the concepts of the person's kind, issued or owed,
// and the sheet with both side by side (RecEmiPlant.xlsx read back).
#include <gtest/gtest.h>

#include "historial_prueba.h"
#include "reports/frm_resumenpersona.h"

namespace {

using reports::frm_resumenpersona;

// Loads a person by a typed identifier or through the picker, then checks the list of years, the
// grid of periods by concept, and the sheet. The grid shows issued or owed amounts for the chosen
// year, while the export puts both in pairs of columns. Underneath, conjunto_conceptos picks the
// concepts marked for the person's kind and tabla spreads the lines over them; the last test calls
// these two directly on small cursors. The fixture's helpers emit the widgets' signals by hand,
// since setting a value does not stand for the user's action.
class ResumenPersona : public reports::prueba_historial::BaseHistorial {
protected:
    static void teclear(frm_resumenpersona& f, const char* id) {
        f.txtid_persona->setText(QString::fromLatin1(id));
        emit f.txtid_persona->perdio_foco();
    }
    // "E" asks for the issued amounts and "D" for what is still owed. The signal alone reloads the
    // grid once a person and a year are set, without the load button.
    static void mostrar(frm_resumenpersona& f, const char* valor) {
        f.cmbmostrar->set_value(QString::fromLatin1(valor));
        emit f.cmbmostrar->click();
    }
    // Keeps the order of the combo, so that a test can also check that the newest year comes
    // first.
    static QStringList anios(const frm_resumenpersona& f) {
        QStringList r;
        for (int i = 0; i < f.cmbanio->count(); ++i) r << f.cmbanio->itemText(i);
        return r;
    }
    static QStringList grilla(frm_resumenpersona& f) { return reports::prueba_historial::filas_grilla(f.grddatos); }
};

TEST_F(ResumenPersona, UnSoloAnioQuedaFijoYMostrarCargaLaGrilla) {
    frm_resumenpersona f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cuadro Comparativo Recibos Persona"));
    EXPECT_EQ(grilla(f), QStringList{QStringLiteral("Periodo")});
    teclear(f, "S0000011");
    EXPECT_EQ(f.txtnombres->text(), QStringLiteral("LEON RIOS, ANA"));
    EXPECT_EQ(f.txtnumdni->text(), QStringLiteral("11110000"));
    EXPECT_TRUE(f.chksocio->isChecked());
    EXPECT_EQ(anios(f), QStringList{QStringLiteral("2025")});
    EXPECT_EQ(f.cmbanio->value(), QStringLiteral("2025"));
    EXPECT_FALSE(f.cmbanio->isEnabled());
    mostrar(f, "E");
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The members' three concepts in the list's order; assistance (marked for nobody) is in no
    // column and no total, and May (only assistance) has no row. Periods as they first occur.
    EXPECT_EQ(grilla(f), (QStringList{QStringLiteral("Periodo|LUZ|APORTAC.|MANTENIM.|TOTAL"),
                                      QStringLiteral("MARZO - 2025|0.00|15.00|25.00|40.00"),
                                      QStringLiteral("ABRIL - 2025|40.00|0.00|25.00|65.00")}));
    mostrar(f, "D");
    // March is fully paid but keeps its row of zeros: a period is listed for having lines, not for
    // having a balance.
    EXPECT_EQ(grilla(f), (QStringList{QStringLiteral("Periodo|LUZ|APORTAC.|MANTENIM.|TOTAL"),
                                      QStringLiteral("MARZO - 2025|0.00|0.00|0.00|0.00"),
                                      QStringLiteral("ABRIL - 2025|10.00|0.00|25.00|35.00")}));
}

TEST_F(ResumenPersona, OtraPersonaTecleadaReemplazaLosAnios) {
    frm_resumenpersona f;
    teclear(f, "S0000011");
    teclear(f, "40000021");
    // The first person's 2025 does not stay as a duplicate, since the list is rebuilt. With two
    // years nothing is chosen beforehand and the combo is open again.
    EXPECT_EQ(anios(f), (QStringList{QStringLiteral("2025"), QStringLiteral("2024")}));
    EXPECT_TRUE(f.cmbanio->isEnabled());
    EXPECT_TRUE(f.cmbanio->value().isEmpty());
    EXPECT_FALSE(f.chksocio->isChecked());
    // Choosing what to show without a year loads nothing; with a year, the tenants' concepts.
    mostrar(f, "E");
    EXPECT_EQ(grilla(f), QStringList{QStringLiteral("Periodo")});
    f.cmbanio->set_value(QStringLiteral("2025"));
    f.btncargar->click();
    EXPECT_EQ(grilla(f), (QStringList{QStringLiteral("Periodo|ALQUILER|LUZ|TOTAL"),
                                      QStringLiteral("ENERO - 2025|300.00|50.00|350.00")}));
    // A short identifier loads nobody.
    teclear(f, "4000002");
    // One character short of an identifier, the text is ignored and the name of the person loaded
    // before stays.
    EXPECT_EQ(f.txtnombres->text(), QStringLiteral("MORA DIAZ, JOSE"));
}

// The load button checks the person, then what to show, then the year, and stops at the first one
// missing. A person with two years is needed to reach the last check, because a single year would
// have been chosen automatically.
TEST_F(ResumenPersona, CargarDatosComprueba) {
    frm_resumenpersona f;
    f.btncargar->click();
    f.btngenerar->click();
    teclear(f, "40000021");
    f.btncargar->click();
    mostrar(f, "D");
    f.btncargar->click();
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Seleccione Persona a Consultar"),
                                           QStringLiteral("Debe de seleccionar una persona"),
                                           QStringLiteral("Seleccione Datos a Mostar"),
                                           QString::fromUtf8("Seleccione Año desde donde se va mostrar")}));
    EXPECT_TRUE(exportados(QStringLiteral("Hist")).isEmpty());
}

TEST_F(ResumenPersona, LaBusquedaLimpiaYCargaLaPersonaElegida) {
    frm_resumenpersona f;
    teclear(f, "S0000011");
    mostrar(f, "E");
    // Queued before the click that opens the picker. "X" stands for closing it without a choice,
    // and the fields expected empty below show that the search clears the former person even then.
    guion->responder_con(QStringLiteral("frm_listapersonas_registradas"), zv::Valor(QStringLiteral("X")));
    f.btnbuscar->click();
    EXPECT_TRUE(f.txtid_persona->text().isEmpty());
    EXPECT_TRUE(f.txtnombres->text().isEmpty());
    EXPECT_TRUE(f.cmbmostrar->value().isEmpty());
    EXPECT_EQ(f.cmbanio->count(), 0);
    EXPECT_EQ(grilla(f), QStringList{QStringLiteral("Periodo")});
    // A tenant's identifier comes in through the picker whatever the typing mask takes.
    guion->responder_con(QStringLiteral("frm_listapersonas_registradas"), zv::Valor(QStringLiteral("40000021")));
    f.btnbuscar->click();
    EXPECT_EQ(f.txtid_persona->text(), QStringLiteral("40000021"));
    EXPECT_EQ(f.txtnombres->text(), QStringLiteral("MORA DIAZ, JOSE"));
    // Both years of the tenant are listed, so a choice in the picker loads as much as typing does.
    EXPECT_EQ(f.cmbanio->count(), 2);
}

TEST_F(ResumenPersona, HojaConLosParesDeCadaConcepto) {
    preparar_carpeta({QStringLiteral("RecEmiPlant.xlsx")});
    frm_resumenpersona f;
    teclear(f, "S0000011");
    // No year chosen: every year; issued and owed whatever "Mostrar" says.
    f.cmbanio->setCurrentIndex(-1);
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << "no closing message";
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("Hist"));
    EXPECT_EQ(h.valor("C3").texto(), QStringLiteral("S0000011"));
    EXPECT_EQ(h.valor("F3").texto(), QStringLiteral("11110000"));
    EXPECT_EQ(h.valor("C5").texto(), QStringLiteral("LEON RIOS, ANA"));
    const char* titulos[] = {"LUZ", "APORTAC.", "MANTENIM."};
    // Concept k takes columns 2k+1 and 2k+2: the first gets C and D (3 and 4), the third G and H
    // (7 and 8). Three concepts therefore end at column 8, and column 9 must be empty.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(h.valor(8, 2 * k + 1).texto(), QString::fromLatin1(titulos[k - 1])) << k;
        EXPECT_EQ(h.valor(9, 2 * k + 1).texto(), QStringLiteral("EMITIDO")) << k;
        EXPECT_EQ(h.valor(9, 2 * k + 2).texto(), QStringLiteral("SALDO")) << k;
    }
    EXPECT_TRUE(h.valor(8, 9).es_nulo());
    // The pairs' headings merged by the map's letters, filled, in white and bordered.
    const QStringList rangos = h.combinadas;
    // Each concept's title in row 8 spans its pair, while the EMITIDO and SALDO headings in row 9
    // stay in separate cells.
    for (const char* r : {"C8:D8", "E8:F8", "G8:H8"}) EXPECT_TRUE(rangos.contains(QString::fromLatin1(r))) << r << " " << rangos.join(u' ').toStdString();
    for (int fila = 8; fila <= 9; ++fila) {
        for (int c = 3; c <= 8; ++c) {
            const excel::EstiloCelda& e = h.estilo(fila, c);
            EXPECT_EQ(e.relleno, QColor(21, 96, 130)) << fila << "," << c;
            EXPECT_EQ(e.color, QColor(Qt::white)) << fila << "," << c;
            EXPECT_EQ(e.borde, QStringLiteral("thin")) << fila << "," << c;
        }
    }
    EXPECT_EQ(h.valor("B10").texto(), QStringLiteral("MARZO - 2025"));
    EXPECT_EQ(h.valor("B11").texto(), QStringLiteral("ABRIL - 2025"));
    EXPECT_TRUE(h.valor("B12").es_nulo());
    // Each pair joins the two views of the grid: April's LUZ is 40.00 issued in C11 and 10.00 owed
    // in D11.
    const struct {
        const char* celda;
        const char* valor;
    } importes[] = {{"C10", "0.00"}, {"E10", "15.00"}, {"F10", "0.00"}, {"G10", "25.00"}, {"H10", "0.00"},
                    {"C11", "40.00"}, {"D11", "10.00"}, {"G11", "25.00"}, {"H11", "25.00"}};
    for (const auto& i : importes) EXPECT_EQ(h.valor(QString::fromLatin1(i.celda)).numero().texto(2), QString::fromLatin1(i.valor)) << i.celda;
    EXPECT_TRUE(h.valor("I10").es_nulo()) << "no totals";
}

// The letters of the merged ranges are looked up by column number in prg_excelmapa. With the row
// for column 8 gone, the last pair must still be merged as G8:H8, its end letter worked out from
// the number.
TEST_F(ResumenPersona, ColumnaQueElMapaNoTieneTomaSusLetras) {
    preparar_carpeta({QStringLiteral("RecEmiPlant.xlsx")});
    // Opens a connection for each statement and gives -1 when there is none, so the ASSERT on one
    // deleted row fails both without a connection and when the map had no column 8.
    auto sentencia = [](const char* sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(sql)) : -1;
    };
    ASSERT_EQ(sentencia("DELETE FROM prg_excelmapa WHERE codcolumna = 8"), 1);
    frm_resumenpersona f;
    teclear(f, "S0000011");
    f.btngenerar->click();
    // Puts the row back before the expectation, so the map is whole again whatever the check
    // gives.
    sentencia("INSERT INTO prg_excelmapa (codcolumna, nomcolumna) VALUES (8, 'H')");
    EXPECT_TRUE(hoja(QStringLiteral("Hist")).combinadas.contains(QStringLiteral("G8:H8")));
}

// 0001 is marked for members only and 0002 for nobody, so the member set keeps one of the two and
// the tenant set is empty.
TEST(ResumenPersonaReglas, ConjuntoPorClaseDePersona) {
    zv::Cursor c(QString(), {{QStringLiteral("id_concepto")}, {QStringLiteral("desc_corta")},
                             {QStringLiteral("afcsocio"), zv::TipoColumna::Numero},
                             {QStringLiteral("afcinquilino"), zv::TipoColumna::Numero}});
    c.agregar_fila({zv::Valor(QStringLiteral("0001")), zv::Valor(QStringLiteral("A")), zv::Valor(zv::Decimal(1)), zv::Valor(zv::Decimal(0))});
    c.agregar_fila({zv::Valor(QStringLiteral("0002")), zv::Valor(QStringLiteral("B")), zv::Valor(zv::Decimal(0)), zv::Valor(zv::Decimal(0))});
    EXPECT_EQ(frm_resumenpersona::conjunto_conceptos(c, true).num_filas(), 1);
    // A kind for whom nothing is marked: only "Periodo" and the total, no rows.
    const zv::Cursor vacio = frm_resumenpersona::conjunto_conceptos(c, false);
    EXPECT_EQ(vacio.num_filas(), 0);
    zv::Cursor l(QString(), {{QStringLiteral("anio")}, {QStringLiteral("id_periodo")}, {QStringLiteral("nomperiodo")},
                             {QStringLiteral("id_concepto")}, {QStringLiteral("monto"), zv::TipoColumna::Numero},
                             {QStringLiteral("saldo"), zv::TipoColumna::Numero}});
    l.agregar_fila({zv::Valor(QStringLiteral("2025")), zv::Valor(QStringLiteral("202501")), zv::Valor(QStringLiteral("ENERO")),
                    zv::Valor(QStringLiteral("0001")), zv::Valor(zv::Decimal(5)), zv::Valor(zv::Decimal(5))});
    // The only line belongs to 0001, which the empty set does not hold, so its period makes no
    // row. This is the rule that leaves out May, with only assistance, in the grid test.
    const zv::Cursor t = frm_resumenpersona::tabla(l, vacio, 0, true);
    EXPECT_EQ(t.num_columnas(), 3);
    EXPECT_EQ(t.num_filas(), 0);
}

}  // namespace
