/*
 * Helpers shared by the voucher screens: ready-made boxes, series and numbers, default voucher
 * rows, the IGV split, the recipient lookup and the issue call. To issue, a screen starts from
 * cabecera_ingreso and linea_ingreso, sets its own values and passes the whole document to
 * registrar, whose returned id can then go to adjuntar_e_imprimir. Nothing is cached here: the
 * session user and the tax parameter are read from zv::ctx() at each call. Failed lookups come
 * back as empty values rather than exceptions raised by this code.
 */
#include "mesa_comun.h"

#include "members/generales.h"
#include "vouchers/docemitir.h"
#include <QBoxLayout>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"

namespace vouchers::mesa {

ui::txt* lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    return t;
}

ui::txtnumdec* importe(QWidget* padre, const char* nombre) {
    auto* t = new ui::txtnumdec(2, padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    // The sign is enabled so that a negative amount can be shown as such.
    t->set_con_signo(true);
    return t;
}

ui::txt* caja(QWidget* padre, const char* nombre, int largo) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMaxLength(largo);
    return t;
}

ui::cntfecha* fecha(QWidget* padre, const char* nombre) {
    auto* f = new ui::cntfecha(padre);
    f->setObjectName(QLatin1String(nombre));
    return f;
}

void rellenar_al_salir(ui::txt* numero) {
    // The box is also the context object, so the connection ends with it. "123" becomes
    // "00000123", while text of eight or more characters is kept whole. setText does not emit
    // editingFinished, so the handler does not call itself.
    QObject::connect(numero, &QLineEdit::editingFinished, numero, [numero] {
        const QString n = numero->text().trimmed();
        if (!n.isEmpty()) numero->setText(n.rightJustified(8, u'0'));
    });
}

void llenar_series(ui::cmb* lista, const zv::Cursor& series, const QString& id_doctrib) {
    lista->limpiar();
    // An earlier call may have locked the list on a single series, so it is unlocked before each
    // refill.
    lista->setEnabled(true);
    for (int f = 0; f < series.num_filas(); ++f)
        if (texto(series, f, "id_documento") == id_doctrib && series.valor(f, QStringLiteral("activo")).entero() == 1)
            lista->agregar(texto(series, f, "serie"), texto(series, f, "id_serie"));
    // A combo box selects the first item added to it, so the choice is cleared to make the user
    // pick when there are several. With no match the list stays empty and enabled.
    lista->setCurrentIndex(-1);
    if (lista->count() == 1) {
        lista->setCurrentIndex(0);
        lista->setEnabled(false);
    }
}

// Only works out the number and leaves correlativo as it was, so two calls with the same cursor
// give the same answer.
QString siguiente_numero(const zv::Cursor& series, const QString& id_serie) {
    const int f = series.localizar(QStringLiteral("id_serie"), zv::Valor(id_serie));
    if (f < 0 || id_serie.isEmpty()) return QString();
    // A correlativo of 41 gives "00000042". Eight is a minimum width: 99999999 gives the nine
    // digits of 100000000.
    return QStringLiteral("%1").arg(series.valor(f, QStringLiteral("correlativo")).entero() + 1, 8, 10, QChar(u'0'));
}

// The returned layout has no parent yet, so the caller must install it in a widget or another
// layout. The stretch keeps the buttons at the top.
QLayout* grilla_con_botones(ui::grddatos* grilla, ui::btn* agregar, ui::btn* eliminar) {
    auto* botones = new QVBoxLayout;
    botones->addWidget(agregar);
    botones->addWidget(eliminar);
    botones->addStretch();
    auto* fila = new QHBoxLayout;
    fila->addWidget(grilla, 1);
    fila->addLayout(botones);
    return fila;
}

bool confirmar_eliminar(const QString& descripcion) {
    return zv::mensajes().preguntar(QStringLiteral("¿SEGURO DE ELIMINAR LA LINEA: ") + descripcion + QStringLiteral("?"),
                                    QStringLiteral("Confirme Ación"));
}

// The two questions are independent: declining to attach still leads to the print question.
void adjuntar_e_imprimir(const QString& id, QWidget* padre) {
    if (zv::mensajes().preguntar(QStringLiteral("¿Desea adjuntar documento escaneado?")))
        ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {id}, padre);
    if (zv::mensajes().preguntar(QStringLiteral("Desea imprmir el comprobante"))) ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {id});
}

void abrir_con_persona(const QString& pantalla) {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_persona"));
    // A false answer, an "X" or a blank text all mean that no person was chosen, and the second
    // screen is not opened.
    if (ui::es_falso(r) || ui::es_x(r) || r.texto().trimmed().isEmpty()) return;
    ui::abrir_pantalla(pantalla, {zv::Valor(r.texto().trimmed())});
}

ui::txtnumdec* monto_lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txtnumdec(6, 2, padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    // A read-only box still takes focus by click or Tab, so focus is switched off separately.
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

zv::Registro cabecera_ingreso() {
    entidades::aaaentidadesaaa cab(QStringLiteral("ctb_docemitidos_cab"));
    const auto& u = zv::ctx().ouser;
    const zv::Valor vacia(QDate(1900, 1, 1));
    const zv::Valor cero(zv::Decimal(0));
    // The braces matter: with parentheses around QString() this line would declare a function
    // instead of a value.
    const zv::Valor nada{QString()};
    // Defaults are listed once and then copied in this order. Without a session user
    // id_user_genera gets a default Valor instead of a user id.
    const std::pair<const char*, zv::Valor> valores[] = {
        {"id_documento", nada}, {"tipo_documento", zv::Valor("I")}, {"correlativo", nada}, {"dscto_impuesto", cero},
        {"saldo", cero}, {"envio_sunat", zv::Valor(0)}, {"resp_sunat", zv::Valor(0)}, {"estado_sunat", nada},
        {"id_doc_sustento", nada}, {"serdoc_sustento", nada}, {"numdoc_sutento", nada}, {"fecemi_docsustento", vacia},
        {"id_user_genera", u ? u->get(QStringLiteral("id_usuario")) : zv::Valor()}, {"estado", zv::Valor(1)},
        {"id_user_anula", nada}, {"motv_anulacion", nada}, {"fec_anula", vacia}, {"fpago", zv::Valor("CT0")},
        {"monto_vuelto", cero}, {"id_puesto", nada}, {"autoriza", nada}, {"feccarga", vacia}, {"fecenvio", vacia},
        {"fecgen", vacia}, {"id_resumencomp", zv::Valor("0000000000")}, {"id_docreferencia", zv::Valor("0000000000")},
        {"id_detraccion", nada}, {"porc_detraccion", cero}, {"monto_detraccion", cero}, {"coddeposito", nada}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    return cab;
}

// Sets only the columns with a fixed starting value. The line starts active, with estado 1, and
// not posted, with contabilizado 0.
zv::Registro linea_ingreso() {
    entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, zv::Valor>>{
             {"id_registro", zv::Valor(QString())}, {"id_documento", zv::Valor(QString())}, {"estado", zv::Valor(1)},
             {"contabilizado", zv::Valor(0)}, {"percontab", zv::Valor(QString())}})
        d.set(QLatin1String(k), v);
    return d;
}

// With set05 at 18 the factor is 1.18. Without loaded parameters the rate counts as 0 and the
// factor is 1, so dividir_igv then finds no tax.
zv::Decimal factor_igv() {
    const auto& p = zv::ctx().oparametros;
    return zv::Decimal(1) + (p ? p->numero(QStringLiteral("set05")) : zv::Decimal(0)) / zv::Decimal(100);
}

// For 100.00 at a factor of 1.18 with two decimals, the net is 84.7457..., rounded to 84.75, and
// the tax is 15.25. Rounding both parts separately could make them miss the total by a cent.
Division dividir_igv(const zv::Decimal& monto, int decimales) {
    const zv::Decimal neto = (monto / factor_igv()).redondear(decimales);
    return {neto, monto - neto};
}

Destinatario buscar_destinatario(QChar criterio, const QString& valor, bool anteriores) {
    Destinatario d;
    const QString v = valor.trimmed();
    const datos::Generales g;
    // A lookup counts only with exactly one row. A failed query, no rows or several rows are all
    // treated as not found, so an ambiguous number never picks a person.
    const auto uno = [](const std::optional<zv::Cursor>& c) { return c && c->num_filas() == 1; };
    const auto persona = [&](const zv::Cursor& c) {
        d.encontrado = d.persona = true;
        d.id = texto(c, 0, "id_persona");
        d.dni = texto(c, 0, "numdni");
        d.ruc = texto(c, 0, "numruc");
        d.apepat = texto(c, 0, "apepat");
        d.apemat = texto(c, 0, "apemat");
        d.nombres = texto(c, 0, "nombres");
    };
    // Columns are tested first because the results of earlier documents need not carry both
    // numbers. persona stays false, which tells callers that the name parts are empty.
    const auto anterior = [&](const zv::Cursor& c) {
        d.encontrado = true;
        d.id = texto(c, 0, "id_persona");
        if (c.tiene_columna(QStringLiteral("numdni"))) d.dni = texto(c, 0, "numdni");
        if (c.tiene_columna(QStringLiteral("numruc"))) d.ruc = texto(c, 0, "numruc");
        d.razsocial = texto(c, 0, "razsocial");
    };
    if (criterio == u'P' && v.size() == 8) {
        if (const auto c = g.persona_obtener_x_id(v); uno(c)) persona(*c);
    } else if (criterio == u'D' && v.size() == 8) {
        if (const auto c = g.persona_obterner_x_dni(v); uno(c)) persona(*c);
        else if (const auto a = anteriores ? g.obtener_dni_comprobante(v) : std::nullopt; uno(a)) anterior(*a);
        // The typed number is put back, as the earlier document's row may not bring it.
        if (d.encontrado && !d.persona) d.dni = v;
    } else if (criterio == u'R' && v.size() == 11) {
        // The RUC query names the person by razsocial only: the record gives the name's parts.
        if (const auto c = g.personas_obtener_x_ruc(v); uno(c)) {
            // The person found by RUC is read again by id. If this second read fails the recipient
            // stays not found, and earlier documents are not asked, because that branch belongs to
            // the outer test.
            if (const auto p = g.persona_obtener_x_id(texto(*c, 0, "id_persona")); uno(p)) {
                persona(*p);
                d.razsocial = texto(*c, 0, "razsocial");
            }
        } else if (const auto a = anteriores ? g.obtener_ruc_comprobante(v) : std::nullopt; uno(a)) {
            anterior(*a);
        }
        if (d.encontrado && !d.persona) d.ruc = v;
    }
    // Builds the full name for a person without razsocial: "Rojas", "Diaz" and "Ana" give "Rojas
    // Diaz, Ana". A razsocial from the RUC query is kept.
    if (d.persona && d.razsocial.isEmpty()) d.razsocial = d.apepat + u' ' + d.apemat + QStringLiteral(", ") + d.nombres;
    return d;
}

Emitido registrar(const Documento& doc, const QString& falla, bool libera_movcaja) {
    const auto r = datos::DocEmitir().registrar_comprobante(doc, libera_movcaja);
    // No answer, an empty answer and an estado other than 1 are all failures. The server's reason
    // is added to the message only when there is a row to read it from.
    if (!r || r->vacio() || r->valor(0, QStringLiteral("estado")).entero() != 1) {
        aviso(falla + (r && !r->vacio() ? QStringLiteral(": ") + texto(*r, 0, "error") : QString()));
        return {};
    }
    // The column named error has two uses: the reason when the call fails, and the new document's
    // id when it succeeds.
    Emitido e{texto(*r, 0, "error"), QString()};
    // The number is read back from the saved header. If that read fails the voucher still exists
    // and only correlativo stays empty, so callers must judge success by id.
    if (const auto cab = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), e.id))
        e.correlativo = campo(*cab, "correlativo");
    return e;
}

}  // namespace vouchers::mesa
