// The RUC correction: one column of one document, the payable on the purchase side.
#include <gtest/gtest.h>

#include "accounting/contabilidad.h"
#include "books/frm_actualizar_documento.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/datos.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

using namespace books;

namespace {

// Sets just the listed columns on a record of the given table, so each test row states what
// matters to it.
zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, zv::Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

// The using-declaration makes the call public in this type, which lets the suite write an issued
// document by naming the insert operation itself.
struct Escritor : datos::aaadatosaaa {
    using datos::aaadatosaaa::ejecutar_registro;
};

// A payable and an issued document under the same id: the two counters carry no prefix.
const QString kId = QStringLiteral("0000000050");

// The rows are written once for the suite, yet each test expects to find them in their starting
// state: the first leaves the payable at 70.00 with another name, and the later ones still compare
// it with FERRETERIA and 59.00. The tests therefore rely on the base class to undo their changes.
class Correccion : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The empty numruc is the state the dialog exists to correct. The name and total differ
        // from those of the issued document below, so an update that hits the wrong table is
        // visible.
        ASSERT_GT(datos::Contabilidad().docxpagar_insertar(registro(
                      "ctb_docxpagar", {{"id_documento", kId}, {"id_doctrib", "004"}, {"serie", "F020"},
                                        {"correlativo", "00000001"}, {"numruc", ""}, {"razsocial", "FERRETERIA"},
                                        {"forpago", "CT0"}, {"total", 59}, {"saldo", 59}, {"id_detraccion", "000"}})),
                  0);
        ASSERT_GT(Escritor().ejecutar_registro(QStringLiteral("ctbdocemitidoscab_Insertar"),
                                               registro("ctb_docemitidos_cab", {{"id_documento", kId}, {"serie", "B001"},
                                                                                {"numruc", "20999888777"},
                                                                                {"razsocial", "CLIENTE SAC"}, {"total", 10}})),
                  0)
            << msg->textos().join(u'\n').toStdString();
    }
    // numruc|razsocial|total of the id in a table.
    QString fila(const char* tabla) {
        // The table name is joined into the SQL because a placeholder cannot stand for one;
        // callers pass literals. The cast fixes two decimals, so a stored 59 reads "59.00". No row
        // gives an empty string.
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT CONCAT(numruc, '|', razsocial, '|', CAST(total AS DECIMAL(12,2))) FROM ") +
                                                        QString::fromLatin1(tabla) + QStringLiteral(" WHERE id_documento = ?"),
                                            {kId});
        return c && !c->vacio() ? c->valor(0, 0).texto() : QString();
    }
    void sentencia(const QString& sql) {
        conexion::Ambito a;
        // Zero affected rows is accepted and a negative result is a failure. An ASSERT here leaves
        // this helper only; the calling test goes on.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), sql), 0);
    }
};

}  // namespace

TEST_F(Correccion, LasComprasCorrigenLaCuentaPorPagarYNadaMas) {
    frm_actualizar_documento f;
    // "C" opens the payable and "V", in the next test, the issued document, both under the same
    // id.
    ASSERT_TRUE(f.init({kId, "C"}));
    EXPECT_EQ(f.txtnumruc->text(), "");
    EXPECT_EQ(f.txtrazsocial->text(), "FERRETERIA");
    // Another workstation changes the payable while the dialog is open.
    sentencia(QStringLiteral("UPDATE ctb_docxpagar SET razsocial = 'FERRETERIA EL SOL SAC', total = 70 WHERE id_documento = '0000000050'"));
    f.txtnumruc->setText(QStringLiteral("20555666777"));
    // The form still shows the name it read, FERRETERIA, while the row already says FERRETERIA EL
    // SOL SAC with 70. Writing back every field would undo the other workstation's change, so the
    // expected row keeps that name and total and takes just the new RUC.
    f.btnactualizar->click();
    EXPECT_EQ(f.retorno, zv::Valor(1));
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_EQ(fila("ctb_docxpagar"), "20555666777|FERRETERIA EL SOL SAC|70.00");
    // Shares the id with the corrected payable, so it would change if the update picked its table
    // wrongly.
    EXPECT_EQ(fila("ctb_docemitidos_cab"), "20999888777|CLIENTE SAC|10.00");
}

TEST_F(Correccion, LasVentasCorrigenElDocumentoEmitido) {
    frm_actualizar_documento f;
    ASSERT_TRUE(f.init({kId, "V"}));
    EXPECT_EQ(f.txtrazsocial->text(), "CLIENTE SAC");
    // A RUC of ten characters is stored as typed.
    f.txtnumruc->setText(QStringLiteral(" 2055566677 "));
    // The outer blanks are dropped before storing: " 2055566677 " ends up as ten characters.
    f.btnactualizar->click();
    EXPECT_EQ(f.retorno, zv::Valor(1));
    EXPECT_EQ(fila("ctb_docemitidos_cab"), "2055566677|CLIENTE SAC|10.00");
    EXPECT_EQ(fila("ctb_docxpagar"), "|FERRETERIA|59.00");
}

TEST_F(Correccion, RechazosSinEscribir) {
    struct Caso {
        const char* id;
        const char* ruc;
        const char* razsocial;  // nullptr: as read
        QString mensaje;
    };
    // The RUC is checked before the name, and both before the write. Id 0000000099 exists in
    // neither table: the dialog still opens, so a name has to be typed to get past the second
    // check and reach the failure of the write itself.
    const std::vector<Caso> casos{
        {"0000000050", "   ", nullptr, QStringLiteral("DEbe de Registrar un RUC")},
        {"0000000050", "20555666777", "", QStringLiteral("No se puede actualizar sin Razón Socual")},
        {"0000000099", "20555666777", "ALGUIEN", QStringLiteral("No se ha podido ejecuta el comando\nNo existe el documento")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruc);
        msg().limpiar();
        frm_actualizar_documento f;
        ASSERT_TRUE(f.init({c.id, "C"}));
        f.txtnumruc->setText(QString::fromLatin1(c.ruc));
        if (c.razsocial) f.txtrazsocial->setText(QString::fromLatin1(c.razsocial));
        f.btnactualizar->click();
        // A refused or failed correction returns -1, against 1 for a stored one, so the caller can
        // tell them apart.
        EXPECT_EQ(f.retorno, zv::Valor(-1));
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje}) << msg().textos().join(u'\n').toStdString();
        // Checked after each case, the one with the unknown id too: no refusal may touch the
        // existing payable.
        EXPECT_EQ(fila("ctb_docxpagar"), "|FERRETERIA|59.00");
    }
}
