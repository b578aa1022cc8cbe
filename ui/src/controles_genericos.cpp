/*
 * Small general widgets: a wrapping label, a button with a wrapping caption, an image showing the
 * shared logo and an hour:minute box. The time box checks itself on losing the focus and takes it
 * back after a bad entry.
 */
#include "ui/controles_genericos.h"

#include <QFocusEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "zentavo/contexto.h"

namespace ui {

lbtexto::lbtexto(QWidget* padre) : QLabel(QStringLiteral("Texto"), padre) {
    setWordWrap(true);
    // Markup in the text is shown literally.
    setTextFormat(Qt::PlainText);
}

btngral::btngral(QWidget* padre) : btngral(QStringLiteral("Boton"), padre) {}

// A push button does not wrap its own text, so a label laid over it shows the caption.
btngral::btngral(const QString& caption, QWidget* padre) : btn(padre), texto_(new QLabel(this)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignCenter);
    texto_->setTextFormat(Qt::PlainText);
    // Lets clicks on the label reach the button.
    texto_->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(texto_);
    set_caption(caption);
}

void btngral::set_caption(const QString& caption) {
    texto_->setText(caption);
    // The button's own text stays empty, so screen readers need this name.
    setAccessibleName(caption);
    updateGeometry();
}

QString btngral::caption() const { return texto_->text(); }

QSize btngral::sizeHint() const {
    const QSize t = texto_->sizeHint();
    // The caption wraps at 160 pixels: a text 200 wide gives 172, one 30 wide the minimum of 75.
    return {qMax(75, qMin(t.width(), 160) + 12), qMax(25, texto_->heightForWidth(qMin(t.width(), 160)) + 8)};
}

QSize btngral::minimumSizeHint() const { return {40, 25}; }

QString img::ruta_logo = QStringLiteral("Graficos/Pngs/logo_zentavo.png");

img::img(QWidget* padre) : imagen(padre) {
    set_ajustar(true);
    set_imagen(ruta_logo);
}

txthora::txthora(QWidget* padre) : txt(padre) {
    setInputMask(QStringLiteral("99:99"));
    setText(QStringLiteral("00:00"));
}

bool txthora::validar() {
    const QString t = text();
    bool ok_h = false, ok_m = false;
    const int h = t.left(2).toInt(&ok_h);
    const int m = t.mid(3, 2).toInt(&ok_m);
    if (!ok_h || !ok_m || h < 0 || h > 23 || m < 0 || m > 59 || t.size() != 5 || t.at(2) != u':') {
        zv::mensajes().mostrar(QStringLiteral("Hora fuera de rango (00:00 - 23:59)."), QStringLiteral("Error"),
                               zv::Botones::Ok, zv::Icono::Exclamacion);
        setText(QStringLiteral("00:00"));
        return false;
    }
    setText(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')));
    return true;
}

void txthora::focusInEvent(QFocusEvent* e) {
    txt::focusInEvent(e);
    // Delayed until the event is handled, as a mouse press would otherwise undo the selection.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void txthora::focusOutEvent(QFocusEvent* e) {
    txt::focusOutEvent(e);
    // The message box in validar() moves the focus too; validando_ stops a second check from
    // starting inside the first.
    if (validando_ || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    validando_ = true;
    if (!validar()) setFocus(Qt::OtherFocusReason);
    validando_ = false;
}

}  // namespace ui
