#pragma once
// The second control libraries: the few classes that screens take from them (the label lbtexto,
// the word-wrapping button btngral, the logo picture img, the timer crono) and the time box
// txthora. The container cnt and the picture imagen are those of ui/ctrs_genericos.h.
#include <QLabel>
#include <QTimer>

#include "ui/ctrs_genericos.h"

namespace ui {

// Label with the caption "Texto" until the screen sets its own; long texts wrap.
class lbtexto : public QLabel {
    Q_OBJECT
public:
    explicit lbtexto(QWidget* padre = nullptr);
};

// Push button with the caption "Boton"; long captions wrap onto several lines.
class btngral : public btn {
    Q_OBJECT
public:
    explicit btngral(QWidget* padre = nullptr);
    explicit btngral(const QString& caption, QWidget* padre = nullptr);
    void set_caption(const QString& caption);
    QString caption() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel* texto_;
};

// The program's logo picture (ruta_logo, a file of the program's folder).
class img : public imagen {
    Q_OBJECT
public:
    explicit img(QWidget* padre = nullptr);
    static QString ruta_logo;
};

// Plain timer; the screen sets its interval and reaction.
class crono : public QTimer {
    Q_OBJECT
public:
    explicit crono(QObject* padre = nullptr) : QTimer(padre) {}
};

// Time box: starts at "00:00", takes two digits, a colon and two digits, and selects all on
// entry. Leaving it with hours outside 0-23 or minutes outside 0-59 shows
// "Hora fuera de rango (00:00 - 23:59)." (warning, title "Error"), puts "00:00" back and keeps
// the focus; otherwise the text becomes HH:MM.
class txthora : public txt {
    Q_OBJECT
public:
    explicit txthora(QWidget* padre = nullptr);
    // The leaving step; false when the time was refused.
    bool validar();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool validando_ = false;
};

}  // namespace ui
