/*
 * Registers a rental contract for a person whose id is typed or looked up, and saves it together
 * with its collection order. The id leads to salir_id_persona, which loads the person; the name it
 * writes sets off habilitar, which opens the stall, the dates and the amounts step by step. The
 * button runs registrar, which validates, builds a ContratoEstacion with some values derived from
 * the dates, and passes it to guardar_contrato_estacion. The form closes only after a successful
 * save, with the new contract id in retorno in place of the initial "X".
 */
#include "contracts/frm_registro_contrato.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "registro_estacion.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

frm_registro_contrato::frm_registro_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Contrato de Alquiler"));
    txtidpersona = nombrado(new ui::txt(this), "txtidpersona");
    // Matches the length salir_id_persona demands before it queries.
    txtidpersona->setMaxLength(8);
    btnbuscar = nombrado(new ui::btn(QStringLiteral("&Buscar"), this), "btnbuscar");
    txtdni = nombrado(new ui::txt(this), "txtdni");
    txtruc = nombrado(new ui::txt(this), "txtruc");
    txtnombre = nombrado(new ui::txt(this), "txtnombre");
    for (ui::txt* t : {txtdni, txtruc, txtnombre}) t->setReadOnly(true);
    txtdireccion = nombrado(new ui::txt(this), "txtdireccion");
    cntpuesto = nombrado(new members::cntdtpuesto(this), "cntpuesto");
    txtidcontrato = nombrado(new ui::txt(this), "txtidcontrato");
    txtcodigo = nombrado(new ui::txt(this), "txtcodigo");
    txtidcontrato->setReadOnly(true);
    txtcodigo->setReadOnly(true);
    // The mask shows the code as four digits, a dash and four digits; registrar fills it in once
    // the contract is saved.
    txtcodigo->setInputMask(QStringLiteral("9999-9999"));
    fecinicio = nombrado(new ui::cntfecha(this), "fecinicio");
    fechasta = nombrado(new ui::cntfecha(this), "fechasta");
    fecfirma = nombrado(new ui::cntfecha(this), "fecfirma");
    txtmonto = nombrado(new ui::txtnumdec(this), "txtmonto");
    txtgarantia = nombrado(new ui::txtnumdec(this), "txtgarantia");
    txtuso = nombrado(new ui::txt(this), "txtuso");
    btnregistrar = nombrado(new ui::btn(QStringLiteral("&Registrar Contrato"), this), "btnregistrar");

    // Codes, ids and amounts keep their own width; the names and texts take the rest.
    for (QLineEdit* t : std::initializer_list<QLineEdit*>{txtidpersona, txtdni, txtruc, txtidcontrato, txtcodigo, txtmonto,
                                                          txtgarantia})
        t->setMaximumWidth(t->fontMetrics().horizontalAdvance(QString(16, u'9')));
    auto* id = new QHBoxLayout;
    id->addWidget(txtidpersona);
    id->addWidget(btnbuscar);
    id->addStretch();
    auto* arrendatario = new QFormLayout;
    arrendatario->addRow(QStringLiteral("Id. Persona"), id);
    arrendatario->addRow(QStringLiteral("Num. DNI"), txtdni);
    arrendatario->addRow(QStringLiteral("Num. RUC"), txtruc);
    arrendatario->addRow(QStringLiteral("Apellidos y Nombres"), txtnombre);
    arrendatario->addRow(QStringLiteral("Dirección"), txtdireccion);
    auto* contrato = new QFormLayout;
    contrato->addRow(QStringLiteral("Id. Contrato"), txtidcontrato);
    contrato->addRow(QStringLiteral("Código Interno "), txtcodigo);
    contrato->addRow(QStringLiteral("Inicio"), fecinicio);
    contrato->addRow(QStringLiteral("Hasta"), fechasta);
    contrato->addRow(QStringLiteral("Firma de Contrato"), fecfirma);
    contrato->addRow(QStringLiteral("Merced Conductiva"), txtmonto);
    contrato->addRow(QStringLiteral("Monto Garantia Custodia"), txtgarantia);
    contrato->addRow(QStringLiteral("Descripción de Uso Bien"), txtuso);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arrendatario);
    v->addWidget(cntpuesto);
    v->addLayout(contrato);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);

    // A typed id is looked up when the box loses focus, not at each keystroke.
    connect(txtidpersona, &ui::txt::perdio_foco, this, [this] { salir_id_persona(); });
    connect(btnbuscar, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_persona"));
        if (ui::es_falso(r) || ui::es_x(r)) return;
        txtidpersona->setText(r.texto().trimmed());
        // Setting the text from code is not the same as leaving the box, so the lookup is called
        // directly here.
        salir_id_persona();
    });
    connect(txtdireccion, &ui::txt::perdio_foco, this,
            [this] { txtdireccion->setText(txtdireccion->text().trimmed().toUpper()); });
    // The name, not the id, drives the unlocking, because it is filled only when the lookup has
    // found a person.
    connect(txtnombre, &QLineEdit::textChanged, this, [this] { habilitar(); });
    connect(txtmonto, &QLineEdit::textChanged, this, [this] { habilitar(); });
    connect(cntpuesto->CmbPuesto, &QComboBox::currentIndexChanged, this, [this] { habilitar(); });
    for (ui::cntfecha* c : {fecinicio, fechasta, fecfirma})
        connect(c, &ui::cntfecha::cambio_valor, this, [this] { habilitar(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
    habilitar();
}

bool frm_registro_contrato::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    habilitar();
    return true;
}

// Loads the person for the id in the box; it serves both the typed id and the one brought back by
// the search screen.
void frm_registro_contrato::salir_id_persona() {
    const QString id = txtidpersona->text().trimmed();
    // Other lengths are ignored without a message, so a half-typed id causes no query and no
    // complaint.
    if (id.size() != 8) return;
    // Cleared before the query, so that a failed or empty answer cannot leave another person's
    // data beside the new id. Clearing the name also locks the later boxes through habilitar.
    for (ui::txt* t : {txtdni, txtruc, txtnombre, txtdireccion}) t->clear();
    const auto p = datos::Generales().persona_obtener_x_id(id);
    // No result at all ends quietly; a result with zero rows means the id is unknown, and that is
    // what the user is told.
    if (!p) return;
    if (p->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Id. de Persona Ingresado no esta registrado"));
        txtidpersona->clear();
        txtidpersona->setFocus();
        return;
    }
    auto campo = [&](const char* c) { return p->valor(0, QString::fromLatin1(c)).texto().trimmed(); };
    txtdni->setText(campo("numdni"));
    txtruc->setText(campo("numruc"));
    // Gives "apepat apemat, nombres". The comma keeps the text from being blank even if the parts
    // are empty, so a person who was found does unlock the stall.
    txtnombre->setText(campo("apepat") + u' ' + campo("apemat") + QStringLiteral(", ") + campo("nombres"));
    txtdireccion->setFocus();
}

// Each enabled state is built from the one set just before it: fechasta, then fecfirma, then
// txtmonto, then txtgarantia. The isEnabled calls read those fresh values, so the order of the
// lines matters.
void frm_registro_contrato::habilitar() {
    const bool persona = !txtnombre->text().trimmed().isEmpty();
    const bool puesto = persona && !cntpuesto->CmbPuesto->value().isEmpty();
    cntpuesto->setEnabled(persona);
    fecinicio->setEnabled(puesto);
    // The use opens along with the start date but holds nothing back: no later box depends on it,
    // and registrar accepts it blank.
    txtuso->setEnabled(puesto);
    fechasta->setEnabled(puesto && fecinicio->value().has_value());
    fecfirma->setEnabled(fechasta->isEnabled() && fechasta->value().has_value());
    txtmonto->setEnabled(fecfirma->isEnabled() && fecfirma->value().has_value());
    txtgarantia->setEnabled(txtmonto->isEnabled() && txtmonto->valor() != zv::Decimal(0));
}

void frm_registro_contrato::registrar() {
    auto parar = [](const char* texto, QWidget* foco) {
        zv::mensajes().aviso(QString::fromUtf8(texto));
        if (foco) foco->setFocus();
    };
    // These are optionals; they may be dereferenced only after the three presence checks below.
    const auto inicio = fecinicio->value(), fin = fechasta->value(), firma = fecfirma->value();
    if (txtidpersona->text().trimmed().isEmpty() || txtnombre->text().trimmed().isEmpty())
        return parar("Determine Datos del Arrendatario", txtidpersona);
    if (txtdireccion->text().trimmed().isEmpty()) return parar("Ingrese Dirección del Arrendatario", txtdireccion);
    const QString puesto = cntpuesto->CmbPuesto->value();
    if (puesto.isEmpty()) return parar("Seleccione el Bien Materia de este Contrato", cntpuesto->CmbPuesto);
    if (!inicio) return parar("Ingrese Fecha de  Inicio del Contrato", fecinicio);
    if (!fin) return parar("Ingrese Fecha de Fin de Contrato", fechasta);
    if (!firma) return parar("Ingrese Fecha de Generación del Contrato", fecfirma);
    if (txtmonto->valor() == zv::Decimal(0)) return parar("Ingrese el Monto de la Merced Conductiva", txtmonto);
    // Equal dates pass, so a one-day contract is accepted here; only an end before the start is
    // refused.
    if (*inicio > *fin) return parar("Error de Fechas de Inicio y Fin", fecinicio);

    ContratoEstacion c;
    c.id_persona = txtidpersona->text().trimmed();
    c.direccion = txtdireccion->text().trimmed().toUpper();
    c.id_puesto = puesto;
    c.uso = txtuso->text().trimmed();
    c.firma = *firma;
    c.inicio = *inicio;
    c.fin = *fin;
    c.renta = txtmonto->valor();
    c.garantia = txtgarantia->valor();
    // The code's year comes from the signing date, while the first period comes from the start.
    // Signed on 28 December 2024 and starting on 2 January 2025, a contract gets anio_codigo 2024
    // and periodo_mes1 "202501".
    c.anio_codigo = firma->year();
    c.fec_asigna = *inicio;
    c.meses = datos::meses_contrato(*inicio, *fin);
    c.linea_garantia_cero = true;
    c.glosa = QStringLiteral("ORDEN DE COBRO POR GENERACIÓN DE NUEVO CONTRATO DE ALQUILER DEL PUESTO: ") +
              cntpuesto->CmbPuesto->texto_mostrado().trimmed();
    c.periodo_mes1 = inicio->toString(QStringLiteral("yyyyMM"));
    c.id_usuario = usuario_actual();
    const auto g = guardar_contrato_estacion(c);
    // Without a saved contract the form stays open with its data, and retorno keeps "X".
    if (!g) return;
    txtidcontrato->setText(g->id_contrato);
    txtcodigo->setText(g->cod_contrato);
    retorno = g->id_contrato;
    zv::mensajes().aviso(QStringLiteral("Se ha generado la orden de cobro: ") + g->serie + u'-' + g->correlativo +
                         QStringLiteral("; Genere los comprobantes adecuados en la opción Registro de Pago de Recibos"));
    // The contract is already stored at this point, so answering no skips just the document file.
    if (zv::mensajes().preguntar(QStringLiteral("El Contrato ha sido generado satisfactoriamente, ¿Desea generar el "
                                                "archivo de contrato para impresión?")))
        datos::Contratos().generar_contrato_nuevo(g->id_contrato);
    cerrar();
}

}  // namespace contracts
