/*
 * Declares the screens around start-up as forms on one common base. The two animated ones own a
 * timer and a public tic, so a step can also be run by a direct call and its effect read through
 * the const methods.
 */
#pragma once
// Splash (frm_brevant), About box (frm_acerca), start window (frm_iniciar) and the empty main
// screen (frm_principal).
#include <QTimer>

#include "ui/form_base.h"

class QLabel;
class QProgressBar;

namespace app {

class frm_brevant : public ui::form_base {
    Q_OBJECT
public:
    // The window has the final size from the start; only the logo grows from the initial size to
    // this one.
    static constexpr int ancho_final = 600, alto_final = 250;
    static constexpr int ancho_inicial = 300, alto_inicial = 100;

    explicit frm_brevant(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // One tick of the 20 ms timer.
    void tic();
    QRect geometria_imagen() const;
    int espera() const { return espera_; }

private:
    void centrar();
    QLabel* imagen_;
    QTimer reloj_;
    // inicio_ counts the ticks before the growth, up to 20; espera_ adds up the wait after it.
    int inicio_ = 0, espera_ = 0;
    bool ancho_lleno_ = false, alto_lleno_ = false;
};

class frm_acerca : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_acerca(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    QString producto() const;
    void info_contacto();
};

class frm_iniciar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_iniciar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void tic();  // one tick of the one-second timer
    void set_valor(double n);
    QString texto() const;
    int largo_barra() const;

private:
    QLabel* lbltexto_;
    QLabel* lblporcentaje_;
    QLabel* barra_;
    QTimer reloj_;
    // init doesn't set this back to 0.
    int tics_ = 0;
};

class frm_principal : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_principal(QWidget* padre = nullptr);
};

}  // namespace app
