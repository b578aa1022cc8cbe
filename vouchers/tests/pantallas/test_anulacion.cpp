// The cancellations of issued documents through their screens, on documents written by the
// one-call issue: the orders given back exactly what each line paid, the credit notes of each
// screen, the send of a note through the local peer, the refusals, a second cancellation and two
// workstations at once, and a document of a session closed yesterday.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <atomic>

#include "billing/caja.h"
#include "envio_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/documento.h"
#include "vouchers/frm_anulaciones.h"
#include "vouchers/frm_listas_documentos.h"
#include "zentavo/entidades.h"

namespace {

using einvoice::prueba::Guion;
using zv::Decimal;
using zv::Valor;

struct Linea {
    const char* orden;  // the order line paid, "" for none
    const char* monto;
};

class Anulacion : public vouchers::prueba::EnvioPrueba {
protected:
    // Seeded by each case, so the cooperative the program's other suites share stays as it was
    // (a second invoice series or fund changes what the voucher screens choose by themselves).
    static void sembrar() {
        const char* sentencias[] = {
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat, valor_inverso,"
            " resumen_diario) VALUES ('008', 'NOTA DE CREDITO BOLETA', 1, 1, 0, '07', 1, 1, 1)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('081', '008', 'BC01', 0, 1), ('022', '001', 'F002', 106, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('002', 'CAJA AUXILIAR', 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('C000000040', '002', '2026-07-26', 'US001', 1)",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, monto, saldo)"
            " VALUES ('R000000061', 'I', 'R001', '00000061', '2026-07-01', 'P0000042', 75, 75)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) VALUES"
            " ('D000000611', 'R000000061', '0150', 50, 50), ('D000000612', 'R000000061', '0150', 20, 20),"
            " ('D000000613', 'R000000061', '0150', 5, 5)",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }

    void SetUp() override {
        EnvioPrueba::SetUp();
        sembrar();
        auto& p = *zv::ctx().oparametros;
        for (const auto& [k, v] : {std::pair{"fac11", "001"}, {"fac12", "002"}, {"fac13", "007"}, {"fac14", "008"}})
            p.set(QLatin1String(k), Valor(v));
        permiso(1);
        msg().respuesta_por_omision = zv::Respuesta::Si;
    }

    static int sentencia(const QString& sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql) : -1;
    }

    static void permiso(int cja03) {
        zv::ctx().ouser->set(QStringLiteral("cja03"), Valor(cja03));
    }

    // A voucher through the one-call issue: the type and series, kind "I" or "E", the lines in
    // the given session; taxed at 18 % for an electronic type. The answer's estado and error
    // (the new id, or the reason).
    static std::pair<int, QString> intentar(const char* doctrib, const char* id_serie, const char* serie, std::vector<Linea> lineas,
                          const char* tipo = "I", const char* control = "C000000041", const char* fondo = "001") {
        const bool afecto = QLatin1String(doctrib) == QLatin1String("001") || QLatin1String(doctrib) == QLatin1String("002");
        vouchers::Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        Decimal sub, igv, tot;
        for (const Linea& l : lineas) {
            const Decimal m = *Decimal::desde_texto(QString::fromLatin1(l.monto));
            const Decimal s = afecto ? (m / Decimal::desde_texto(QStringLiteral("1.18")).value()).redondear(2) : m;
            entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
            for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                     {"id_detorden", Valor(l.orden)}, {"id_concepto", Valor("0150")}, {"desc_concepto", Valor("VENTA BASES")},
                     {"subtotal", Valor(afecto ? s : Decimal(0))}, {"impuesto", Valor(m - s)}, {"inafecto", Valor(afecto ? Decimal(0) : m)},
                     {"total", Valor(m)}, {"id_caja", Valor(fondo)}, {"estado", Valor(1)}, {"fecmovcj", Valor(QDate(2026, 7, 27))},
                     {"id_control", Valor(control)}, {"percontab", Valor("XXXXXX")}})
                d.set(QString::fromLatin1(c), v);
            doc.agregar(d);
            sub = sub + (afecto ? s : Decimal(0));
            igv = igv + (m - s);
            tot = tot + m;
        }
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                 {"tipo_documento", Valor(tipo)}, {"id_doctrib", Valor(doctrib)}, {"id_serie", Valor(id_serie)},
                 {"serie", Valor(serie)}, {"fec_emision", Valor(QDate(2026, 7, 27))}, {"id_persona", Valor("P0000042")},
                 {"numruc", Valor("20555444333")}, {"razsocial", Valor("FLORES SOTO LUIS")}, {"id_user_genera", Valor("US001")},
                 {"estado", Valor(1)}, {"fec_registro", Valor(QDate(2026, 7, 27))}, {"fpago", Valor("CT0")},
                 {"subtotal", Valor(sub)}, {"impuesto", Valor(igv)}, {"total", Valor(tot)}, {"fecvenc", Valor(QDate(2026, 7, 27))},
                 {"estado_sunat", Valor("000")}, {"id_puesto", Valor("PU043")}})
            doc.oCabecera.set(QString::fromLatin1(c), v);
        const auto texto = vouchers::texto_documento(doc);
        if (!texto) return {-1, QString()};
        conexion::Ambito a;
        const auto r = gestor_bd::consultar(a.cn(), QStringLiteral("CALL docemitir_procesar_file_comprobante(?)"), {*texto});
        if (!r || r->vacio()) return {-1, QString()};
        return {static_cast<int>(r->valor(0, 0).entero()), r->valor(0, 1).texto().trimmed()};
    }
    static QString emitir(const char* doctrib, const char* id_serie, const char* serie, std::vector<Linea> lineas,
                          const char* tipo = "I", const char* control = "C000000041", const char* fondo = "001") {
        const auto [estado, id] = intentar(doctrib, id_serie, serie, std::move(lineas), tipo, control, fondo);
        if (estado != 1) ADD_FAILURE() << "no se emitió: " << id.toStdString();
        return estado == 1 ? id : QString();
    }

    // The order R000000061 and its lines, "saldo D611 D612 D613".
    static QString saldos() {
        return texto("SELECT CONCAT(CAST(c.saldo AS DECIMAL(12,2)), ' ', GROUP_CONCAT(CAST(d.saldo AS DECIMAL(12,2))"
                     " ORDER BY d.id_registro SEPARATOR ' ')) FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera ="
                     " c.id_registro WHERE c.id_registro = 'R000000061' GROUP BY c.saldo");
    }
    // A document's state, cancellation date and reason, and each line "estado/id_detorden/id_control".
    static QString documento(const QString& id) {
        return texto("SELECT CONCAT(c.estado, ' ', c.fec_anula, ' ', c.id_user_anula, ' [', c.motv_anulacion, '] ',"
                     " GROUP_CONCAT(CONCAT(l.estado, '/', l.id_detorden, '/', l.id_control) ORDER BY l.id_registro SEPARATOR ' '))"
                     " FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det l ON l.id_documento = c.id_documento"
                     " WHERE c.id_documento = ? GROUP BY c.id_documento",
                     {Valor(id)});
    }
    // The notes referring to a document: "serie-correlativo type kind envio resp estado_sunat".
    static QString notas(const QString& id) {
        return texto("SELECT IFNULL(GROUP_CONCAT(CONCAT(serie, '-', correlativo, ' ', id_doctrib, ' ', tipo_documento, ' ', envio_sunat,"
                     " ' ', resp_sunat, ' ', estado_sunat) SEPARATOR '; '), '') FROM ctb_docemitidos_cab WHERE id_docreferencia = ?",
                     {Valor(id)});
    }
    static QString nota_de(const QString& id) {
        return texto("SELECT id_documento FROM ctb_docemitidos_cab WHERE id_docreferencia = ? OR"
                     " (tipo_documento = 'N' AND glosa LIKE CONCAT('%|', (SELECT correlativo FROM ctb_docemitidos_cab WHERE"
                     " id_documento = ?))) ORDER BY id_documento DESC LIMIT 1",
                     {Valor(id), Valor(id)});
    }
    // Whether a note's lines add up to its header, amount by amount.
    static bool cuadra(const QString& nota) {
        return leer("SELECT COUNT(*) FROM ctb_docemitidos_cab c WHERE c.id_documento = ? AND c.subtotal = (SELECT SUM(subtotal)"
                    " FROM ctb_docemitidos_det WHERE id_documento = c.id_documento) AND c.impuesto = (SELECT SUM(impuesto) FROM"
                    " ctb_docemitidos_det WHERE id_documento = c.id_documento) AND c.total = (SELECT SUM(total) FROM"
                    " ctb_docemitidos_det WHERE id_documento = c.id_documento)",
                    {Valor(nota)})
                   .entero() == 1;
    }
    // Fund 001's stored balance and what the sessions of the fund count (income minus outflow),
    // "saldo_actual / sesiones".
    static QString fondo_y_cajas() {
        return texto("SELECT CONCAT(CAST(f.saldo_actual AS DECIMAL(12,2)), ' / ', CAST(IFNULL((SELECT SUM(s.ingresos - s.egresos)"
                     " FROM cja_cifras_sesion s JOIN cja_control_caja c ON c.id_control = s.id_control WHERE c.id_fondo ="
                     " f.id_fondo), 0) AS DECIMAL(12,2))) FROM cja_fondoopera_cab f WHERE f.id_fondo = '001'");
    }
    // What fund 001 and its session C000000041 count in each place that tells income from
    // outflow (income minus outflow), "place amount" joined by " | ": the closing's figures, its
    // printed detail, the movement lists by fund (their running balance from 0.00, and the one with
    // cancelled lines), the documents by closing, the all-movements panel, the two movement sheets
    // and the "MV" posting's cash side.
    static QString cifras_en_cada_lugar() {
        const std::vector<Valor> caja{Valor("C000000041")}, fondo{Valor("001")};
        const auto firmado = [](const char* llamada, const std::vector<Valor>& p, const char* tipo, const char* monto, const char* entra,
                                const char* sale) {
            const zv::Cursor c = filas(QString::fromLatin1(llamada), p);
            Decimal t;
            for (int i = 0; i < c.num_filas(); ++i) {
                const QString k = c.valor(i, QLatin1String(tipo)).texto().trimmed();
                const Decimal m = c.valor(i, QLatin1String(monto)).numero();
                if (k == QLatin1String(entra)) t = t + m;
                else if (k == QLatin1String(sale)) t = t - m;
            }
            return t.texto(2);
        };
        // The list with cancelled lines: only those it marks valid count.
        const auto todos = [] {
            const zv::Cursor c = filas(QStringLiteral("CALL cja_todos_movimientos_x_idfondo(?)"), {Valor("001")});
            Decimal t;
            for (int i = 0; i < c.num_filas(); ++i) {
                if (c.valor(i, "estado").entero() != 1) continue;
                const QString k = c.valor(i, "tipo").texto().trimmed();
                if (k == u'I') t = t + c.valor(i, "mt_linea").numero();
                if (k == u'E') t = t - c.valor(i, "mt_linea").numero();
            }
            return t.texto(2);
        };
        const zv::Cursor pre = filas(QStringLiteral("CALL cja_precalc_cierre(?)"), caja);
        const QString cierre = pre.num_filas() == 1
                                   ? (pre.valor(0, "ingresos").numero() - pre.valor(0, "egresos").numero()).texto(2)
                                   : QStringLiteral("sin fila");
        // The cash side is the first of each line's two posting lines.
        const zv::Cursor mv = filas(QStringLiteral("CALL ctb_obtener_registros_para_asientos_mvcaja(?)"), {Valor("202607")});
        Decimal caja_mv;
        QSet<QString> vistas;
        for (int i = 0; i < mv.num_filas(); ++i) {
            const QString r = mv.valor(i, "id_registro").texto().trimmed();
            if (vistas.contains(r)) continue;
            vistas.insert(r);
            caja_mv = caja_mv + mv.valor(i, "debe").numero() - mv.valor(i, "haber").numero();
        }
        const auto hoja = [](const char* llamada) {
            const zv::Cursor c = filas(QString::fromLatin1(llamada), {Valor("001")});
            return (c.sumar(QStringLiteral("ingreso")) - c.sumar(QStringLiteral("egreso"))).texto(2);
        };
        return QStringLiteral("cierre ") + cierre +
               QStringLiteral(" | detalle ") + firmado("CALL cja_cierre_caja_detalle(?)", caja, "operacion", "total_doc", "INGRESO", "EGRESO") +
               QStringLiteral(" | por línea ") + firmado("CALL cja_movimientos_x_idfondo(?)", fondo, "tipo_movimiento", "monto", "INGRESO", "EGRESO") +
               QStringLiteral(" | tablero ") + firmado("CALL cja_newmovimientos_x_caja(?)", fondo, "desc_movim", "monto", "INGRESO", "EGRESO") +
               QStringLiteral(" | con anuladas ") + todos() +
               QStringLiteral(" | por cierre ") + firmado("CALL ctrcaja_movimientos_x_control(?)", fondo, "opera", "total_documento", "I", "E") +
               QStringLiteral(" | panel ") + firmado("CALL ctb_movims_caja_total()", {}, "tipo_movimiento", "total", "I", "E") +
               QStringLiteral(" | hoja de líneas ") + hoja("CALL ctb_movim_caja_detalle(?)") +
               QStringLiteral(" | hoja de documentos ") + hoja("CALL ctb_movim_caja_cabecera(?)") +
               QStringLiteral(" | MV ") + caja_mv.texto(2);
    }
    // The documents of fund 001's sessions closed in July (the session is closed here), income
    // minus expense as the period screen adds them: "I" in, "E" out, any other kind neither.
    static QString cierre_del_periodo() {
        if (sentencia("UPDATE cja_control_caja SET estado = 0, fecha_cierre = '2026-07-27' WHERE id_control = 'C000000041'") < 0)
            return QStringLiteral("no se cerró la caja");
        const zv::Cursor c = filas(QStringLiteral("CALL cja_documentos_cierres_periodo(?, ?, ?)"),
                                   {Valor("001"), Valor(QDate(2026, 7, 1)), Valor(QDate(2026, 7, 31))});
        Decimal t;
        for (int i = 0; i < c.num_filas(); ++i) {
            const QString k = c.valor(i, "Tipo_Opera").texto().trimmed();
            if (k == u'I') t = t + c.valor(i, "Total_Documento").numero();
            if (k == u'E') t = t - c.valor(i, "Total_Documento").numero();
        }
        return t.texto(2);
    }
    static zv::Cursor filas(const QString& sql, const std::vector<Valor>& p) {
        conexion::Ambito a;
        auto r = gestor_bd::consultar(a.cn(), sql, p);
        if (!r) ADD_FAILURE() << sql.toStdString();
        return r ? *r : zv::Cursor();
    }
    QString ultimo_mensaje() {
        const QStringList t = msg().textos();
        return t.isEmpty() ? QString() : t.last();
    }

    template <class F>
    static std::unique_ptr<F> abrir(const QString& id) {
        auto f = std::make_unique<F>();
        if (!f->init({Valor(id)})) return nullptr;
        return f;
    }
};

// A: each order line gets back exactly what its line paid and the order both; every line is
// cancelled, a line of no order moves nothing; the note is a copy pointing at the document,
// unsent, its lines cancelled.
TEST_F(Anulacion, AnularComprobanteDevuelveCadaLineaYCopiaLaNota) {
    const QString id = emitir("001", "021", "F001", {{"D000000611", "30.00"}, {"D000000612", "12.00"}, {"", "7.00"}});
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(saldos(), "33.00 20.00 8.00 5.00");
    par->guion(Guion::Acepta);
    auto f = abrir<vouchers::frm_anular_comprobante>(id);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "ANULACION DE OPERACIÓN DE INGRESO");
    EXPECT_EQ(f->cmbdocumento->value(), "007");
    EXPECT_EQ(f->cmbserie->texto_mostrado(), "FC01");
    EXPECT_EQ(f->txtcorrelativo->text(), "00000003");
    EXPECT_FALSE(f->cmbdocumento->isEnabled());  // one series: the note is always issued
    EXPECT_FALSE(f->cmbserie->isEnabled());
    EXPECT_EQ(f->txtserie_correlativo->text(), "F001 - 00000042");
    f->anular();
    EXPECT_EQ(ultimo_mensaje(), "Ingrese el sustento de la anuación");
    EXPECT_EQ(documento(id).left(1), "1");
    f->txtsustento->setText("ERROR EN EL MONTO");
    f->anular();
    EXPECT_TRUE(f->cerrado());
    EXPECT_EQ(f->retorno.es_nulo(), false);
    EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");
    EXPECT_EQ(documento(id), "0 2026-07-27 US001 [ERROR EN EL MONTO] 0/D000000611/C000000041 0/D000000612/C000000041 0//C000000041");
    EXPECT_EQ(texto("SELECT CONCAT(id_fondo_cab, '|') FROM cja_recibo_det WHERE id_registro = 'D000000611'"), "|");
    const QString nota = nota_de(id);
    EXPECT_EQ(texto("SELECT CONCAT(tipo_documento, ' ', serie, '-', correlativo, ' ', CAST(total AS DECIMAL(12,2)), ' ', fec_anula,"
                    " ' ', id_resumencomp, ' ', estado) FROM ctb_docemitidos_cab WHERE id_documento = ?",
                    {Valor(nota)}),
              "I FC01-00000003 49.00 1900-01-01 0000000000 1");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY id_registro) FROM ctb_docemitidos_det WHERE id_documento = ?", {Valor(nota)}),
              "0,0,0");
    EXPECT_TRUE(cuadra(nota));
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

// The note's send state as the driver leaves it: a type sent one by one through the peer
// (accepted: the code and the signed file; failed: "X" and unsent), a receipt's note for the
// daily summary not sent and unsent.
TEST_F(Anulacion, LaNotaSeEnviaSoloSiSuTipoVaUnoAUno) {
    const struct {
        const char* nombre;
        const char* doctrib;
        const char* id_serie;
        const char* serie;
        Guion guion;
        size_t peticiones;
        const char* estado;
    } casos[] = {
        {"aceptada", "001", "021", "F001", Guion::Acepta, 1, "1 1 0 1"},
        {"falla", "001", "021", "F001", Guion::RechazoFalla, 1, "0 0 X 0"},
        {"boleta, por resumen", "002", "031", "B001", Guion::Acepta, 0, "0 0 000 0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        reponer_estado();
        sembrar();
        QDir(programa.filePath(QStringLiteral("Dalu"))).removeRecursively();
        const QString id = emitir(k.doctrib, k.id_serie, k.serie, {{"D000000613", "5.00"}});
        ASSERT_FALSE(id.isEmpty());
        par->guion(k.guion);
        const size_t antes = par->peticiones().size();
        auto f = abrir<vouchers::frm_anular_comprobante>(id);
        ASSERT_TRUE(f);
        f->txtsustento->setText("DEVOLUCION");
        f->anular();
        ASSERT_TRUE(f->cerrado());
        EXPECT_EQ(par->peticiones().size() - antes, k.peticiones);
        const QString nota = nota_de(id);
        EXPECT_EQ(texto("SELECT CONCAT(envio_sunat, ' ', resp_sunat, ' ', estado_sunat, ' ', (SELECT COUNT(*) FROM gen_archivos a"
                        " WHERE a.id_documento = c.id_documento AND a.id_tipo = '04')) FROM ctb_docemitidos_cab c WHERE id_documento = ?",
                        {Valor(nota)}),
                  k.estado);
    }
}

// A's opening: what offers a note and what does not, the caption, and the refusals.
TEST_F(Anulacion, AnularComprobanteAbreSegunElDocumento) {
    const QString recibo = emitir("003", "011", "R011", {{"", "4.00"}});
    const QString egreso = emitir("003", "011", "R011", {{"", "6.00"}}, "E");
    const QString boleta = emitir("002", "031", "B001", {{"", "8.00"}});
    const struct {
        const char* nombre;
        QString id;
        const char* titulo;
        const char* nota;  // the note's type offered, "" for none
    } casos[] = {
        {"otro tipo de ingreso", recibo, "ANULACION DE OPERACIÓN DE INGRESO", ""},
        {"egreso", egreso, "ANULACION DE OPERACION DE EGRESO", ""},
        {"boleta", boleta, "ANULACION DE OPERACIÓN DE INGRESO", "008"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto f = abrir<vouchers::frm_anular_comprobante>(k.id);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), k.titulo);
        EXPECT_EQ(f->cmbdocumento->value(), k.nota);
        EXPECT_EQ(f->cmbserie->count(), QLatin1String(k.nota).isEmpty() ? 0 : 1);
    }
    // Cancelled without a note: nothing issued, then refused.
    auto f = abrir<vouchers::frm_anular_comprobante>(recibo);
    f->txtsustento->setText("DUPLICADO");
    f->anular();
    EXPECT_EQ(notas(recibo), "");
    msg().limpiar();
    EXPECT_FALSE(abrir<vouchers::frm_anular_comprobante>(recibo));
    EXPECT_EQ(ultimo_mensaje(), "Este documento ya ha sido anulado");
    EXPECT_FALSE(abrir<vouchers::frm_anular_comprobante>(QString()));
    permiso(0);
    msg().limpiar();
    EXPECT_FALSE(abrir<vouchers::frm_anular_comprobante>(boleta));
    EXPECT_FALSE(abrir<vouchers::frm_anula_documento>(boleta));
    EXPECT_EQ(msg().textos(), QStringList({"No tiene permiso para esta operación", "No tiene permiso para esta operación"}));
}

// B: the lines detached from order and session and cancelled, the orders given back; the
// note built anew (unsent, cash, the document's amounts) and named in the closing message.
TEST_F(Anulacion, AnulaDocumentoDesligaLasLineasYEmiteLaNotaNueva) {
    const QString id = emitir("002", "031", "B001", {{"D000000611", "30.00"}, {"D000000612", "12.00"}});
    ASSERT_FALSE(id.isEmpty());
    auto f = abrir<vouchers::frm_anula_documento>(id);
    ASSERT_TRUE(f);
    // The receipt's note type is offered though inactive; its one series chosen.
    EXPECT_EQ(f->cmbdocnota->value(), "008");
    EXPECT_FALSE(f->cmbdocnota->isEnabled());
    EXPECT_EQ(f->cmbserienota->texto_mostrado(), "BC01");
    EXPECT_EQ(f->txtcorrelativonota->text(), "00000001");
    EXPECT_EQ(f->txtmonto->text(), "42.00");
    f->txtmotivo->setText(QString(245, u'A'));
    f->registrar();
    ASSERT_TRUE(f->cerrado());
    EXPECT_EQ(ultimo_mensaje(), "El Documento BOLETA ELECTRONICA B001 00000010 se ha anulado\nSe genero la Nota de Crédito: BC01-00000001");
    EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");
    EXPECT_EQ(documento(id), "0 2026-07-27 US001 [" + QString(240, u'A') +
                                 "] 0/XXXXXXXXXX/XXXXXXXXXX 0/XXXXXXXXXX/XXXXXXXXXX");
    const QString nota = nota_de(id);
    EXPECT_EQ(texto("SELECT CONCAT(tipo_documento, ' ', fpago, ' ', CAST(total AS DECIMAL(12,2)), ' ', envio_sunat, resp_sunat,"
                    " ' [', estado_sunat, '] ', id_puesto, ' [', motv_anulacion, ']') FROM ctb_docemitidos_cab WHERE id_documento = ?",
                    {Valor(nota)}),
              "I CT0 42.00 00 [] PU043 []");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

// B's note types by the document's: an invoice gets fac13 only while it is active; an internal
// type none; a type with several series needs one chosen.
TEST_F(Anulacion, AnulaDocumentoOfreceLaNotaSegunElTipo) {
    const QString factura = emitir("001", "021", "F001", {{"", "3.00"}});
    const QString interno = emitir("003", "011", "R011", {{"", "3.00"}});
    auto f = abrir<vouchers::frm_anula_documento>(factura);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbdocnota->value(), "007");
    ASSERT_GT(sentencia("UPDATE ctb_doctributario SET estado = 0 WHERE id_doctrib = '007'"), -1);
    f = abrir<vouchers::frm_anula_documento>(factura);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbdocnota->count(), 0);
    f = abrir<vouchers::frm_anula_documento>(interno);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("grpnota"))->isEnabled());
    // A type chosen without a series: refused, nothing written.
    ASSERT_GT(sentencia("UPDATE ctb_doctributario SET estado = 1 WHERE id_doctrib = '007'"), -1);
    ASSERT_GT(sentencia("INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('072', '007', 'FC02', 0, 0)"), -1);
    f = abrir<vouchers::frm_anula_documento>(factura);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbserienota->count(), 2);
    EXPECT_TRUE(f->cmbserienota->value().isEmpty());
    f->registrar();
    EXPECT_EQ(ultimo_mensaje(), "Elija la serie de la nota de crédito");
    EXPECT_FALSE(f->cerrado());
    EXPECT_EQ(documento(factura).left(1), "1");
}

// The earlier cancellation: an invoice marked sent stays valid behind a note "N" of negated
// amounts naming it in its gloss, lines detached; one not marked sent is cancelled with its
// lines; an expense moves no order.
TEST_F(Anulacion, AnularDocumentoConYSinNota) {
    // F002 stands at 106: the invoice is F002-00000107.
    const QString factura = emitir("001", "022", "F002", {{"D000000611", "30.00"}, {"D000000612", "12.00"}});
    ASSERT_EQ(texto("SELECT correlativo FROM ctb_docemitidos_cab WHERE id_documento = ?", {Valor(factura)}), "00000107");
    ASSERT_GT(sentencia("UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = '" + factura + "'"), -1);
    auto f = abrir<vouchers::frm_anular_documento>(factura);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbdocumento->value(), "007");  // the only active one sent one by one
    EXPECT_FALSE(f->cmbdocumento->isEnabled());
    EXPECT_EQ(f->cmbserie->texto_mostrado(), "FC01");
    f->txtanotacion->setText("ANULACION | POR ERROR");
    f->procesar();
    EXPECT_EQ(ultimo_mensaje(), "La anotación no puede llevar el carácter | ni saltos de línea");
    f->txtanotacion->setText("ANULACION POR ERROR");
    permiso(0);
    f->procesar();
    EXPECT_EQ(ultimo_mensaje(), "El usuario logueado no puede ejecutar esta operación");
    EXPECT_FALSE(f->cerrado());
    permiso(1);
    f->procesar();
    ASSERT_TRUE(f->cerrado());
    EXPECT_EQ(f->retorno.entero(), 1);
    EXPECT_EQ(ultimo_mensaje(), "\nFACTURA ELECTRONICA\nF002 - 00000107\n¡PROCESO DE ANULACIÓN CORRECTO!");
    EXPECT_EQ(documento(factura), "1 2026-07-27 US001 [ANULACION POR ERROR] 1//XXXXXXXXXX 1//XXXXXXXXXX");
    EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");
    const QString nota = nota_de(factura);
    EXPECT_EQ(texto("SELECT CONCAT(tipo_documento, ' ', CAST(subtotal AS DECIMAL(12,2)), ' ', CAST(impuesto AS DECIMAL(12,2)), ' ',"
                    " CAST(total AS DECIMAL(12,2)), ' ', envio_sunat, ' ', estado_sunat, ' ', glosa) FROM ctb_docemitidos_cab"
                    " WHERE id_documento = ?",
                    {Valor(nota)}),
              "N -35.59 -6.41 -42.00 0 000 ANULACION POR ERROR|01|F002|00000107");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(CAST(total AS DECIMAL(12,2)), '/', id_control, '/', estado, '/', id_detorden)"
                    " ORDER BY id_registro) FROM ctb_docemitidos_det WHERE id_documento = ?",
                    {Valor(nota)}),
              "-30.00/C000000041/1/,-12.00/C000000041/1/");
    EXPECT_TRUE(cuadra(nota));
    // The sales register takes the sale back: the invoice stays in it and its note, negative,
    // names it.
    const auto registro = [](const QString& doc) {
        return texto("SELECT CONCAT(CAST(total AS DECIMAL(12,2)), ' ', CAST(total_impuesto AS DECIMAL(12,2)), ' ', tdoc_modif,"
                     " ' ', serie_modif, '-', numero_modif, ' ', fec_modif) FROM ctb_ventas_registro WHERE id_documento = ?",
                     {Valor(doc)});
    };
    EXPECT_EQ(registro(factura), "42.00 6.41  - 1900-01-01");
    EXPECT_EQ(registro(nota), "-42.00 -6.41 01 F002-00000107 2026-07-27");
    // Valid, but cancelled: a second cancellation is refused and issues no second note.
    EXPECT_FALSE(abrir<vouchers::frm_anula_documento>(factura));
    f = abrir<vouchers::frm_anular_documento>(factura);
    ASSERT_TRUE(f);
    f->procesar();
    EXPECT_FALSE(f->cerrado());
    EXPECT_EQ(ultimo_mensaje(), "No se pudo anular el documento");
    EXPECT_EQ(leer("SELECT COUNT(*) FROM ctb_docemitidos_cab WHERE tipo_documento = 'N'").entero(), 1);
    EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");

    // Not marked sent: no note offered, the document and its lines cancelled.
    const QString boleta = emitir("002", "031", "B001", {{"D000000613", "5.00"}});
    f = abrir<vouchers::frm_anular_documento>(boleta);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbdocumento->texto_mostrado(), "MOVIMIENTO DE ANULACION DE DOCUMENTO");
    EXPECT_FALSE(f->cmbdocumento->isEnabled());
    EXPECT_FALSE(f->cmbserie->isEnabled());
    f->procesar();
    EXPECT_EQ(documento(boleta), "0 2026-07-27 US001 [] 0//XXXXXXXXXX");
    EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");

    // An expense: its lines stay as they were.
    const QString egreso = emitir("003", "011", "R011", {{"", "9.00"}}, "E");
    f = abrir<vouchers::frm_anular_documento>(egreso);
    ASSERT_TRUE(f);
    f->procesar();
    EXPECT_EQ(documento(egreso), "0 2026-07-27 US001 [] 1//C000000041");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

// The fund's stored balance moves with what its sessions count: up by an income voucher, down
// by an expense, and back by each cancellation step, with or without its credit note.
TEST_F(Anulacion, CadaAnulacionDevuelveAlFondoLoQueMovio) {
    const struct {
        const char* paso;
        const char* tipo;
        bool enviado;
    } casos[] = {
        {"docemi_anular_comprobante", "I", false}, {"docemi_anular_comprobante", "I", true},
        {"docemi_anula_documento", "I", false},    {"docemi_anula_documento", "I", true},
        {"docemi_anular_documento", "I", false},   {"docemi_anular_documento", "E", false},
        {"docemi_anular_documento", "I", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.paso) + " " + c.tipo + (c.enviado ? " enviado" : ""));
        reponer_estado();
        sembrar();
        ASSERT_EQ(fondo_y_cajas(), "0.00 / 0.00");
        const QString antes = cifras_en_cada_lugar();
        const bool ingreso = *c.tipo == 'I';
        const QString id = ingreso ? emitir("001", "021", "F001", {{"D000000611", "30.00"}, {"", "12.00"}})
                                   : emitir("003", "011", "R011", {{"", "9.00"}}, "E");
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(fondo_y_cajas(), ingreso ? "42.00 / 42.00" : "-9.00 / -9.00");
        if (c.enviado) {
            ASSERT_GT(sentencia("UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = '" + id + "'"), -1);
        }
        conexion::Ambito a;
        ASSERT_EQ(zv::prueba::llamar(a.cn(), QString::fromLatin1(c.paso),
                                     {Valor(id), Valor("US001"), Valor("FONDO"), Valor(QDate(2026, 7, 27)),
                                      Valor(c.enviado ? "007" : ""), Valor(c.enviado ? "071" : "")}),
                  1);
        const QStringList cifras = fondo_y_cajas().split(QStringLiteral(" / "));
        ASSERT_EQ(cifras.size(), 2);
        EXPECT_EQ(cifras[0], cifras[1]);
        // Every cancellation gives the fund back what the voucher moved, a document kept valid
        // behind its credit note included: the note and the lines it took out of the session
        // move nothing, in every figure.
        EXPECT_EQ(cifras[0], "0.00");
        EXPECT_EQ(cifras_en_cada_lugar(), antes);
        EXPECT_EQ(cierre_del_periodo(), "0.00");
    }
}

// Two workstations cancelling one document at once, with each of the three steps: one
// cancellation, at most one note, the order raised once.
TEST_F(Anulacion, DosEstacionesAnulanUnaVez) {
    const char* pasos[] = {"docemi_anular_comprobante", "docemi_anula_documento", "docemi_anular_documento"};
    for (const char* paso : pasos) {
        SCOPED_TRACE(paso);
        reponer_estado();
        sembrar();
        const QString id = emitir("001", "021", "F001", {{"D000000611", "30.00"}, {"D000000612", "12.00"}});
        ASSERT_FALSE(id.isEmpty());
        ASSERT_GT(sentencia("UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = '" + id + "'"), -1);
        std::atomic<int> hechas{0};
        zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
            hechas += zv::prueba::llamar(cn, QString::fromLatin1(paso),
                                         {Valor(id), Valor("US001"), Valor("DOBLE"), Valor(QDate(2026, 7, 27)), Valor("007"), Valor("071")});
        });
        EXPECT_EQ(hechas.load(), 1);
        EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");
        const QStringList cifras = fondo_y_cajas().split(QStringLiteral(" / "));
        EXPECT_TRUE(cifras.size() == 2 && cifras[0] == cifras[1]) << fondo_y_cajas().toStdString();
        EXPECT_EQ(leer("SELECT COUNT(*) FROM ctb_docemitidos_cab WHERE id_doctrib = '007'").entero(), 1);
        EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '071'"), "3");
        EXPECT_EQ(cabeceras_descuadradas(), 0);
    }
}

// A voucher of a session closed yesterday is cancelled today by each screen; a new voucher into
// that session is still refused.
TEST_F(Anulacion, UnaCajaCerradaAyerSeAnulaHoy) {
    const auto cerrar_ayer = [] {
        return sentencia("UPDATE cja_control_caja SET estado = 0, fecha_cierre = '2026-07-26' WHERE id_control = 'C000000040'") > -1;
    };
    const struct {
        const char* nombre;
        std::function<bool(const QString&)> anular;
        const char* lineas;  // each line "estado/id_detorden/id_control" after it
    } casos[] = {
        {"A", [](const QString& id) {
             auto f = abrir<vouchers::frm_anular_comprobante>(id);
             if (!f) return false;
             f->txtsustento->setText("CAJA CERRADA");
             f->anular();
             return f->cerrado();
         }, "0/D000000611/C000000040"},
        {"B", [](const QString& id) {
             auto f = abrir<vouchers::frm_anula_documento>(id);
             if (!f) return false;
             f->registrar();
             return f->cerrado();
         }, "0/XXXXXXXXXX/XXXXXXXXXX"},
        {"anterior con nota", [](const QString& id) {
             sentencia("UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = '" + id + "'");
             auto f = abrir<vouchers::frm_anular_documento>(id);
             if (!f) return false;
             f->procesar();
             return f->cerrado();
         }, "1//XXXXXXXXXX"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        reponer_estado();
        sembrar();
        const QString id = emitir("001", "021", "F001", {{"D000000611", "30.00"}}, "I", "C000000040", "002");
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(cerrar_ayer());
        msg().limpiar();
        EXPECT_TRUE(k.anular(id)) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(documento(id).section(u' ', -1), k.lineas);
        EXPECT_EQ(saldos(), "75.00 50.00 20.00 5.00");
        EXPECT_EQ(notas(id).count(u';'), 0);
        // A new voucher into the closed session is still refused.
        const auto [estado, razon] = intentar("003", "011", "R011", {{"", "1.00"}}, "I", "C000000040", "002");
        EXPECT_EQ(estado, 0);
        EXPECT_EQ(razon, "La caja está cerrada: no se puede registrar un documento en ella");
    }
}

// The older model by period: a document of a type sent electronically and a user without the
// right are refused before the question; a "No" does nothing; a "Yes" cancels it, the fund
// given back in the same step, and the list shows it cancelled in the same period.
TEST_F(Anulacion, DocumentosGeneradosPorPeriodo) {
    const auto emitir_anterior = [](const char* tipo, const char* serie) {
        datos::Caja::Comprobante c;
        c.id_doctrib = QString::fromLatin1(tipo);
        c.id_serie = QString::fromLatin1(serie);
        c.fecha = QDate(2026, 7, 27);
        c.razonsocial = QStringLiteral("CLIENTE VARIOS");
        c.total = c.subtotal = c.recibido = Decimal(8);
        c.estado_sunat = QStringLiteral("KO");
        c.id_fondo = QStringLiteral("001");
        c.id_usuario = QStringLiteral("US001");
        c.fec_generacion = c.fecha;
        c.lineas = {{QString(), QStringLiteral("0150"), QStringLiteral("VENTA BASES"), Decimal(8), Decimal(0), Decimal(8)}};
        const auto r = datos::Caja().emitir_comprobante_anterior(c);
        return r && !r->vacio() ? r->valor(0, 0).texto().trimmed() : QString();
    };
    const QString recibo = emitir_anterior("003", "011");
    const QString factura = emitir_anterior("001", "021");
    ASSERT_FALSE(recibo.isEmpty());
    ASSERT_FALSE(factura.isEmpty());
    const auto fondo = [] { return texto("SELECT CAST(saldo_actual AS DECIMAL(12,2)) FROM cja_fondoopera_cab WHERE id_fondo = '001'"); };
    const QString antes = fondo();
    vouchers::frm_documentos_emitidos f;
    ASSERT_TRUE(f.init({}));
    ASSERT_EQ(f.grdperiodos->cursor().num_filas(), 1);
    EXPECT_EQ(f.grdperiodos->cursor().valor(0, QStringLiteral("periodo")).texto().trimmed(), "JULIO 2026");
    f.elegir_periodo(0);
    const auto elegir = [&](const QString& id) {
        f.grddocumentos->set_fila_actual(f.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(id)));
    };
    elegir(factura);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "Este Documento se Elimina por el modulo de Sunat");
    elegir(recibo);
    permiso(0);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "El Usuario no tiene permiso para anular documento");
    permiso(1);
    msg().responder(zv::Respuesta::No);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "Esta Seguro de Eliminar el documento");
    EXPECT_EQ(fondo(), antes);
    msg().responder(zv::Respuesta::Si);
    f.anular();
    EXPECT_EQ(Decimal::desde_texto(fondo())->texto(2), (*Decimal::desde_texto(antes) - Decimal(8)).texto(2));
    const zv::Cursor& d = f.grddocumentos->cursor();
    EXPECT_EQ(d.valor(d.localizar(QStringLiteral("id_documento"), Valor(recibo)), QStringLiteral("estado")).entero(), 0);
}

// The control list: the cancellation's checks and question before frm_anular_documento, the
// offline issuer's files of one document and of every pending one (non-electronic rows and rows
// already written skipped; a second run finds nothing), a search answer not in the list.
TEST_F(Anulacion, ControlDeDocumentosEmitidos) {
    QDir(programa.path()).mkpath(QStringLiteral("entrada"));
    zv::ctx().oparametros->set(QStringLiteral("fac06"), Valor(programa.filePath(QStringLiteral("entrada")) + u'/'));
    const QString factura = emitir("001", "021", "F001", {{"", "11.80"}});
    const QString boleta = emitir("002", "031", "B001", {{"", "5.90"}});
    const QString recibo = emitir("003", "011", "R011", {{"", "2.00"}});
    vouchers::frm_control_doc_emitidos f;
    ASSERT_TRUE(f.init({}));
    const auto fila = [&](const QString& id) { return f.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(id)); };
    const auto marcados = [&] {
        return leer("SELECT COUNT(*) FROM ctb_docemitidos_cab WHERE envio_sunat = 1").entero();
    };
    EXPECT_EQ(f.grddocumentos->cursor().columna(0).nombre, "documento");
    EXPECT_EQ(f.grddocumentos->cursor().columna(12).nombre, "id_documento");

    // One document: an internal type gets the writer's refusal, then the list's own message.
    f.grddocumentos->set_fila_actual(fila(recibo));
    f.seleccionado();
    EXPECT_EQ(msg().textos(), QStringList({"Este no es un documento electrónico", "No se generarón los archivos de facturación electrónica"}));
    f.grddocumentos->set_fila_actual(fila(factura));
    f.seleccionado();
    EXPECT_EQ(ultimo_mensaje(), "Se genero los archivos de facturación electrónica se generarón satasifactoriamente");
    EXPECT_EQ(marcados(), 1);
    EXPECT_EQ(f.grddocumentos->cursor().valor(fila(factura), QStringLiteral("envio_sunat")).entero(), 1);

    // Every pending one: only the receipt is left; a second run writes nothing.
    const QDir entrada(programa.filePath(QStringLiteral("entrada")));
    const qsizetype ficheros = entrada.entryList(QDir::Files).size();
    msg().responder(zv::Respuesta::Si);
    f.pendientes();
    EXPECT_EQ(ultimo_mensaje(), "Archivos Generados");
    EXPECT_EQ(marcados(), 2);
    const qsizetype con_boleta = entrada.entryList(QDir::Files).size();
    EXPECT_GT(con_boleta, ficheros);
    EXPECT_EQ(entrada.entryList({QStringLiteral("*-03-B001-*")}, QDir::Files).isEmpty(), false);
    msg().responder(zv::Respuesta::Si);
    f.pendientes();
    EXPECT_EQ(entrada.entryList(QDir::Files).size(), con_boleta);
    EXPECT_EQ(marcados(), 2);

    // Cancelling: the right, the state and the question, then the earlier cancellation.
    f.grddocumentos->set_fila_actual(fila(boleta));
    permiso(0);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "No tiene permiso para esta operación");
    permiso(1);
    msg().responder(zv::Respuesta::No);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "Seguro de anular documento");
    EXPECT_TRUE(guion->aperturas().empty());
    guion->responder("frm_anular_documento", [](ui::form_base& p) {
        auto& a = static_cast<vouchers::frm_anular_documento&>(p);
        a.procesar();
    });
    msg().responder(zv::Respuesta::Si);
    f.anular();
    ASSERT_EQ(guion->pantallas(), QStringList({"frm_anular_documento"}));
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), boleta);
    // Marked sent by its files: valid behind its note, which the reloaded list shows.
    EXPECT_GE(fila(nota_de(boleta)), 0);
    f.grddocumentos->set_fila_actual(fila(recibo));
    msg().responder(zv::Respuesta::Si);
    guion->responder("frm_anular_documento", [](ui::form_base& p) { static_cast<vouchers::frm_anular_documento&>(p).procesar(); });
    f.anular();
    EXPECT_EQ(f.grddocumentos->cursor().valor(fila(recibo), QStringLiteral("estado")).entero(), 0);
    f.grddocumentos->set_fila_actual(fila(recibo));
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "Este documento ya esta anulado");

    // A search's answer that the list does not hold.
    guion->responder_con("frm_buscar_x_documento", Valor("0000009999"));
    f.buscar(QStringLiteral("frm_buscar_x_documento"));
    EXPECT_EQ(ultimo_mensaje(), "Documento no registrado");
    guion->responder_con("frm_buscar_x_documento", Valor(factura));
    f.buscar(QStringLiteral("frm_buscar_x_documento"));
    EXPECT_EQ(f.grddocumentos->fila_actual(), fila(factura));
}

// "Gestor Sunat": the installation's launcher runs once with the tray's batch file of fac10's
// folder as its one argument, and the list waits for it; without a launcher or the file, a message.
TEST_F(Anulacion, GestorSunatEsperaAlLanzador) {
    QDir(programa.path()).mkpath(QStringLiteral("SFS"));
    const QString bandeja = programa.filePath(QStringLiteral("SFS/abrirBandeja.bat"));
    const QString rastro = programa.filePath(QStringLiteral("rastro.txt"));
    const QString lanzador = programa.filePath(QStringLiteral("lanzador.sh"));
    {
        QFile l(lanzador);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        // Written only once its argument is recorded: a list that did not wait finds no trace.
        l.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(rastro).toUtf8());
        l.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    vouchers::frm_control_doc_emitidos f;
    ASSERT_TRUE(f.init({}));
    // fac10 as the installation holds it, ending in a backslash.
    zv::ctx().oparametros->set(QStringLiteral("fac10"), Valor(QDir::toNativeSeparators(programa.filePath(QStringLiteral("SFS"))).replace(u'/', u'\\') + u'\\'));
    f.gestor();
    EXPECT_EQ(ultimo_mensaje(), "No se ha configurado el programa que abre la bandeja del facturador");
    {
        QSettings ini(programa.filePath(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("facturador/lanzador"), lanzador);
    }
    f.gestor();
    EXPECT_TRUE(ultimo_mensaje().startsWith("No existe el archivo ")) << ultimo_mensaje().toStdString();
    EXPECT_FALSE(QFile::exists(rastro));
    QFile b(bandeja);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    msg().limpiar();
    f.gestor();
    EXPECT_TRUE(msg().textos().isEmpty());
    QFile r(rastro);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(r.readAll()), QStringLiteral("1|%1\n").arg(bandeja));
}

// The list coloured by kind: the attachment count as a tick, the state as text; a cancelled
// document is recognised by "ANULADO".
TEST_F(Anulacion, DocumentosEmitidosPorTipo) {
    const QString factura = emitir("001", "021", "F001", {{"", "11.80"}});
    const QString egreso = emitir("003", "011", "R011", {{"", "2.00"}}, "E");
    ASSERT_GE(sentencia("INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion) VALUES"
                        " ('AR00000001', '" + factura + "', '04', 'X'), ('AR00000002', '" + factura + "', '01', 'Y')"),
              0);
    auto a = abrir<vouchers::frm_anular_comprobante>(egreso);
    a->txtsustento->setText("ERROR");
    a->anular();
    auto nota = emitir("003", "011", "R011", {{"", "1.00"}}, "N");
    vouchers::frm_documetos_emitidos f;
    ASSERT_TRUE(f.init({}));
    const zv::Cursor& c = f.grddocumentos->cursor();
    const int ff = c.localizar(QStringLiteral("id_documento"), Valor(factura));
    const int fe = c.localizar(QStringLiteral("id_documento"), Valor(egreso));
    const int fn = c.localizar(QStringLiteral("id_documento"), Valor(nota));
    QStringList primeras;
    for (int i = 0; i < 9; ++i) primeras << c.columna(i).nombre;
    EXPECT_EQ(primeras, QStringList({"documento", "sernum", "fec_emision", "razsocial", "condicion", "total", "topera", "desc_estado", "marca"}));
    EXPECT_EQ(c.valor(ff, 8).texto(), "✓");
    EXPECT_EQ(c.valor(fe, 8).texto(), "");
    EXPECT_EQ(c.valor(ff, 4).texto(), "CONTADO");
    EXPECT_EQ(c.valor(fe, 7).texto(), "ANULADO");
    EXPECT_EQ(vouchers::frm_documetos_emitidos::color_fila(c, ff), QColor(Qt::blue));
    EXPECT_EQ(vouchers::frm_documetos_emitidos::color_fila(c, fe), QColor(Qt::red));
    EXPECT_EQ(vouchers::frm_documetos_emitidos::color_fila(c, fn), QColor(Qt::darkGreen));
    f.grddocumentos->set_fila_actual(fe);
    f.anular();
    EXPECT_EQ(ultimo_mensaje(), "Este documento ya esta anulado");
}

// The composite search: operation, type name and both dates, ordered by name then date; the
// name box moves to the first name it begins; a date left empty shows nothing.
TEST_F(Anulacion, BuscarDocumentoPorFiltroCompuesto) {
    const QString factura = emitir("001", "021", "F001", {{"", "11.80"}});
    emitir("002", "031", "B001", {{"", "5.90"}});
    vouchers::frm_buscar_documento f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.retorno.texto(), "X");
    EXPECT_GE(f.cmbdocumento->findText("FACTURA ELECTRONICA"), 0);
    f.escribir_nombre();  // before any search: nothing
    f.cmboperacion->set_value(QStringLiteral("INGRESO"));
    f.cmbdocumento->set_value(QStringLiteral("FACTURA ELECTRONICA"));
    f.cntdesde->set_value(QDate(2026, 7, 1));
    f.mostrar();
    EXPECT_TRUE(f.grdresultados->cursor().vacio());
    f.cnthasta->set_value(QDate(2026, 7, 27));
    f.mostrar();
    ASSERT_EQ(f.grdresultados->cursor().num_filas(), 1);
    f.txtnombre->setText("FLORES");
    f.escribir_nombre();
    EXPECT_EQ(f.grdresultados->fila_actual(), 0);
    f.cnthasta->set_value(QDate(2026, 7, 26));
    f.mostrar();
    EXPECT_TRUE(f.grdresultados->cursor().vacio());
    f.elegir(0);
    EXPECT_FALSE(f.cerrado());
    f.cnthasta->set_value(QDate(2026, 7, 27));
    f.mostrar();
    f.elegir(0);
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), factura);
}

// The list by fund: every fund by default, the active ones first; a fund without documents shows
// none, and a search answer of another fund is "Documento no registrado"; cancelling opens
// frm_anula_documento and reads the list again when it cancelled.
TEST_F(Anulacion, ListadoPorFondo) {
    const QString uno = emitir("003", "011", "R011", {{"", "2.00"}});
    const QString dos = emitir("003", "011", "R011", {{"", "3.00"}}, "I", "C000000040", "002");
    ASSERT_GE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('003', 'ANTIGUA', 0)"), 0);
    vouchers::frm_listado_documentos_emitidos f;
    ASSERT_TRUE(f.init({}));
    QStringList fondos;
    for (int i = 0; i < f.cmbfondo->count(); ++i) fondos << f.cmbfondo->itemText(i);
    EXPECT_EQ(fondos, QStringList({"CAJA AUXILIAR [ACTIVA]", "CAJA PRINCIPAL [ACTIVA]", "ANTIGUA [INACTIVA]",
                                   "TODOS LOS FONDOS DE OPERACIONES"}));
    const auto hay = [&](const QString& id) { return f.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(id)) >= 0; };
    EXPECT_TRUE(hay(uno) && hay(dos));
    f.cmbfondo->set_value(QStringLiteral("003"));
    f.cargar();
    EXPECT_TRUE(f.grddocumentos->cursor().vacio());
    f.cmbfondo->set_value(QStringLiteral("001"));
    f.cargar();
    EXPECT_TRUE(hay(uno));
    EXPECT_FALSE(hay(dos));
    guion->responder_con("frm_buscar_x_documento", Valor(dos));
    f.buscar(QStringLiteral("frm_buscar_x_documento"));
    EXPECT_EQ(ultimo_mensaje(), "Documento no registrado");
    f.grddocumentos->set_fila_actual(0);
    guion->responder("frm_anula_documento", [](ui::form_base& p) { static_cast<vouchers::frm_anula_documento&>(p).registrar(); });
    f.anular();
    ASSERT_EQ(guion->pantallas(), QStringList({"frm_buscar_x_documento", "frm_anula_documento"}));
    EXPECT_EQ(f.grddocumentos->cursor().valor(0, QStringLiteral("estado")).entero(), 0);
    EXPECT_EQ(f.cmbfondo->value(), "001");
}

// The older model's list: its columns, and the three buttons that only say there is no server.
TEST_F(Anulacion, DocumentosTributariosAnteriores) {
    vouchers::frm_doc_emitidos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.grddocumentos->cursor().columna(0).nombre, "desc_documento");
    for (ui::btn* b : {f.btnxml, f.btnreenviar, f.btnanular}) b->click();
    EXPECT_EQ(msg().textos(), QStringList(3, QStringLiteral("Sin Conexion a Servidor Sunat")));
    vouchers::frm_paneldocumentos p;
    EXPECT_TRUE(p.init({}));
}

}  // namespace
