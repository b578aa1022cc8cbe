/*
 * Lets a user register a new rental contract: pick or create a person, choose a place, enter dates
 * and rent, preview the monthly periods and save. Other screens supply the person's id, and combo
 * and focus signals fill the dependent boxes along the way. The shared state is meses_:
 * armar_meses rebuilds its rows for the grid, and registrar rebuilds them again before copying
 * them into the ContratoEstacion it saves. init must run before use, because it fills the list of
 * places and sets the result a caller gets when nothing is saved.
 */
#include "contracts/frm_contrato_nuevo.h"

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

namespace {

// armar_meses appends its values in this column order and registrar reads columns 0 to 3 by index,
// so moving a column means changing both, along with the grid's headings and the decimals set for
// column 4.
zv::Cursor cursor_meses() {
    return zv::Cursor(QStringLiteral("qMeses"), {{QStringLiteral("mes"), zv::TipoColumna::Texto},
                                                 {QStringLiteral("desde"), zv::TipoColumna::Fecha},
                                                 {QStringLiteral("hasta"), zv::TipoColumna::Fecha},
                                                 {QStringLiteral("fecha_pago"), zv::TipoColumna::Fecha},
                                                 {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2}});
}

}  // namespace

frm_contrato_nuevo::frm_contrato_nuevo(QWidget* padre) : ui::form_base(padre), meses_(cursor_meses()) {
    setWindowTitle(QStringLiteral("Generación de Contrato de Alquiler de Nuevo"));
    btnbuscar = nombrado(new ui::btn(QStringLiteral("&Buscar"), this), "btnbuscar");
    btnnuevo = nombrado(new ui::btn(QStringLiteral("&Nueva Persona"), this), "btnnuevo");
    txtidpersona = nombrado(new ui::txt(this), "txtidpersona");
    txtdni = nombrado(new ui::txt(this), "txtdni");
    txtruc = nombrado(new ui::txt(this), "txtruc");
    txtnombre = nombrado(new ui::txt(this), "txtnombre");
    txtdireccion = nombrado(new ui::txt(this), "txtdireccion");
    cmbpuesto = nombrado(new ui::cmb(this), "cmbpuesto");
    txtidpuesto = nombrado(new ui::txt(this), "txtidpuesto");
    txtpuesto = nombrado(new ui::txt(this), "txtpuesto");
    for (ui::txt* t : {txtidpersona, txtdni, txtruc, txtnombre, txtidpuesto, txtpuesto}) t->setReadOnly(true);
    txtuso = nombrado(new ui::txt(this), "txtuso");
    fecfirma = nombrado(new ui::cntfecha(this), "fecfirma");
    fecinicio = nombrado(new ui::cntfecha(this), "fecinicio");
    fecfin = nombrado(new ui::cntfecha(this), "fecfin");
    txtmonto = nombrado(new ui::txtnumdec(6, 2, this), "txtmonto");
    txtgarantia = nombrado(new ui::txtnumdec(6, 2, this), "txtgarantia");
    grdmeses = nombrado(new ui::grddatos(this), "grdmeses");
    btnregistrar = nombrado(new ui::btn(QStringLiteral("&Registrar Contrato"), this), "btnregistrar");

    auto* personas = new QHBoxLayout;
    personas->addWidget(btnbuscar);
    personas->addWidget(btnnuevo);
    personas->addStretch();
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Persona"), txtidpersona);
    f->addRow(QStringLiteral("Num. DNI"), txtdni);
    f->addRow(QStringLiteral("Num. RUC"), txtruc);
    f->addRow(QStringLiteral("Nombres y Apellidos / Razón Social"), txtnombre);
    f->addRow(QStringLiteral("Dirección"), txtdireccion);
    f->addRow(QStringLiteral("Seleccione Puesto"), cmbpuesto);
    f->addRow(QStringLiteral("Id. Puesto"), txtidpuesto);
    f->addRow(QStringLiteral("Puesto"), txtpuesto);
    f->addRow(QStringLiteral("Uso del Puesto"), txtuso);
    f->addRow(QStringLiteral("Firma Contrato"), fecfirma);
    f->addRow(QStringLiteral("Inicio de Contrato"), fecinicio);
    f->addRow(QStringLiteral("Fin de Contrato"), fecfin);
    f->addRow(QStringLiteral("Merced Conductiva"), txtmonto);
    f->addRow(QStringLiteral("Monto Garantia"), txtgarantia);
    auto* v = new QVBoxLayout(this);
    v->addLayout(personas);
    v->addLayout(f);
    v->addWidget(grdmeses, 1);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    grdmeses->set_cursor(meses_);
    grdmeses->set_encabezados({QStringLiteral("Mes"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                               QStringLiteral("Fecha Pago"), QStringLiteral("Monto")});
    grdmeses->modelo().set_decimales(4, 2);

    // The person boxes are emptied before the other screen opens, so cancelling it leaves no
    // person and registrar stops at its first check. Both click handlers hold their own copy of
    // this lambda, which is why it can be a local of the constructor.
    auto elegir = [this](const char* pantalla) {
        for (ui::txt* t : {txtidpersona, txtdni, txtruc, txtnombre}) t->clear();
        const zv::Valor r = ui::abrir_pantalla(QString::fromLatin1(pantalla));
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar_persona(r.texto().trimmed());
    };
    connect(btnbuscar, &QPushButton::clicked, this, [elegir] { elegir("frm_buscar_persona"); });
    connect(btnnuevo, &QPushButton::clicked, this, [elegir] { elegir("frm_personas_datos"); });
    connect(txtdireccion, &ui::txt::perdio_foco, this,
            [this] { txtdireccion->setText(txtdireccion->text().trimmed().toUpper()); });
    connect(cmbpuesto, &ui::cmb::click, this, [this] { elegir_puesto(); });
    connect(txtmonto, &ui::txt::perdio_foco, this, [this] { armar_meses(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
    txtuso->setEnabled(false);
}

// retorno starts as "X" and changes only after registrar has saved, so a form closed early hands
// back that mark instead of an id. If the query for places gives no result, the combo stays empty
// and init still returns true.
bool frm_contrato_nuevo::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    cmbpuesto->limpiar();
    if (const auto p = datos::Generales().puestos_disponible())
        for (int i = 0; i < p->num_filas(); ++i)
            cmbpuesto->agregar(p->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                               p->valor(i, QStringLiteral("id_puesto")).texto().trimmed());
    // A Qt combo box makes the first item added to it current; this undoes that, so the user has
    // to choose a place on purpose.
    cmbpuesto->setCurrentIndex(-1);
    return true;
}

void frm_contrato_nuevo::cargar_persona(const QString& id_persona) {
    txtidpersona->clear();
    if (mostrar_persona(id_persona, txtidpersona, txtdni, txtruc, txtnombre)) txtdireccion->setFocus();
}

// Old details are cleared before the lookup, so a failed one cannot leave those of another place
// on screen. registrar saves the combo's value as the place id and takes only the text for the
// gloss from txtpuesto.
void frm_contrato_nuevo::elegir_puesto() {
    txtidpuesto->clear();
    txtpuesto->clear();
    txtuso->clear();
    txtuso->setEnabled(!cmbpuesto->value().isEmpty());
    if (cmbpuesto->value().isEmpty()) return;
    const auto p = datos::Generales().puesto_obtener_x_id(cmbpuesto->value());
    if (!p || p->vacio()) return;
    txtidpuesto->setText(p->valor(0, QStringLiteral("id_puesto")).texto().trimmed());
    txtpuesto->setText(p->valor(0, QStringLiteral("codinterno")).texto().trimmed());
    txtuso->setFocus();
}

// A missing date or a zero rent ends the method before meses_ is touched, so the earlier preview
// stays. Otherwise the rows are replaced, not added to. Each row carries the full rent, and the
// month number is padded to two digits: 3 becomes "03", which registrar turns back into 3.
void frm_contrato_nuevo::armar_meses() {
    const auto inicio = fecinicio->value(), fin = fecfin->value();
    const zv::Decimal renta = txtmonto->valor();
    if (!inicio || !fin || renta == zv::Decimal(0)) return;
    meses_.vaciar();
    // Each month is due on its own start here, not three days before.
    for (const datos::MesContrato& m : datos::meses_contrato(*inicio, *fin))
        meses_.agregar_fila({QString::number(m.nummes).rightJustified(2, u'0'), m.inicio, m.fin, m.inicio, renta});
    grdmeses->set_cursor(meses_);
}

// The first check that fails shows its message, moves the focus and ends the method; parar returns
// void, so its call can be returned directly. The three dates are optional values and may be
// dereferenced only below their own checks. The guarantee has no check, so zero is accepted.
void frm_contrato_nuevo::registrar() {
    auto parar = [](const char* texto, QWidget* foco) {
        zv::mensajes().aviso(QString::fromUtf8(texto));
        if (foco) foco->setFocus();
    };
    const auto inicio = fecinicio->value(), fin = fecfin->value(), firma = fecfirma->value();
    if (txtidpersona->text().trimmed().isEmpty()) return parar("Seleccione Arrendatario", btnbuscar);
    if (txtdireccion->text().trimmed().isEmpty()) return parar("Ingrese direccion del arredantario", txtdireccion);
    if (cmbpuesto->value().isEmpty()) return parar("Seleccione Puesto", cmbpuesto);
    if (!firma) return parar("Ingrese fecha de firma de documento", fecfirma);
    if (!inicio) return parar("Ingrese Fecha de Incio", fecinicio);
    if (!fin) return parar("Ingrese fecha de fin", fecfin);
    if (txtmonto->valor() == zv::Decimal(0)) return parar("Ingrese Merced Conductiva", txtmonto);
    // Equal dates pass. This test has to come before armar_meses, so that no periods are built
    // from a reversed range.
    if (*inicio > *fin) return parar("Error de fechas", fecinicio);
    // The grid shown may be from dates changed since the rent box was left: the months saved
    // are those of the dates and rent being saved.
    armar_meses();
    if (meses_.vacio()) return parar("Un contrato debe de tener al menos un periodo", fecinicio);

    ContratoEstacion c;
    c.id_persona = txtidpersona->text().trimmed();
    // Upper-cased again here, so that the saved address does not depend on the focus handler
    // having run.
    c.direccion = txtdireccion->text().trimmed().toUpper();
    c.id_puesto = cmbpuesto->value();
    c.uso = txtuso->text().trimmed();
    c.firma = *firma;
    c.inicio = *inicio;
    c.fin = *fin;
    c.renta = txtmonto->valor();
    c.garantia = txtgarantia->valor();
    // The year comes from the station's clock, not from the signature: a contract signed on
    // 30/12/2023 and registered on 02/01/2024 gets 2024.
    c.anio_codigo = zv::ahora_estacion().date().year();
    c.fec_asigna = *firma;
    for (int i = 0; i < meses_.num_filas(); ++i)
        c.meses.push_back({static_cast<int>(meses_.valor(i, 0).texto().toInt()), meses_.valor(i, 1).fecha(),
                           meses_.valor(i, 2).fecha(), meses_.valor(i, 3).fecha()});
    c.linea_garantia_cero = false;
    c.rsocial = txtnombre->text().trimmed();
    // Both values count from the signature, not from the start of the contract: signed on
    // 30/01/2024, fvencimiento is 02/02/2024 and periodo_mes1 is "202401".
    c.fvencimiento = firma->addDays(3);
    c.periodo_mes1 = firma->toString(QStringLiteral("yyyyMM"));
    c.id_usuario = usuario_actual();
    // autor stays empty when the context holds no opersonal, and the gloss is then written without
    // a name.
    QString autor;
    if (const auto& p = zv::ctx().opersonal)
        autor = p->get(QStringLiteral("nombres")).texto().trimmed() + u' ' + p->get(QStringLiteral("apepat")).texto().trimmed() +
                u' ' + p->get(QStringLiteral("apemat")).texto().trimmed();
    // The code is known only once drawn: the gloss is completed by the writer.
    c.glosa = QStringLiteral("ORDEN GENERADA POR: ") + autor + QStringLiteral(" POR CONTRATO: {codigo} DEL PUESTO ") +
              txtpuesto->text().trimmed();
    // A failed save leaves the form open with everything typed and retorno still "X", so the user
    // can try again. On success the caller receives the person's id, not the contract's.
    const auto g = guardar_contrato_estacion(c);
    if (!g) return;
    retorno = c.id_persona;
    zv::mensajes().aviso(QStringLiteral("CONTRATO: ") + g->cod_contrato + u'\n' + QStringLiteral("ORDEN DE COBRO: ") +
                         g->serie + QStringLiteral(" - ") + g->correlativo + QStringLiteral("\n \n") +
                         QStringLiteral("Se genero satifactoriamente"));
    cerrar();
}

}  // namespace contracts
