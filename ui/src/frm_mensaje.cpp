/*
 * Shows a message with one of three button sets and returns the number of the pressed button in
 * retorno. The constructor makes the text and logo widgets; init() then adds the buttons and the
 * layout, so it has to run once, before the dialog is shown. A button that reads the message aloud
 * exists only in builds with ZENTAVO_VOZ.
 */
#include "ui/frm_mensaje.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#ifdef ZENTAVO_VOZ
#include <QTextToSpeech>
#endif

namespace ui {

QString frm_mensaje::linea_soporte = QStringLiteral("Soporte técnico del sistema");

frm_mensaje::frm_mensaje(QWidget* padre) : form_base(padre) {
    // The user has to answer with a button: reject() now returns at once, so Escape does nothing.
    set_sin_cierre(true);
    set_reconstruye_menu(false);
    setWindowTitle(linea_soporte);
    lbmensaje = new lbtexto(this);
    lbmensaje->setObjectName(QStringLiteral("lbmensaje"));
    lbmensaje->setMinimumWidth(280);
    imglogo = new img(this);
    imglogo->setObjectName(QStringLiteral("imglogo"));
    imglogo->setFixedSize(64, 64);
}

bool frm_mensaje::init(const Argumentos& args) {
    QString texto = args.at(0).texto().trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("Prueba de Pantalla");
    // A null or blank set number means 3, the single Aceptar, and so does one out of range, such
    // as 0 or 7.
    int juego = args.at(1).es_nulo() || args.at(1).texto().trimmed().isEmpty() ? 3 : static_cast<int>(args.at(1).entero());
    if (juego < 1 || juego > 3) juego = 3;
    lbmensaje->setText(texto);

    // The answer belongs to the set, not to the caption: Aceptar gives 3 in set 2 but 2 in set 3.
    struct Boton { const char* nombre; const char* caption; const char* voz; int respuesta; };
    std::vector<Boton> botones;
    switch (juego) {
        case 1: botones = {{"btnsi", "Si", "SI", 1}, {"btnno", "No", "NO", 2}}; break;
        case 2: botones = {{"btnaceptar", "Aceptar", "Aceptar", 3}, {"btncancelar", "Cancelar", "Cancelar", 4}}; break;
        default: botones = {{"btnaceptar", "Aceptar", "Aceptar", 2}}; break;
    }

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (const Boton& b : botones) {
        auto* boton = new btn(QString::fromUtf8(b.caption), this);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setMinimumWidth(80);
        // Copied for the lambda, because the list b refers to is gone when the click arrives.
        const int r = b.respuesta;
        connect(boton, &QPushButton::clicked, this, [this, r] { responder(r); });
        fila->addWidget(boton);
        nombres_voz_ << QString::fromUtf8(b.voz);
    }
#ifdef ZENTAVO_VOZ
    auto* voz = new btn(this);
    voz->setObjectName(QStringLiteral("btnvoz"));
    voz->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    voz->setToolTip(QStringLiteral("Leer el mensaje"));
    connect(voz, &QPushButton::clicked, this, &frm_mensaje::leer);
    fila->addWidget(voz);
#endif
    fila->addStretch();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(imglogo, 0, Qt::AlignTop);
    arriba->addWidget(lbmensaje, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(fila);
    return true;
}

bool frm_mensaje::tiene_voz() {
#ifdef ZENTAVO_VOZ
    return true;
#else
    return false;
#endif
}

// The message comes first, then one line per answer button in screen order; set 1 adds SI and NO.
QString frm_mensaje::texto_lectura() const { return lbmensaje->text() + u'\n' + nombres_voz_.join(u'\n'); }

void frm_mensaje::responder(int n) {
    retorno = zv::Valor(n);
    cerrar();
}

void frm_mensaje::leer() {
#ifdef ZENTAVO_VOZ
    static QTextToSpeech* voz = nullptr;
    // Created at the first reading and shared by later dialogs; the application owns it, so speech
    // can outlast the form.
    if (!voz) voz = new QTextToSpeech(QCoreApplication::instance());
    voz->say(texto_lectura());
#endif
}

}  // namespace ui
