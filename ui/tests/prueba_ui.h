#pragma once
// Fixture of the screen tests: the test context (scripted messages, fixed clocks at
// 2026-07-27 10:00), the screens of ui registered, and modal screens answered by a script.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

class PruebaUi : public ::testing::Test {
protected:
    void SetUp() override {
        msg_ = zv::prueba::instalar_contexto_prueba();
        guion_ = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion_);
        ui::registrar_pantallas();
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    zv::MensajesGuion& msg() { return *msg_; }
    ui::GuionPantallas& guion() { return *guion_; }

    std::shared_ptr<zv::MensajesGuion> msg_;
    std::shared_ptr<ui::GuionPantallas> guion_;
};

// Types a text as key presses carrying each character (also accented letters, which QTest's
// key tables do not know).
inline void teclear(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &suelta);
    }
}
