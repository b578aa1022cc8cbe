// The send step after a voucher is issued at the voucher screen, against the local peer of the
// bill service: an accepted invoice records its code, both dates and the signed file; one that
// could not be sent stays unsent and pending; one whose answer was lost is settled by a later
// send; a sales receipt ("03") is not sent one by one.
#include <QDir>
#include <algorithm>
#include <QSettings>
#include <QTemporaryDir>

#include "envio_prueba.h"
#include "vouchers/envio.h"
#include "vouchers/frm_emitecomprobante.h"
#include "zentavo/sistema.h"

namespace {

using einvoice::prueba::Guion;
using einvoice::prueba::ParSunat;
using vouchers::ResultadoEnvio;
using zv::Valor;

class Envio : public vouchers::prueba::EnvioPrueba {
protected:
    // Issues R000000044's two lines to P0000042 with a type at the voucher screen; the new id.
    QString emitir(const char* tipo, const char* serie) {
        vouchers::frm_emitecomprobante f;
        if (!f.init({Valor("P0000042")})) return QString();
        f.cmbdocumento->setCurrentIndex(f.cmbdocumento->findText(QString::fromLatin1(tipo)));
        f.elegir_documento();
        if (f.cmbserie->isEnabled()) {
            f.cmbserie->setCurrentIndex(f.cmbserie->findText(QString::fromLatin1(serie)));
            f.elegir_serie();
        }
        const zv::Cursor& s = f.grdselector->cursor();
        f.marcar_orden(s.localizar(QStringLiteral("id"), Valor("R000000044")));
        f.marcar_todas();
        f.txtglosa->setText("PAGO");
        msg().respuesta_por_omision = zv::Respuesta::No;
        f.emitir();
        return texto("SELECT id_documento FROM ctb_docemitidos_cab WHERE serie = ? ORDER BY id_documento DESC LIMIT 1",
                     {Valor(serie)});
    }
    // envio_sunat, resp_sunat, estado_sunat, feccarga, fecenvio, stored signed files.
    static QString estado(const QString& id) {
        return texto("SELECT CONCAT(c.envio_sunat, ' ', c.resp_sunat, ' ', c.estado_sunat, ' ', c.feccarga, ' ', c.fecenvio, ' ',"
                     " (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = c.id_documento AND a.id_tipo = '04'))"
                     " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?",
                     {Valor(id)});
    }

};

TEST_F(Envio, ElEnvioDejaElEstadoQueElDriverRegistra) {
    const struct {
        const char* nombre;
        const char* tipo;
        const char* serie;
        Guion guion;
        bool sin_servicio;  // the service address points nowhere
        size_t peticiones;
        const char* estado;
        const char* aviso;  // the outcome shown, last message
    } casos[] = {
        {"aceptada", "FACTURA ELECTRONICA", "F001", Guion::Acepta, false, 1, "1 1 0 2026-07-27 2026-07-27 1", "fue aceptado por SUNAT"},
        {"rechazada", "FACTURA ELECTRONICA", "F001", Guion::RechazoConstancia, false, 1, "1 1 2017 2026-07-27 2026-07-27 1",
         "con el código 2017"},
        {"sin servicio", "FACTURA ELECTRONICA", "F001", Guion::Acepta, true, 0, "0 0 X 1900-01-01 1900-01-01 0",
         "queda pendiente de envío"},
        {"falla", "FACTURA ELECTRONICA", "F001", Guion::RechazoFalla, false, 1, "0 0 X 1900-01-01 1900-01-01 0",
         "queda pendiente de envío"},
        {"sin respuesta", "FACTURA ELECTRONICA", "F001", Guion::NoXml, false, 1, "1 0 X 1900-01-01 1900-01-01 0",
         "sin recibir respuesta"},
        {"boleta", "BOLETA ELECTRONICA", "B001", Guion::Acepta, false, 0, "0 0  1900-01-01 1900-01-01 0", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        reponer_estado();
        QDir(programa.filePath(QStringLiteral("Dalu"))).removeRecursively();
        msg().limpiar();
        par->guion(k.guion);
        const size_t antes = par->peticiones().size();
        if (k.sin_servicio) zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor("http://127.0.0.1:1/billService"));
        const QString id = emitir(k.tipo, k.serie);
        zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor(par->direccion()));
        ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(par->peticiones().size() - antes, k.peticiones);
        EXPECT_EQ(estado(id), k.estado);
        // The outcome is shown, then the attach and print questions.
        const QStringList t = msg().textos();
        ASSERT_GE(t.size(), 2);
        EXPECT_TRUE(t.at(t.size() - 2).startsWith("Desea adjuntar")) << t.join(u'\n').toStdString();
        const QString aviso = QString::fromUtf8(k.aviso);
        const bool visto = std::any_of(t.begin(), t.end(), [&](const QString& x) {
            return aviso.isEmpty() ? x.contains(QStringLiteral("SUNAT")) : x.contains(aviso);
        });
        EXPECT_EQ(visto, !aviso.isEmpty()) << t.join(u'\n').toStdString();
        EXPECT_EQ(cabeceras_descuadradas(), 0);
    }
}

// An answer that never came is settled by the next send of the same document.
TEST_F(Envio, UnEnvioPosteriorResuelveLaRespuestaDesconocida) {
    par->guion(Guion::NoXml);
    const QString id = emitir("FACTURA ELECTRONICA", "F001");
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(estado(id), "1 0 X 1900-01-01 1900-01-01 0");
    par->guion(Guion::Acepta);
    msg().limpiar();
    EXPECT_EQ(vouchers::enviar_comprobante(id), ResultadoEnvio::Aceptado);
    EXPECT_EQ(estado(id), "1 1 0 2026-07-27 2026-07-27 1");
    // Settled: a third send posts nothing and answers the recorded code.
    const size_t antes = par->peticiones().size();
    EXPECT_EQ(vouchers::enviar_comprobante(id), ResultadoEnvio::Aceptado);
    EXPECT_EQ(par->peticiones().size(), antes);
}

}  // namespace
