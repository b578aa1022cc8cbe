/*
 * Drives what the user sees around start-up: a logo that grows and waits, a progress window that
 * loads the parameters, an About box and a bare main form. The two timed forms start their timer
 * in init and advance one step per tic; their counters are not reset, so each form is meant for
 * one run. The splash closes itself and reports "S", while the progress window stops at 100% and
 * stays open. The About box takes its texts from the shared parameters when init builds it.
 */
#include "frm_inicio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace app {

namespace {
// A missing or unreadable file gives a null pixmap, not an error, so the callers that scale it
// test isNull first.
QPixmap cargar(const char* relativa) { return QPixmap(zv::ruta_programa(QString::fromLatin1(relativa))); }
}  // namespace

frm_brevant::frm_brevant(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_brevant"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    set_reconstruye_menu(false);
    setFixedSize(ancho_final, alto_final);
    setStyleSheet(QStringLiteral("background: white;"));
    imagen_ = new QLabel(this);
    imagen_->setObjectName(QStringLiteral("imglogo"));
    // The picture must stretch as the label grows; otherwise the logo would keep its own size.
    imagen_->setScaledContents(true);
    imagen_->setPixmap(cargar("Graficos/Pngs/logo_zentavo.png"));
    imagen_->resize(ancho_inicial, alto_inicial);
    centrar();
    reloj_.setInterval(20);
    connect(&reloj_, &QTimer::timeout, this, &frm_brevant::tic);
}

bool frm_brevant::init(const ui::Argumentos&) {
    // A splash closed before its animation ends returns this "X".
    retorno = QStringLiteral("X");
    reloj_.start();
    return true;
}

QRect frm_brevant::geometria_imagen() const { return imagen_->geometry(); }

void frm_brevant::centrar() {
    // 300 and 125 are half of ancho_final and alto_final and must change with them. At the initial
    // 300 by 100 the corner is at 150, 75; at full size it is at 0, 0.
    imagen_->move(300 - imagen_->width() / 2, 125 - imagen_->height() / 2);
}

void frm_brevant::tic() {
    // The first 19 ticks only count; the 20th, about 0.4 seconds after the start, is the first to
    // enlarge the logo.
    if (inicio_ < 20) ++inicio_;
    if (inicio_ < 20) return;
    if (ancho_lleno_ && alto_lleno_) {
        // Each 20 ms tick adds 40, so 3000 is reached after 75 ticks, about 1.5 seconds.
        espera_ += 40;
        if (espera_ >= 3000) {
            reloj_.stop();
            retorno = QStringLiteral("S");
            cerrar();
        }
        return;
    }
    int w = imagen_->width(), h = imagen_->height();
    // Width needs 60 steps of 5 from 300 to 600, height 75 steps of 2 from 100 to 250. A flag is
    // set one step after its size is reached, so the wait begins after 76 steps. If other sizes
    // made a step overshoot, the next step would bring it back to the final value.
    if (w < ancho_final) w += 5; else { w = ancho_final; ancho_lleno_ = true; }
    if (h < alto_final) h += 2; else { h = alto_final; alto_lleno_ = true; }
    imagen_->resize(w, h);
    centrar();
}

frm_acerca::frm_acerca(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_acerca"));
    setWindowTitle(QStringLiteral("Acerca de Zentavo 14.00"));
    setModal(false);
    set_sin_cierre(true);
}

QString frm_acerca::producto() const {
    auto* l = findChild<QLabel*>(QStringLiteral("lblproducto"));
    // The label is made in init, so before that the answer is an empty text.
    return l ? l->text() : QString();
}

bool frm_acerca::init(const ui::Argumentos&) {
    auto& par = procedimientos::parametros();
    const QString prg01 = par.texto(QStringLiteral("prg01"));
    // A widget takes one layout, so init is meant to run once per form.
    auto* capa = new QVBoxLayout(this);
    // The heading takes the first five characters: "14.00.3" would show as 14.00, while the
    // version line gives the whole text.
    auto* producto = new QLabel(QStringLiteral("Zentavo ") + prg01.trimmed().left(5), this);
    producto->setObjectName(QStringLiteral("lblproducto"));
    QFont f = producto->font();
    f.setPointSize(16);
    f.setBold(true);
    producto->setFont(f);
    capa->addWidget(producto);
    auto* version = new QLabel(QStringLiteral("Versión: ") + prg01, this);
    version->setObjectName(QStringLiteral("lblversion"));
    capa->addWidget(version);
    auto* carpeta = new QLabel(QStringLiteral("Directorio de Trabajo: ") +
                                   QDir::toNativeSeparators(QDir(zv::ctx().carpeta_programa).absolutePath()),
                               this);
    carpeta->setObjectName(QStringLiteral("lblcarpeta"));
    capa->addWidget(carpeta);
    auto* datos = new QTextEdit(this);
    datos->setObjectName(QStringLiteral("edtdatos"));
    datos->setReadOnly(true);
    datos->setPlainText(QStringLiteral("RUC: ") + par.texto(QStringLiteral("gen01")).trimmed() + QLatin1Char('\n') +
                        par.texto(QStringLiteral("gen02")).trimmed());
    datos->setFixedHeight(60);
    capa->addWidget(datos);
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("imgacerca"));
    const QPixmap p = cargar("Graficos/Jpgs/acerca.jpg");
    // The picture keeps its proportions inside 420 by 160: one of 840 by 200 is shown at 420 by
    // 100.
    if (!p.isNull()) imagen->setPixmap(p.scaled(420, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    capa->addWidget(imagen, 0, Qt::AlignCenter);
    auto* botones = new QHBoxLayout;
    auto* btncontacto = new QPushButton(QStringLiteral("Info. Contacto"), this);
    btncontacto->setObjectName(QStringLiteral("btncontacto"));
    auto* btnaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnaceptar->setObjectName(QStringLiteral("btnaceptar"));
    botones->addWidget(btncontacto);
    botones->addStretch();
    botones->addWidget(btnaceptar);
    capa->addLayout(botones);
    connect(btncontacto, &QPushButton::clicked, this, &frm_acerca::info_contacto);
    connect(btnaceptar, &QPushButton::clicked, this, [this] { cerrar(); });
    return true;
}

void frm_acerca::info_contacto() {
    auto& par = procedimientos::parametros();
    zv::mensajes().aviso(par.texto(QStringLiteral("prg03")) + QLatin1Char('\r') + QStringLiteral("Correo: ") +
                             par.texto(QStringLiteral("prg06")) + QLatin1Char('\r') + QStringLiteral("Celular: ") +
                             par.texto(QStringLiteral("prg07")),
                         QStringLiteral("Contacto Brevant Soluciones"));
}

frm_iniciar::frm_iniciar(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_iniciar"));
    setWindowTitle(QStringLiteral("Iniciando Zentavo 13.00"));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    const QPixmap p = cargar("Graficos/Pngs/logo_zentavo.png");
    if (!p.isNull()) logo->setPixmap(p.scaled(400, 166, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    capa->addWidget(logo, 0, Qt::AlignCenter);
    lbltexto_ = new QLabel(this);
    lbltexto_->setObjectName(QStringLiteral("lbltexto"));
    capa->addWidget(lbltexto_);
    auto* fondo = new QFrame(this);
    fondo->setFixedSize(400, 18);
    fondo->setFrameShape(QFrame::Box);
    // The bar is a child of the frame and outside any layout, so set_valor can size it by hand.
    barra_ = new QLabel(fondo);
    barra_->setObjectName(QStringLiteral("barra"));
    barra_->setStyleSheet(QStringLiteral("background: rgb(0, 128, 192);"));
    barra_->setGeometry(0, 0, 0, 18);
    auto* fila = new QHBoxLayout;
    fila->addWidget(fondo);
    lblporcentaje_ = new QLabel(this);
    lblporcentaje_->setObjectName(QStringLiteral("lblporcentaje"));
    fila->addWidget(lblporcentaje_);
    capa->addLayout(fila);
    reloj_.setInterval(1000);
    connect(&reloj_, &QTimer::timeout, this, &frm_iniciar::tic);
}

bool frm_iniciar::init(const ui::Argumentos&) {
    set_valor(0);
    lbltexto_->clear();
    reloj_.start();
    return true;
}

void frm_iniciar::set_valor(double n) {
    // n is a percentage over the 400 pixels of the frame and is not limited here. 33.5 gives 134
    // pixels and the text "33%", since the fraction is cut.
    barra_->resize(static_cast<int>(n * 400 / 100), barra_->height());
    lblporcentaje_->setText(QString::number(static_cast<long long>(n)) + QLatin1Char('%'));
}

QString frm_iniciar::texto() const { return lbltexto_->text(); }
int frm_iniciar::largo_barra() const { return barra_->width(); }

void frm_iniciar::tic() {
    // Six ticks pass without work; the seventh, about seven seconds after the start, does the
    // loading.
    if (++tics_ < 7) return;
    reloj_.stop();
    lbltexto_->setText(QStringLiteral("Cargando los parametros"));
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    set_valor(100);
}

frm_principal::frm_principal(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_principal"));
    setWindowState(Qt::WindowMaximized);
    auto* capa = new QHBoxLayout(this);
    auto* btncerrar = new QPushButton(this);
    btncerrar->setObjectName(QStringLiteral("btncerrar"));
    auto* btnmenu = new QPushButton(QStringLiteral("Menu"), this);
    btnmenu->setObjectName(QStringLiteral("btnmenu"));
    capa->addWidget(btncerrar, 0, Qt::AlignTop);
    capa->addWidget(btnmenu, 0, Qt::AlignTop);
    // The stretch takes the remaining width, which holds both buttons in the upper left corner.
    capa->addStretch();
    connect(btncerrar, &QPushButton::clicked, this, [this] { cerrar(); });
}

}  // namespace app
