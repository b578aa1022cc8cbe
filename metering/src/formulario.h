#pragma once
// The layout of the small metering dialogs: captions and their controls in two columns, over one
// button at the right; and the read-only box they show facts in.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/ctrs_genericos.h"

namespace metering {

inline void solo_lectura(QLineEdit* t, const char* nombre) {
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
}

class Formulario {
public:
    explicit Formulario(QWidget* pantalla) : pantalla_(pantalla), rejilla_(new QGridLayout) {
        rejilla_->setColumnStretch(1, 1);
    }
    Formulario& fila(const QString& etiqueta, QWidget* control) {
        rejilla_->addWidget(new ui::etiqueta(etiqueta, pantalla_), filas_, 0);
        rejilla_->addWidget(control, filas_++, 1);
        return *this;
    }
    // Lays the rows out over `boton`, on the screen itself.
    void terminar(QWidget* boton) {
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(boton);
        auto* v = new QVBoxLayout(pantalla_);
        v->addLayout(rejilla_);
        v->addLayout(botones);
    }

private:
    QWidget* pantalla_;
    QGridLayout* rejilla_;
    int filas_ = 0;
};

}  // namespace metering
