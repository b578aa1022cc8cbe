/*
 * Registers a new rental contract for a person picked, or entered, on another screen. The
 * constructor wires the boxes so that a change in one runs habilitar, which opens the next one,
 * while init fills the list of free stalls. Pressing the button runs generar, which checks the
 * input again, copies it into one record and hands that to datos::Contratos. The outcome travels
 * in retorno: init sets it to "X", and a successful save replaces it with the new contract id just
 * before the form closes.
 */
#include "contracts/frm_genera_contrato.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

frm_genera_contrato::frm_genera_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Nuevo Contrato"));
    // Widgets get this form as parent, so Qt deletes them with it and no destructor work is
    // needed.
    btnbuscar = nombrado(new ui::btn(QStringLiteral("&Buscar"), this), "btnbuscar");
    btnnuevo = nombrado(new ui::btn(QStringLiteral("&Nueva Persona"), this), "btnnuevo");
    txtidpersona = nombrado(new ui::txt(this), "txtidpersona");
    txtdni = nombrado(new ui::txt(this), "txtdni");
    txtruc = nombrado(new ui::txt(this), "txtruc");
    txtnombre = nombrado(new ui::txt(this), "txtnombre");
    // The person boxes are filled by cargar_persona, not typed, so the id sent on saving belongs
    // to the person on display.
    for (ui::txt* t : {txtidpersona, txtdni, txtruc, txtnombre}) t->setReadOnly(true);
    txtdireccion = nombrado(new ui::txt(this), "txtdireccion");
    cmbpuesto = nombrado(new ui::cmb(this), "cmbpuesto");
    txtuso = nombrado(new ui::txt(this), "txtuso");
    fecfirma = nombrado(new ui::cntfecha(this), "fecfirma");
    fecinicio = nombrado(new ui::cntfecha(this), "fecinicio");
    fecfin = nombrado(new ui::cntfecha(this), "fecfin");
    txtmonto = nombrado(new ui::txtnumdec(2, this), "txtmonto");
    txtgarantia = nombrado(new ui::txtnumdec(2, this), "txtgarantia");
    btngenerar = nombrado(new ui::btn(QStringLiteral("&Generar"), this), "btngenerar");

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
    f->addRow(QStringLiteral("Puesto"), cmbpuesto);
    f->addRow(QStringLiteral("Uso de Local"), txtuso);
    f->addRow(QStringLiteral("Firma Contrato"), fecfirma);
    f->addRow(QStringLiteral("Fec. Inicial"), fecinicio);
    f->addRow(QStringLiteral("Fec. Final"), fecfin);
    f->addRow(QStringLiteral("Merc. Conduc."), txtmonto);
    f->addRow(QStringLiteral("Garantia"), txtgarantia);
    // Building this layout with the form as parent installs it; the layouts added below then pass
    // to its ownership.
    auto* v = new QVBoxLayout(this);
    v->addLayout(personas);
    v->addLayout(f);
    v->addWidget(btngenerar, 0, Qt::AlignRight);

    // Both buttons share this step: open a screen and treat its result as a person id, unless it
    // is false or the "X" result, in which case the current person stays. It is captured by copy
    // below because the local goes out of scope when the constructor ends.
    auto elegir = [this](const char* pantalla) {
        const zv::Valor r = ui::abrir_pantalla(QString::fromLatin1(pantalla));
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar_persona(r.texto().trimmed());
    };
    connect(btnbuscar, &QPushButton::clicked, this, [elegir] { elegir("frm_buscar_persona"); });
    connect(btnnuevo, &QPushButton::clicked, this, [elegir] { elegir("frm_personas_datos"); });
    connect(txtdireccion, &ui::txt::perdio_foco, this,
            [this] { txtdireccion->setText(txtdireccion->text().trimmed().toUpper()); });
    // textChanged also fires when code sets the text, so filling in the name of a chosen person
    // unlocks the address. The cast gives the braced list a single element type, which the loop
    // needs.
    for (ui::txt* t : {txtnombre, txtdireccion, txtuso, static_cast<ui::txt*>(txtmonto)})
        connect(t, &QLineEdit::textChanged, this, [this] { habilitar(); });
    connect(cmbpuesto, &QComboBox::currentIndexChanged, this, [this] { habilitar(); });
    for (ui::cntfecha* c : {fecfirma, fecinicio, fecfin})
        connect(c, &ui::cntfecha::cambio_valor, this, [this] { habilitar(); });
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
    habilitar();
}

bool frm_genera_contrato::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    // Emptying the list first keeps a second init from adding the same stalls twice.
    cmbpuesto->limpiar();
    if (const auto p = datos::Generales().puestos_disponible())
        for (int i = 0; i < p->num_filas(); ++i)
            cmbpuesto->agregar(p->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                               p->valor(i, QStringLiteral("id_puesto")).texto().trimmed());
    // No stall is preselected, so the user has to choose one before the later boxes open.
    cmbpuesto->setCurrentIndex(-1);
    habilitar();
    return true;
}

void frm_genera_contrato::cargar_persona(const QString& id_persona) {
    mostrar_persona(id_persona, txtidpersona, txtdni, txtruc, txtnombre);
}

// Walks the boxes in entry order, carrying in anterior whether everything before the current one
// is filled. With a name, an address and no stall, the address and the stall list are enabled, and
// the use, the dates and the amount are not.
void frm_genera_contrato::habilitar() {
    bool anterior = !txtnombre->text().trimmed().isEmpty();
    auto paso = [&anterior](QWidget* w, bool lleno) {
        // The box takes the state of those before it, and its own content counts from the next one
        // on. Swapping these two lines would lock every empty box.
        w->setEnabled(anterior);
        anterior = anterior && lleno;
    };
    paso(txtdireccion, !txtdireccion->text().trimmed().isEmpty());
    paso(cmbpuesto, !cmbpuesto->value().isEmpty());
    paso(txtuso, !txtuso->text().trimmed().isEmpty());
    paso(fecfirma, fecfirma->value().has_value());
    paso(fecinicio, fecinicio->value().has_value());
    paso(fecfin, fecfin->value().has_value());
    paso(txtmonto, txtmonto->valor() != zv::Decimal(0));
    // The guarantee looks at the amount alone, outside the chain, and is optional: generar does
    // not ask for it.
    txtgarantia->setEnabled(txtmonto->valor() != zv::Decimal(0));
}

void frm_genera_contrato::generar() {
    auto parar = [](const char* texto, QWidget* foco) {
        zv::mensajes().aviso(QString::fromUtf8(texto));
        if (foco) foco->setFocus();
    };
    // A missing date becomes an invalid QDate, which the isValid test below turns into the date
    // message.
    const QDate inicio = fecinicio->value().value_or(QDate());
    const QDate fin = fecfin->value().value_or(QDate());
    if (txtnombre->text().trimmed().isEmpty()) return parar("Seleccione persona", btnbuscar);
    if (txtdireccion->text().trimmed().isEmpty()) return parar("Ingrese dirección", txtdireccion);
    if (cmbpuesto->value().isEmpty()) return parar("Seleccione Puesto", cmbpuesto);
    if (txtuso->text().trimmed().isEmpty()) return parar("Ingrese uso del local", txtuso);
    if (!inicio.isValid() || !fin.isValid() || inicio > fin) return parar("Error de fecha de Inicio y fin", fecinicio);
    // daysTo counts the days between the dates: 1 March to 31 March gives 30 and passes, 1 March
    // to 30 March gives 29 and is refused.
    if (inicio.daysTo(fin) < 30) return parar("Periodo muy corto para generar el alquiler", fecfin);
    if (txtmonto->valor() == zv::Decimal(0)) return parar("Ingrese Merced Conductiva", txtmonto);

    datos::contrato k;
    k.id_persona = txtidpersona->text().trimmed();
    k.direccion = txtdireccion->text().trimmed().toUpper();
    k.id_puesto = cmbpuesto->value();
    k.usolocal = txtuso->text().trimmed();
    k.fecinicio = inicio;
    k.fecfin = fin;
    k.monto_mensual = txtmonto->valor();
    k.monto_garantia = txtgarantia->valor();
    k.fec_generacion = fecfirma->value().value_or(QDate());
    k.id_user = usuario_actual();
    const auto r = datos::Contratos().generar_contrato(k);
    // Success needs a result, at least one row and "1" in ok, tested in that order because each
    // test relies on the one before. On failure the form stays open with its data, and retorno is
    // still "X".
    if (!r || r->vacio() || r->valor(0, QStringLiteral("ok")).texto().trimmed() != QLatin1String("1")) {
        zv::mensajes().aviso(QStringLiteral("No se pudo registrar el contrato"));
        return;
    }
    const QString id = r->valor(0, QStringLiteral("idcontrato")).texto().trimmed();
    retorno = id;
    zv::mensajes().aviso(QStringLiteral("Se genero el registro de contrato: ") + datos::codigo_contrato(k.fec_generacion, id) +
                         u'\n' + QStringLiteral("Orden de Cobro: ") + r->valor(0, QStringLiteral("orden")).texto());
    cerrar();
}

}  // namespace contracts
