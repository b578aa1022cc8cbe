#pragma once
// Vouchers for the offline issuer's files, issued through the real one-call issue with figures of
// our own (taxed base 250.00, tax 45.00, total 295.00 in soles): a cash and a credit invoice (the
// credit one with a discount line), a sales receipt to a DNI in three lines and one to a RUC,
// credit notes of an invoice and of a receipt as the cancellation makes them, and a note of the
// credit invoice as the earlier cancellation makes it (negative amounts, the reference in glosa).
// fac06 is an input folder of each case's own.
#include "efactura_prueba.h"
#include "einvoice/facturacion.h"

namespace einvoice::prueba {

class BaseFacturacion : public BaseEfactura {
protected:
    static inline QString f_contado, f_credito, b_dni, b_ruc, n_factura, n_boleta, n_anterior, f_sin_ruc, interno, debito;

    static constexpr Tipo kBoleta{"003", "023", "B001"};
    static constexpr Tipo kNotaBoleta{"008", "028", "BC01"};
    static constexpr Tipo kInterno{"009", "029", "R001"};
    static constexpr Tipo kDebito{"010", "030", "FD01"};

    static void SetUpTestSuite() {
        BaseEfactura::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        const char* sentencias[] = {
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat, credito, afecto_igv,"
            " valor_inverso, doc_requerido) VALUES"
            " ('003', 'BOLETA DE VENTA ELECTRONICA', 1, 1, 1, '03', 1, 0, 1, 0, 'D'),"
            " ('008', 'NOTA DE CREDITO BOLETA ELECTRONICA', 1, 1, 1, '07', 1, 0, 1, 1, 'D'),"
            " ('009', 'RECIBO DE INGRESO', 1, 1, 1, 'XX', 0, 0, 0, 0, ''),"
            " ('010', 'NOTA DE DEBITO ELECTRONICA', 1, 1, 1, '08', 1, 0, 1, 0, 'R')",
            "UPDATE ctb_doctributario SET doc_requerido = 'R' WHERE id_doctrib IN ('001', '007')",
            "UPDATE prg_parametros SET valor_parametro = '18' WHERE id_parametro = 'SET05'",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('023', '003', 'B001', 120, 1), ('028', '008', 'BC01', 0, 1), ('029', '009', 'R001', 0, 1),"
            " ('030', '010', 'FD01', 0, 1)",
        };
        {
            conexion::Ambito a;
            ASSERT_TRUE(a);
            ejecutar(a.cn(), sentencias, *guion);
        }
        const Linea gravada{"MANTENIMIENTO MENSUAL", "AGOSTO 2026", "250.00", "45.00", "0", "0", "295.00", "0112"};
        const Linea mayor{"MANTENIMIENTO MENSUAL", "AGOSTO 2026", "300.00", "54.00", "0", "0", "354.00", "0112"};
        const Linea descuento{"DESCUENTO PRONTO PAGO", "", "-50.00", "-9.00", "0", "0", "-59.00", "0112"};
        const Linea cien{"ALQUILER DE TOLDO", "", "100.00", "18.00", "0", "0", "118.00", "0112"};
        const Linea cincuenta{"LIMPIEZA", "", "50.00", "9.00", "0", "0", "59.00", "0112"};
        const char* san_juan = "COMERCIAL SAN JUAN S.A.C.";
        f_contado = emitir("CT0", QDate(2026, 7, 15), "20999888777", san_juan, {gravada});
        f_credito = emitir("C30", QDate(2026, 8, 14), "20555444333", "COMPAÑÍA ÚNICA DEL NORTE E.I.R.L.", {mayor, descuento});
        b_dni = emitir("CT0", QDate(2026, 7, 15), "", "QUISPE MAMANI JUAN", {cien, cien, cincuenta}, "41111111", kBoleta);
        b_ruc = emitir("CT0", QDate(2026, 7, 15), "20999888777", san_juan, {gravada}, "", kBoleta);
        f_sin_ruc = emitir("CT0", QDate(2026, 7, 15), "", "QUISPE MAMANI JUAN", {gravada}, "41111111");
        interno = emitir("CT0", QDate(2026, 7, 15), "", "QUISPE MAMANI JUAN", {gravada}, "41111111", kInterno);
        debito = emitir("CT0", QDate(2026, 7, 15), "20999888777", san_juan, {gravada}, "", kDebito);
        n_anterior = nota_de(f_credito, "ERROR EN EL IMPORTE", kNotaFactura, true);
        n_factura = nota_de(f_credito, "ERROR EN EL IMPORTE");
        n_boleta = nota_de(b_dni, "DEVOLUCION", kNotaBoleta);
        ASSERT_FALSE(f_contado.isEmpty() || f_credito.isEmpty() || b_dni.isEmpty() || b_ruc.isEmpty() || f_sin_ruc.isEmpty() ||
                     interno.isEmpty() || debito.isEmpty() || n_anterior.isEmpty() || n_factura.isEmpty() || n_boleta.isEmpty())
            << guion->textos().join(u'\n').toStdString();
    }

    void SetUp() override {
        BaseEfactura::SetUp();
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("entrada")));
        entrada.setPath(raiz.filePath(QStringLiteral("entrada")));
        set_entrada(entrada.path() + u'/');
    }

    static void set_entrada(const QString& carpeta) { zv::ctx().oparametros->set(QStringLiteral("fac06"), zv::Valor(carpeta)); }

    static int enviado(const QString& id) {
        return consultar(QStringLiteral("SELECT envio_sunat FROM ctb_docemitidos_cab WHERE id_documento = ?"), {zv::Valor(id)})
            .entero();
    }

    static QString numero(const QString& id) {
        return consultar(QStringLiteral("SELECT CONCAT(serie, '-', correlativo) FROM ctb_docemitidos_cab WHERE id_documento = ?"),
                         {zv::Valor(id)})
            .texto();
    }

    QStringList archivos() const { return QDir(entrada.path()).entryList(QDir::Files, QDir::Name); }

    // The input folder is raiz/entrada, so a file that escapes it is still found under raiz.
    QTemporaryDir raiz;
    QDir entrada;
};

}  // namespace einvoice::prueba
