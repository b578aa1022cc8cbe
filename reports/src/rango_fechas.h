/*
 * Builds two date fields and a button on a form and returns them through the reference pointers,
 * so each screen can connect its own action.
 */
#pragma once
// The look the date-range print screens share: "Desde" and "Hasta" above one button on the right.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports::detalle {

// The form becomes the parent of all three widgets and deletes them; callers must not.
inline void armar_rango(ui::form_base* f, ui::cntfecha*& desde, ui::cntfecha*& hasta, ui::btn*& boton,
                        const QString& nombre_boton, const QString& texto_boton) {
    desde = new ui::cntfecha(f);
    desde->setObjectName(QStringLiteral("txtdesde"));
    hasta = new ui::cntfecha(f);
    hasta->setObjectName(QStringLiteral("txthasta"));
    boton = new ui::btn(texto_boton, f);
    boton->setObjectName(nombre_boton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde"), desde);
    form->addRow(QStringLiteral("Hasta"), hasta);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(boton);
    // Installs itself as the form's layout, so the form must not have one yet.
    auto* v = new QVBoxLayout(f);
    v->addLayout(form);
    v->addLayout(botones);
}

}  // namespace reports::detalle
