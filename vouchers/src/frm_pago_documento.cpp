/*
 * Pays a supplier's credit document by issuing an expense voucher, with a second dialog that picks
 * the payment concept. The payment form's init loads the payable and splits its balance into a
 * detraction part and a direct part; the user then picks type, series, fund and concept, and
 * generar sends it all in one server call. The concept comes back from the picker as one text,
 * which buscar_concepto splits and checks against the direct balance. The displayed total is
 * derived, so actualizar_total has to run after a change to the direct or the detraction amount.
 * Both forms leave their result in retorno before cerrar.
 */
#include "vouchers/frm_pago_documento.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "mesa_comun.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"

namespace vouchers {

using mesa::aviso;
using zv::Decimal;
using zv::Valor;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Shows the notice and moves the focus to the field at fault. The result is always false, and
// generar drops it with a void cast to leave in one statement. A null campo is allowed and just
// skips the focus, as for the total, which no single field explains.
bool avisar(QWidget* campo, const char* texto) {
    aviso(S(texto));
    if (campo) campo->setFocus();
    return false;
}

}  // namespace

// ---------------------------------------------------------------- payment

frm_pago_documento::frm_pago_documento(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_pago_documento"));
    setWindowTitle(S("Pagao de Documento a Crédito"));
    txtacreedor = mesa::lectura(this, "txtacreedor");
    txtdocumentopagar = mesa::lectura(this, "txtdocumentopagar");
    txttotaldoc = mesa::monto_lectura(this, "txttotaldoc");
    txtsaldo = mesa::monto_lectura(this, "txtsaldo");
    txtsaldodetrac = mesa::monto_lectura(this, "txtsaldodetrac");
    txtsaldodirecto = mesa::monto_lectura(this, "txtsaldodirecto");
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    txtnumero = mesa::lectura(this, "txtnumero");
    txtfecemision = new ui::cntfecha(this);
    txtfecemision->setObjectName(QStringLiteral("txtfecemision"));
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtconcepto = mesa::lectura(this, "txtconcepto");
    btnconcepto = new ui::btn(QStringLiteral("..."), this);
    btnconcepto->setObjectName(QStringLiteral("btnconcepto"));
    txtadicional = mesa::lectura(this, "txtadicional");
    txtmonto = mesa::monto_lectura(this, "txtmonto");
    chkdetraccion = new ui::chk(S("Pago de Detracción"), this);
    chkdetraccion->setObjectName(QStringLiteral("chkdetraccion"));
    txtcoddeposito = new ui::txt(this);
    txtcoddeposito->setObjectName(QStringLiteral("txtcoddeposito"));
    txtcoddeposito->setMaxLength(30);
    txtmontodetrac = mesa::monto_lectura(this, "txtmontodetrac");
    txttotalegreso = mesa::monto_lectura(this, "txttotalegreso");
    btngenerar = new ui::btn(QStringLiteral("Generar &Egreso"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    auto* capa = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos del Documento a Pagar"), this);
    auto* fd = new QFormLayout(datos);
    fd->addRow(QStringLiteral("Emisor / Acreedor"), txtacreedor);
    fd->addRow(QStringLiteral("Documento"), txtdocumentopagar);
    fd->addRow(QStringLiteral("Monto Total del Documento"), txttotaldoc);
    fd->addRow(QStringLiteral("Total de Saldo Pendiente Pago"), txtsaldo);
    fd->addRow(S("Saldo de Pago de Detracción"), txtsaldodetrac);
    fd->addRow(QStringLiteral("Saldo Pendiente de Pago Directo"), txtsaldodirecto);
    capa->addWidget(datos);
    auto* comprobante = new QGroupBox(QStringLiteral("Comprobante"), this);
    auto* fc = new QFormLayout(comprobante);
    fc->addRow(QStringLiteral("Documento"), cmbdocumento);
    fc->addRow(QStringLiteral("Serie - Correlativo"), cashdesk::par(cmbserie, txtnumero));
    fc->addRow(S("Fec. Emisión"), txtfecemision);
    fc->addRow(QStringLiteral("Fondo de Operaciones"), cmbfondo);
    capa->addWidget(comprobante);
    auto* fp = new QFormLayout;
    fp->addRow(S("Concepto de Emsión de Pago"), cashdesk::par(txtconcepto, btnconcepto));
    fp->addRow(S("Anotación Adiconal al Pago"), txtadicional);
    fp->addRow(QStringLiteral("Monto de Pago Directo a Acreedor"), txtmonto);
    fp->addRow(QString(), chkdetraccion);
    fp->addRow(QStringLiteral("Código de Deposito"), txtcoddeposito);
    fp->addRow(S("Monto Detracción"), txtmontodetrac);
    fp->addRow(QStringLiteral("Total del Egreso"), txttotalegreso);
    capa->addLayout(fp);
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    // activated fires when the user picks an entry, not on setCurrentIndex. Filling the combos
    // from code therefore triggers nothing, and the places that preselect a sole entry must call
    // elegir_documento or elegir_serie themselves.
    connect(cmbdocumento, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_documento(); });
    connect(cmbserie, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_serie(); });
    connect(btnconcepto, &QPushButton::clicked, this, &frm_pago_documento::buscar_concepto);
    // toggled also fires when code changes the box, so the setChecked(false) in buscar_concepto
    // runs marcar_detraccion and clears the deposit code and the detraction amount.
    connect(chkdetraccion, &QCheckBox::toggled, this, &frm_pago_documento::marcar_detraccion);
    connect(btngenerar, &QPushButton::clicked, this, &frm_pago_documento::generar);
    setMinimumWidth(560);
}

// Takes the payable's id as first argument and returns false when it is empty, when either query
// fails or when nothing is owed; only the last case tells the user. Past these tests the balance
// is above zero, which buscar_concepto relies on: a direct balance of zero then means that the
// detraction is all that remains.
bool frm_pago_documento::init(const ui::Argumentos& args) {
    id_docxpagar_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_docxpagar_.isEmpty()) return false;
    const datos::Contabilidad c;
    const auto tipos = c.doctrib_listado();
    const auto d = c.docxpagar_obtener_x_id(id_docxpagar_);
    if (!tipos || !d) return false;
    if (d->vacio() || mesa::numero(*d, 0, "saldo") <= Decimal()) {
        aviso(QStringLiteral("El documento ya ha sido pagado"));
        return false;
    }
    const auto t = [&](const char* col) { return mesa::texto(*d, 0, col); };
    // Looked up in the full listing, before the filter below, because the payable's own type need
    // not be one that can be issued as an expense. A type that is not found leaves the name blank
    // and the text starts at the colon.
    const int fila_tipo = tipos->localizar(QStringLiteral("id_doctrib"), Valor(t("id_doctrib")));
    txtacreedor->setText(t("numruc") + QStringLiteral(" - ") + t("razsocial"));
    txtdocumentopagar->setText((fila_tipo >= 0 ? mesa::texto(*tipos, fila_tipo, "descripcion") : QString()) + QStringLiteral(": ") +
                               t("serie") + QStringLiteral(" - ") + t("correlativo"));
    const Decimal saldo = mesa::numero(*d, 0, "saldo");
    // The detraction is owed when the document carries a code other than 000 and pago_detrac is
    // still 0; otherwise its share is zero. With a balance of 1000.00 and a monto_detrac of 120.00
    // the direct balance is 880.00; once the detraction is paid, the whole balance counts as
    // direct.
    debe_detraccion_ = t("id_detraccion") != QLatin1String("000") && d->valor(0, QStringLiteral("pago_detrac")).entero() == 0;
    detraccion_ = debe_detraccion_ ? mesa::numero(*d, 0, "monto_detrac") : Decimal();
    txttotaldoc->set_valor(mesa::numero(*d, 0, "total"));
    txtsaldo->set_valor(saldo);
    txtsaldodetrac->set_valor(detraccion_);
    txtsaldodirecto->set_valor(saldo - detraccion_);
    // The voucher's types: issued, of expense, active.
    tipos_ = *tipos;
    // The predicate marks the rows to drop, hence the negation: a type stays only with emite,
    // egreso and estado all at 1.
    tipos_.eliminar_filas([](const zv::Cursor& x, int f) {
        const auto b = [&](const char* col) { return x.valor(f, QLatin1String(col)).entero(); };
        return !(b("emite") == 1 && b("egreso") == 1 && b("estado") == 1);
    });
    tipos_.ordenar({{QStringLiteral("descripcion")}});
    for (int i = 0; i < tipos_.num_filas(); ++i)
        cmbdocumento->agregar(mesa::texto(tipos_, i, "descripcion"), mesa::texto(tipos_, i, "id_doctrib"));
    // Nothing is preselected, so the empty-value test in generar makes the user choose, and the
    // series stays locked until a type gives it something to list. With a single type there is no
    // choice to make: it is set, locked and its series loaded at once.
    cmbdocumento->setCurrentIndex(-1);
    cmbserie->setEnabled(false);
    if (tipos_.num_filas() == 1) {
        cmbdocumento->setCurrentIndex(0);
        cmbdocumento->setEnabled(false);
        elegir_documento();
    }
    cmbfondo->preparar();
    // The detraction box stays off until buscar_concepto accepts a concept, and is enabled there
    // only if the detraction is owed.
    chkdetraccion->setEnabled(false);
    txtcoddeposito->setEnabled(false);
    txtmontodetrac->set_valor(Decimal());
    actualizar_total();
    return true;
}

// Reloads the series for the chosen type, dropping first the entries and the number of the
// previous one. A failed query is treated like a type without series: series_ becomes empty, the
// combo offers nothing and generar stops at its series test.
void frm_pago_documento::elegir_documento() {
    cmbserie->limpiar();
    txtnumero->clear();
    const auto s = datos::DocEmitir().series_x_documento_emitir(cmbdocumento->value());
    series_ = s ? *s : zv::Cursor();
    for (int i = 0; i < series_.num_filas(); ++i) cmbserie->agregar(mesa::texto(series_, i, "serie"), mesa::texto(series_, i, "id_serie"));
    cmbserie->setCurrentIndex(-1);
    cmbserie->setEnabled(true);
    if (series_.num_filas() == 1) {
        cmbserie->setCurrentIndex(0);
        cmbserie->setEnabled(false);
        elegir_serie();
    }
}

void frm_pago_documento::elegir_serie() {
    const int f = series_.localizar(QStringLiteral("id_serie"), Valor(cmbserie->value()));
    if (f < 0) return txtnumero->clear();
    // The number shown is correlativo plus one, padded to eight digits: 41 gives 00000042. It is a
    // preview, since generar sends the type and the series but not this number.
    txtnumero->setText(QString::number(series_.valor(f, QStringLiteral("correlativo")).entero() + 1).rightJustified(8, u'0'));
    // Choosing a series also resets the issue date to the workstation's current day, replacing a
    // date entered before.
    txtfecemision->mostrar_fecha(zv::ahora_estacion().date());
}

void frm_pago_documento::actualizar_total() { txttotalegreso->set_valor(txtmonto->valor() + txtmontodetrac->valor()); }

// Everything tied to the previous concept is dropped before the picker opens, so a cancelled or
// refused choice leaves id_concepto_ empty and generar will not go on. The fields are filled again
// only after the last check has passed.
void frm_pago_documento::buscar_concepto() {
    id_concepto_.clear();
    txtconcepto->clear();
    txtadicional->clear();
    txtmonto->set_valor(Decimal());
    chkdetraccion->setChecked(false);
    chkdetraccion->setEnabled(false);
    // Needed although unticking the box refreshes the total too: if the box was already clear no
    // signal fires, and the direct amount just set to zero would not reach the total.
    actualizar_total();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_conceptos"), {Valor(QStringLiteral("E"))}, this);
    if (!r.es_texto() || ui::es_x(r)) return;
    const QStringList partes = r.texto().split(u'|');
    // value(n) yields an empty string for a piece that is not there, so a short reply causes no
    // out-of-range access, and an unreadable amount counts as zero. 0012|FLETE|150.00 gives
    // concept 0012, note FLETE and amount 150.00.
    const QString id = partes.value(0).trimmed();
    const auto k = datos::DocEmitir().registro_a_objeto(QStringLiteral("cja_conceptos"), id);
    if (!k || !k->valido()) return;
    const QString desc = k->get(QStringLiteral("desc_larga")).texto().trimmed();
    if (k->get(QStringLiteral("afecto_impuesto")).entero() == 0)
        return aviso(S("EL CONCEPTO: ") + desc + S(" NO ESTA AFECTO A IMPUESTO, NO ES POSIBLE REGISTARLO PARA EL PAGO DE CUENTAS POR PAGAR"));
    Decimal importe = Decimal::desde_texto(partes.value(2).trimmed()).value_or(Decimal());
    // The picker refuses a zero amount, so the user has to enter some figure there even when only
    // the detraction is left; it is replaced by zero before the comparison. With balance and
    // detraction both at 120.00, directo is 0 and an entered 50.00 becomes 0 instead of being
    // refused as too high.
    const Decimal directo = txtsaldodirecto->valor();
    // Only the detraction is owed: the concept carries nothing and the detraction is paid alone.
    if (directo == Decimal() && debe_detraccion_) importe = Decimal();
    // The limit is inclusive: a direct balance of 880.00 accepts 880.00 and refuses 880.01.
    if (importe > directo) return aviso(QStringLiteral("El monto ingresado no puede ser mayor al saldo deudor"));
    id_concepto_ = id;
    txtconcepto->setText(id + u'-' + desc);
    txtadicional->setText(partes.value(1).trimmed());
    txtmonto->set_valor(importe);
    chkdetraccion->setEnabled(debe_detraccion_);
    actualizar_total();
}

// Ticking the box takes the whole detraction stored by init; paying part of it is not offered.
// Unticking empties the code and sets the amount to zero, so generar can send txtmontodetrac as it
// stands without looking at the box.
void frm_pago_documento::marcar_detraccion(bool si) {
    txtcoddeposito->setEnabled(si);
    if (!si) txtcoddeposito->clear();
    txtmontodetrac->set_valor(si ? detraccion_ : Decimal());
    actualizar_total();
}

// Checks the inputs one by one and stops at the first that is missing. If the call fails, or
// answers with an estado other than 1, the form stays open with its data and retorno is not
// touched; the new document's id is handed back only on success.
void frm_pago_documento::generar() {
    if (cmbdocumento->value().isEmpty()) return void(avisar(cmbdocumento, "Seleccione documento a emitir"));
    if (cmbserie->value().isEmpty()) return void(avisar(cmbserie, "Seleccione serie del documento a emitir"));
    const auto fecha = txtfecemision->value();
    if (!fecha) return void(avisar(txtfecemision, "Ingrese fecha de emisión del documento a emitir"));
    if (cmbfondo->id_control().isEmpty()) return void(avisar(cmbfondo, "Seleccione el fondo de operaciones afecto para el pago de este documento"));
    if (id_concepto_.isEmpty()) return void(avisar(btnconcepto, "Seleccione concepto de pago"));
    const bool detraccion = chkdetraccion->isChecked();
    if (detraccion && txtcoddeposito->text().trimmed().isEmpty())
        return void(avisar(txtcoddeposito, "Ingrese el código del deposito de la detracción"));
    // Catches, among others, the case where only the detraction is owed and its box was left
    // clear: the direct amount is zero, so the total is zero too.
    if (txttotalegreso->valor() <= Decimal()) return void(avisar(nullptr, "No se ha ingresado monto a pagar correctamente"));
    const auto& u = zv::ctx().ouser;
    const auto r = datos::DocEmitir().pago_documento_credito(
        cmbdocumento->value().trimmed(), cmbserie->value().trimmed(), *fecha, cmbfondo->id_control(), cmbfondo->id_fondo(), id_concepto_,
        txtadicional->text().trimmed(), txtmonto->valor(), detraccion ? 1 : 0, detraccion ? txtcoddeposito->text().trimmed() : QString(),
        txtmontodetrac->valor(), txttotalegreso->valor(), id_docxpagar_,
        u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString());
    if (!r || r->vacio() || r->valor(0, QStringLiteral("estado")).entero() != 1) return;
    aviso(QStringLiteral("Egreso generado correctamente"));
    retorno = Valor(mesa::texto(*r, 0, "iddocumento"));
    cerrar();
}

// ---------------------------------------------------------------- concept picker

frm_listado_conceptos::frm_listado_conceptos(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_listado_conceptos"));
    setWindowTitle(QStringLiteral("Seleccione Concepto"));
    txtidconcepto = new ui::txt(this);
    txtidconcepto->setObjectName(QStringLiteral("txtidconcepto"));
    // Four characters match the width to which validar_id pads the code.
    txtidconcepto->setMaxLength(4);
    txtdescripcion = mesa::lectura(this, "txtdescripcion");
    txtadicional = new ui::txt(this);
    txtadicional->setObjectName(QStringLiteral("txtadicional"));
    txtadicional->setMaxLength(245);
    txtmonto = new ui::txtnumdec(6, 2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtfiltro = new ui::txt(this);
    txtfiltro->setObjectName(QStringLiteral("txtfiltro"));
    btnbuscar = new ui::btn(QStringLiteral("Buscar"), this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    lstconceptos = new QListWidget(this);
    lstconceptos->setObjectName(QStringLiteral("lstconceptos"));
    lbllista = new QLabel(QStringLiteral("Listado de Concepto"), this);
    btnseleccionar = new ui::btn(QStringLiteral("Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    auto* capa = new QHBoxLayout(this);
    auto* entrada = new QVBoxLayout;
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Concepto"), cashdesk::par(txtidconcepto, btnbuscar));
    f->addRow(S("Descripción"), txtdescripcion);
    f->addRow(QStringLiteral("Datos Adicionales"), txtadicional);
    f->addRow(QStringLiteral("Monto"), txtmonto);
    entrada->addLayout(f);
    entrada->addStretch(1);
    entrada->addWidget(btnseleccionar, 0, Qt::AlignRight);
    capa->addLayout(entrada, 1);
    auto* lista = new QWidget(this);
    // modo_lista and elegir_fila find this panel by its object name, so the text must stay the
    // same in the three places.
    lista->setObjectName(QStringLiteral("pnllista"));
    auto* vl = new QVBoxLayout(lista);
    vl->addWidget(lbllista);
    auto* ff = new QFormLayout;
    ff->addRow(QStringLiteral("Filtro de Busqueda"), txtfiltro);
    vl->addLayout(ff);
    vl->addWidget(lstconceptos, 1);
    vl->addWidget(new QLabel(QStringLiteral("Doble Click para seleccionar"), lista));
    auto* rojo = new QLabel(QStringLiteral("No Disponible / Sin Configruar"), lista);
    auto* verde = new QLabel(QStringLiteral("Disponible / Configurado"), lista);
    vl->addWidget(rojo);
    vl->addWidget(verde);
    capa->addWidget(lista, 1);
    lista->setVisible(false);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_listado_conceptos::modo_lista);
    connect(txtfiltro, &QLineEdit::textChanged, this, &frm_listado_conceptos::filtrar);
    connect(lstconceptos, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { elegir_fila(lstconceptos->row(i)); });
    // editingFinished comes on Enter or when the field loses the focus, so a typed code is checked
    // at that point. setText does not raise it, which is why elegir_fila calls validar_id itself.
    connect(txtidconcepto, &QLineEdit::editingFinished, this, [this] { validar_id(); });
    connect(txtadicional, &QLineEdit::editingFinished, this, [this] { txtadicional->setText(txtadicional->text().trimmed().toUpper()); });
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_listado_conceptos::seleccionar);
    txtadicional->setEnabled(false);
    txtmonto->setEnabled(false);
}

bool frm_listado_conceptos::init(const ui::Argumentos& args) {
    const QString tipo = args.empty() ? QString() : args[0].texto().trimmed();
    if (tipo.isEmpty()) return false;
    // X is the answer that the caller reads as cancelled. It is set up front, so closing the
    // window in whatever way gives it, until seleccionar overwrites it.
    retorno = Valor(QStringLiteral("X"));
    setWindowTitle(tipo == QLatin1String("I")   ? S("Selección de Concepto de Ingreso")
                   : tipo == QLatin1String("E") ? S("Selección de Concepto de Egreso")
                                                : QStringLiteral("Seleccione Concepto"));
    const auto c = datos::DocEmitir().listado_conceptos_configurados(tipo);
    if (!c) return false;
    conceptos_ = *c;
    // The configured concepts first, then by description.
    conceptos_.agregar_columna({QStringLiteral("sin_config"), zv::TipoColumna::Numero});
    // A config of "0" gives 1 and other values give 0, so the ascending sort puts the configured
    // concepts on top.
    for (int i = 0; i < conceptos_.num_filas(); ++i)
        conceptos_.set_valor(i, QStringLiteral("sin_config"), Valor(mesa::texto(conceptos_, i, "config") == QLatin1String("0") ? 1 : 0));
    // mostrados_ stores row numbers of conceptos_, so a later sort without a new call to filtrar
    // would make the list rows point at the wrong concepts.
    conceptos_.ordenar({{QStringLiteral("sin_config")}, {QStringLiteral("desc_larga")}});
    filtrar();
    return true;
}

// Rebuilds the list with the concepts whose description contains the filter, ignoring case; a
// blank filter shows them all. Every item added also gets its row number pushed to mostrados_,
// which keeps both in step: if rows 2 and 5 of conceptos_ match, list row 1 leads to row 5.
void frm_listado_conceptos::filtrar() {
    lstconceptos->clear();
    mostrados_.clear();
    const QString filtro = txtfiltro->text().trimmed();
    const QIcon rojo(zv::ruta_programa(QStringLiteral("Graficos/Pngs/rojo.png")));
    const QIcon verde(zv::ruta_programa(QStringLiteral("Graficos/Pngs/verde.png")));
    for (int i = 0; i < conceptos_.num_filas(); ++i) {
        const QString d = mesa::texto(conceptos_, i, "desc_larga");
        if (!filtro.isEmpty() && !d.contains(filtro, Qt::CaseInsensitive)) continue;
        // Built with the list as parent, the item appends itself and belongs to the list; the
        // clear() above deletes the former ones.
        auto* item = new QListWidgetItem(mesa::texto(conceptos_, i, "config") == QLatin1String("0") ? rojo : verde, d, lstconceptos);
        item->setData(Qt::UserRole, mesa::texto(conceptos_, i, "config") == QLatin1String("0") ? 0 : 1);
        mostrados_.push_back(i);
    }
}

// Switches from typing a code to picking it from the list. A second call while the list is open
// does nothing, so a filter being typed is kept. Emptying the description also makes seleccionar
// refuse until a row has been chosen.
void frm_listado_conceptos::modo_lista() {
    if (lista_) return;
    lista_ = true;
    txtfiltro->clear();
    // Called explicitly because clear() raises textChanged only if the filter had some text.
    filtrar();
    txtidconcepto->clear();
    txtdescripcion->clear();
    txtadicional->clear();
    txtmonto->set_valor(Decimal());
    txtidconcepto->setEnabled(false);
    txtadicional->setEnabled(false);
    txtmonto->setEnabled(false);
    if (auto* p = findChild<QWidget*>(QStringLiteral("pnllista"))) p->setVisible(true);
    txtfiltro->setFocus();
}

// fila is a row of the visible list and is translated through mostrados_. lista_ must be false
// again before validar_id runs, since that method enables the note and the amount only outside
// list mode; in the other order they would stay locked.
void frm_listado_conceptos::elegir_fila(int fila) {
    if (fila < 0 || fila >= static_cast<int>(mostrados_.size())) return;
    txtidconcepto->setText(mesa::texto(conceptos_, mostrados_[static_cast<std::size_t>(fila)], "id_concepto"));
    lista_ = false;
    txtidconcepto->setEnabled(true);
    if (auto* p = findChild<QWidget*>(QStringLiteral("pnllista"))) p->setVisible(false);
    validar_id();
}

// Checks the typed or picked code and fills the other fields from it. The description marks an
// accepted concept: it is cleared first and written only after the last check, and seleccionar
// relies on that. An empty code is no error and returns true with the note and amount locked; a
// rejected one is also wiped from its field.
bool frm_listado_conceptos::validar_id() {
    QString id = txtidconcepto->text().trimmed();
    txtdescripcion->clear();
    txtadicional->setEnabled(false);
    txtmonto->setEnabled(false);
    if (id.isEmpty()) return true;
    // Short codes are padded with zeros on the left, so 12 is looked up as 0012.
    id = id.rightJustified(4, u'0');
    txtidconcepto->setText(id);
    const int f = conceptos_.localizar(QStringLiteral("id_concepto"), Valor(id));
    const auto rechazar = [this](const QString& t) {
        aviso(t);
        txtidconcepto->clear();
        return false;
    };
    if (f < 0) return rechazar(QStringLiteral("El código ingresado no esta registrado"));
    if (mesa::texto(conceptos_, f, "config") == QLatin1String("0"))
        return rechazar(QStringLiteral("El concepto seleccinado no se puede registrar por que no tiene configiración contable vigente"));
    const auto k = datos::DocEmitir().registro_a_objeto(QStringLiteral("cja_conceptos"), id);
    // With tipo_calculo F the amount in force is loaded and made read-only further down. A concept
    // without such an amount is rejected; if the query itself fails the method leaves without a
    // notice, and the empty description still blocks the selection.
    const bool fijo = k && k->valido() && k->get(QStringLiteral("tipo_calculo")).texto().trimmed() == QLatin1String("F");
    if (fijo) {
        const auto m = datos::DocEmitir().monto_vigente_concepto(id);
        if (!m) return false;
        if (m->vacio()) return rechazar(QStringLiteral("El concepto que ha seleccionado requiere configuración de monto vigente"));
        txtmonto->set_valor(mesa::numero(*m, 0, "monto"));
    }
    txtdescripcion->setText(mesa::texto(conceptos_, f, "desc_larga"));
    txtadicional->setEnabled(!lista_);
    txtmonto->setEnabled(!lista_);
    txtmonto->setReadOnly(fijo);
    return true;
}

// Builds the reply as id, note and amount, the order in which buscar_concepto splits it. The note
// is trimmed and upper-cased again, so the result does not depend on the editingFinished handler
// having run.
void frm_listado_conceptos::seleccionar() {
    if (txtdescripcion->text().trimmed().isEmpty()) return aviso(QStringLiteral("Seleccione Concepto"));
    if (txtmonto->valor() == Decimal()) return aviso(QStringLiteral("Ingrese monto"));
    retorno = Valor(txtidconcepto->text().trimmed() + u'|' + txtadicional->text().trimmed().toUpper() + u'|' + txtmonto->valor().texto(2));
    cerrar();
}

}  // namespace vouchers
