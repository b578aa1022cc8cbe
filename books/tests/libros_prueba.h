#pragma once
// A journal for the books' screens, written through the journal's own write step over the
// register month of registros_prueba.h.
#include <QFile>

#include "accounting/escritura_asientos.h"
#include "books/libro_electronico.h"
#include "registros_prueba.h"
#include "ui/ctrs_genericos.h"

namespace books::prueba {

// A cash account, a bank account, a receivable and an income account, each of level 3, and a
// journal: October's opening cash, November's entries (one invoice in two cash lines, a payment
// without a gloss, a manual entry with a reversal), and December without class-10 lines.
class BaseLibros : public BaseRegistros {
protected:
    static void SetUpTestSuite() {
        BaseRegistros::SetUpTestSuite();
        auto m = zv::prueba::instalar_contexto_prueba(nombre_bd());
        sentencia(QStringLiteral("DELETE FROM ctb_asientos"));
        sentencia(QStringLiteral("DELETE FROM ctb_plcuentas WHERE id_cuenta IN ('1011', '1041', '1211', '7011')"));
        for (auto [id, nombre, padre] : {std::tuple{"1011", "CAJA PRINCIPAL", "101"}, {"1041", "BANCO DE LA NACION", "104"},
                                         {"1211", "FACTURAS POR COBRAR", "121"}, {"7011", "VENTA DE SERVICIOS", "701"}}) {
            ASSERT_GT(datos::Contabilidad().plcuentas_insertar(registro(
                          "ctb_plcuentas", {{"id_cuenta", id}, {"descripcion", nombre}, {"tipo", "D"}, {"id_padre", padre},
                                            {"id_clasifica", QString::fromLatin1(id).left(1)}, {"nivel", 3}})),
                      0);
        }
        zv::ctx().oconexion->desconectar();
        corrida("202110", "IM", {linea("1011", "250.00", "0", QDate(2021, 10, 5)), linea("7011", "0", "250.00", QDate(2021, 10, 5))});
        corrida("202111", "RC", {linea("1011", "50.00", "0", QDate(2021, 11, 3), "C", "0000000011"),
                                 linea("1011", "30.00", "0", QDate(2021, 11, 3), "C", "0000000011"),
                                 linea("7011", "0", "80.00", QDate(2021, 11, 3), "C", "0000000011"),
                                 linea("1011", "5.00", "0", QDate(2021, 11, 20), "", "0000000099"),
                                 linea("7011", "0", "5.00", QDate(2021, 11, 20), "", "0000000099")});
        corrida("202111", "ZZ", {linea("1211", "45.50", "0", QDate(2021, 11, 7), "C", "0000000013"),
                                 linea("1011", "0", "45.50", QDate(2021, 11, 7), "C", "0000000013")});
        corrida("202111", "IM", {linea("1211", "98765.4", "0", QDate(2021, 11, 10)), linea("7011", "0", "98765.4", QDate(2021, 11, 10)),
                                 linea("1211", "-0.05", "0", QDate(2021, 11, 10)), linea("7011", "0", "-0.05", QDate(2021, 11, 10))});
        corrida("202112", "IM", {linea("1211", "7", "0", QDate(2021, 12, 1)), linea("7011", "0", "7", QDate(2021, 12, 1))});
        ASSERT_TRUE(m->textos().isEmpty()) << m->textos().join(u'\n').toStdString();
    }
    static void elegir_lst(ui::lst* l, const QString& valor) {
        l->set_value(valor);
        emit l->click();
    }
    QString ruta(Libro l, const char* periodo) const { return ruta_libro(l, QStringLiteral("20456789012"), QString::fromLatin1(periodo)); }
    static QByteArray leer_ruta(const QString& r) {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList notas() const { return std::dynamic_pointer_cast<zv::AvisosRegistro>(zv::ctx().avisos)->avisos; }
};

// A column's values as shown, joined by ",".
inline std::string columna(const zv::Cursor& c, const char* col) {
    QStringList r;
    for (int f = 0; f < c.num_filas(); ++f) r << c.valor(f, QString::fromLatin1(col)).mostrar(2).trimmed();
    return r.join(u',').toStdString();
}
inline std::string lista(const QStringList& l) { return l.join(u',').toStdString(); }

}  // namespace books::prueba
