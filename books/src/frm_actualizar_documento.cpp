/*
 * Corrects the tax number stored for one document, and lays out a search form with a date range
 * and an operation type. The correction dialog works in two steps: init() keeps the register
 * letter and the document id and shows the current number and name, then actualizar() checks both
 * boxes and writes the number. Both steps send the same two keys to their stored procedures, so
 * init() has to run first. The outcome goes back to the caller in retorno.
 */
#include "books/frm_actualizar_documento.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "ui/cntfecha.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/cursor.h"
#include "zentavo/gestor_bd.h"

namespace books {

using members::con_nombre;

frm_actualizar_documento::frm_actualizar_documento(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Actualizar R.U.C."));
    txtnumruc = con_nombre(new ui::txt(this), "txtnumruc");
    txtnumruc->setMaxLength(11);
    txtrazsocial = con_nombre(new ui::txt(this), "txtrazsocial");
    txtrazsocial->setReadOnly(true);
    btnactualizar = con_nombre(new ui::btn(QStringLiteral("Actualizar Documento"), this), "btnactualizar");
    connect(btnactualizar, &QPushButton::clicked, this, &frm_actualizar_documento::actualizar);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Ruc."), txtnumruc);
    f->addRow(QStringLiteral("Razón Social"), txtrazsocial);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnactualizar, 0, Qt::AlignRight);
    resize(460, 130);
}

bool frm_actualizar_documento::init(const ui::Argumentos& args) {
    // -1 stands until actualizar() gets a positive result, so a dialog closed without saving
    // reports no change.
    retorno = zv::Valor(-1);
    id_documento_ = args.at(0).texto().trimmed();
    // Whatever is not "C" after trimming and upper-casing becomes "V": " c " gives "C", an empty
    // argument gives "V".
    registro_ = args.at(1).texto().trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("V");
    // A purchase's document is the payable listed, whose id an issued document may also carry.
    conexion::Ambito a;
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("ctb_documento_ruc"));
    g.add_parametro(registro_);
    g.add_parametro(id_documento_);
    const auto c = g.ejecutar(a.cn(), zv::generar_nombre_cursor());
    // When no row comes back the boxes of a new dialog stay empty and init() still returns true;
    // the empty name then stops actualizar() before it writes.
    if (c && !c->vacio()) {
        txtnumruc->setText(c->valor(0, 0).texto().trimmed());
        txtrazsocial->setText(c->valor(0, 1).texto().trimmed());
    }
    return true;
}

void frm_actualizar_documento::actualizar() {
    auto& m = zv::mensajes();
    if (txtnumruc->text().trimmed().isEmpty()) {
        m.aviso(QStringLiteral("DEbe de Registrar un RUC"));
        txtnumruc->setFocus();
        return;
    }
    // The user cannot type in this box, so its text can only come from the row init() read.
    if (txtrazsocial->text().trimmed().isEmpty()) {
        m.aviso(QStringLiteral("No se puede actualizar sin Razón Socual"));
        return;
    }
    // Only the tax number is written: the rest of the row may have changed since it was read.
    conexion::Ambito a;
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("ctb_actualizar_ruc_documento"));
    g.add_parametro(registro_);
    g.add_parametro(id_documento_);
    g.add_parametro(txtnumruc->text().trimmed());
    const int r = g.ejecutar(a.cn());
    // The caller gets 1 only for a positive result; zero and negative results both become -1, and
    // the dialog closes either way.
    retorno = zv::Valor(r > 0 ? 1 : -1);
    cerrar();
}

frm_buscar_documentos::frm_buscar_documentos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Documentos"));
    auto* desde = con_nombre(new ui::cntfecha(this), "cntdesde");
    auto* hasta = con_nombre(new ui::cntfecha(this), "cnthasta");
    auto* tipo = con_nombre(new ui::cmb(this), "cmbtipo");
    tipo->agregar(QStringLiteral("INGRESOS"), QStringLiteral("I"));
    tipo->agregar(QStringLiteral("EGRESOS"), QStringLiteral("E"));
    auto* f = new QFormLayout(this);
    auto* rango = new QHBoxLayout;
    rango->addWidget(desde);
    rango->addWidget(hasta);
    f->addRow(QStringLiteral("Periodo a Buscar"), rango);
    f->addRow(QStringLiteral("Tipo de Operación"), tipo);
}

}  // namespace books
