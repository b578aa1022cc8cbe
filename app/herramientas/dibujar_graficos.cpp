// Draws the program's own pictures into <folder>/Graficos (icons, banner, emblem, logo).
//   zentavo-dibujar-graficos <repository folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

// The shared palette; other shades of these colours come from lighter() and darker() where they
// are drawn. A QColor needs no application object, so it can be built before main runs.
const QColor azul(0, 96, 160), verde(0, 128, 64), dorado(214, 160, 32), rojo(192, 32, 32);

// A new QImage holds undefined pixels, so the fill is required even for a transparent canvas.
// Pictures saved as JPG pass an opaque background, since that format stores no alpha.
QImage lienzo(int w, int h, QColor fondo = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fondo);
    return img;
}

// Creates the target folder first, because QImage::save does not. The format follows the file's
// suffix, in either case. Failure is printed and returned rather than ending the run.
bool guardar(const QImage& img, const QString& ruta) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    const bool ok = img.save(ruta);
    std::printf("%s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta));
    return ok;
}

// A round icon with a symbol drawn by `dibujo` on a 64-unit grid.
QImage icono(int lado, QColor color, const std::function<void(QPainter&)>& dibujo) {
    // Everything is laid out on the 64-unit grid and shrunk by the painter's scale, pen widths
    // included: at 16 pixels the factor is 0.25, so the 5-unit symbol stroke is 1.25 pixels wide.
    QImage img = lienzo(lado, lado);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(150), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
    // The state `dibujo` starts from: a white round-capped pen and no brush, so its rectangles and
    // ellipses come out as outlines over the gradient.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    dibujo(p);
    return img;
}

// `puntos` is a height in pixels, not points, so the text keeps its proportion to the picture
// whatever the resolution. The font and pen stay changed on the painter afterwards.
void texto(QPainter& p, const QRectF& r, const QString& t, int puntos, QColor color, bool negrita = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(puntos);
    f.setBold(negrita);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, t);
}

// The market stall emblem: an awning over a counter, used in the logo and the centre picture.
void puesto(QPainter& p, const QRectF& r) {
    // All measures are fractions of `r`, so the stall stretches to any rectangle; only the outline
    // width and the counter's corner radius are fixed. The painter is left without a pen and with
    // the last fruit's brush.
    const double w = r.width(), h = r.height();
    const int franjas = 6;
    for (int i = 0; i < franjas; ++i) {
        QPainterPath toldo;
        const double x = r.left() + i * w / franjas;
        toldo.moveTo(x, r.top());
        toldo.lineTo(x + w / franjas, r.top());
        toldo.lineTo(x + w / franjas, r.top() + h * 0.30);
        // The arc's box is centred at 0.30 of the height, where the right edge ends. Starting at 0
        // degrees and sweeping -180 runs clockwise through the bottom to the left edge, giving a
        // scallop that hangs down to 0.38, where the posts begin.
        toldo.arcTo(QRectF(x, r.top() + h * 0.22, w / franjas, h * 0.16), 0, -180);
        toldo.closeSubpath();
        p.setPen(QPen(rojo.darker(130), 2));
        p.setBrush(i % 2 ? QColor(Qt::white) : rojo);
        p.drawPath(toldo);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(dorado.darker(110));
    // The posts reach 0.86 of the height, past the counter's top at 0.78; the counter is painted
    // after them and hides their feet.
    p.drawRect(QRectF(r.left() + w * 0.05, r.top() + h * 0.38, w * 0.06, h * 0.48));
    p.drawRect(QRectF(r.right() - w * 0.11, r.top() + h * 0.38, w * 0.06, h * 0.48));
    p.setBrush(verde);
    p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.78, w, h * 0.22), 6, 6);
    // Produce on the counter.
    const QColor frutas[] = {QColor(240, 140, 0), QColor(200, 30, 30), QColor(110, 170, 40), QColor(250, 210, 40)};
    // Eight fruits of diameter 0.08w, spaced 0.092w, run from 0.14w to 0.864w and so stay between
    // the posts, which end at 0.11w and begin again at 0.89w. Each rises 0.8 of its diameter above
    // the counter and overlaps it by the rest.
    for (int i = 0; i < 8; ++i) {
        p.setBrush(frutas[i % 4]);
        const double d = w * 0.08;
        p.drawEllipse(QRectF(r.left() + w * 0.14 + i * w * 0.092, r.top() + h * 0.78 - d * 0.8, d, d));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication, which picks its platform plugin on construction; offscreen
    // lets fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication a(argc, argv);
    const QString raiz = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString g = raiz + QStringLiteral("/Graficos/");
    // Accumulated with &=, which does not short-circuit, so one failed picture does not stop the
    // others from being written.
    bool ok = true;

    auto simbolo_moneda = [](QPainter& p) {
        p.drawEllipse(QRectF(16, 16, 32, 32));
        p.drawLine(QPointF(32, 22), QPointF(32, 42));
    };
    // The two spellings are separate files on a case-sensitive file system; elsewhere the second
    // save overwrites the first with the same picture.
    ok &= guardar(icono(32, azul, simbolo_moneda), g + "Iconos/SISTICONO.ICO");
    ok &= guardar(icono(32, azul, simbolo_moneda), g + "Iconos/SistIcono.ico");
    ok &= guardar(icono(16, azul, [](QPainter& p) { p.drawRect(QRectF(18, 18, 28, 28)); }), g + "Iconos/Sistema.ico");
    ok &= guardar(icono(32, verde, [](QPainter& p) {
                      p.drawEllipse(QRectF(14, 14, 36, 36));
                      p.drawLine(QPointF(32, 32), QPointF(32, 20));
                      p.drawLine(QPointF(32, 32), QPointF(42, 36));
                  }),
                  g + "Iconos/condopera.ico");
    struct Boton { const char* nombre; QColor color; std::function<void(QPainter&)> dibujo; };
    // drawArc counts in sixteenths of a degree, counter-clockwise from the right: 0 with 180 * 16
    // is an upper half, 180 * 16 with 180 * 16 a lower half. A drawPoint shows as a dot because of
    // the thick round pen.
    const Boton botones[] = {
        {"personas.png", azul, [](QPainter& p) { p.drawEllipse(QRectF(24, 12, 16, 16)); p.drawArc(QRectF(14, 32, 36, 30), 0, 180 * 16); }},
        {"puestos.png", rojo, [](QPainter& p) { p.drawLine(QPointF(12, 24), QPointF(52, 24)); p.drawRect(QRectF(16, 24, 32, 24)); }},
        {"asistencia.png", verde, [](QPainter& p) { p.drawEllipse(QRectF(14, 14, 36, 36)); p.drawLine(QPointF(32, 32), QPointF(32, 20)); p.drawLine(QPointF(32, 32), QPointF(42, 36)); }},
        {"clave.png", dorado, [](QPainter& p) { p.drawEllipse(QRectF(12, 20, 20, 20)); p.drawLine(QPointF(32, 30), QPointF(52, 30)); p.drawLine(QPointF(46, 30), QPointF(46, 40)); }},
        {"conexion.png", azul, [](QPainter& p) { p.drawEllipse(QRectF(18, 12, 28, 10)); p.drawLine(QPointF(18, 17), QPointF(18, 46)); p.drawLine(QPointF(46, 17), QPointF(46, 46)); p.drawArc(QRectF(18, 40, 28, 10), 180 * 16, 180 * 16); }},
        {"acerca.png", verde, [](QPainter& p) { p.drawLine(QPointF(32, 28), QPointF(32, 48)); p.drawPoint(QPointF(32, 18)); }},
        {"salir.png", rojo, [](QPainter& p) { p.drawLine(QPointF(20, 20), QPointF(44, 44)); p.drawLine(QPointF(44, 20), QPointF(20, 44)); }},
        {"caja.png", dorado, [](QPainter& p) { p.drawRect(QRectF(14, 24, 36, 24)); p.drawLine(QPointF(14, 32), QPointF(50, 32)); p.drawLine(QPointF(24, 16), QPointF(40, 16)); }},
        {"reportes.png", azul, [](QPainter& p) { p.drawRect(QRectF(18, 12, 28, 40)); p.drawLine(QPointF(24, 24), QPointF(40, 24)); p.drawLine(QPointF(24, 32), QPointF(40, 32)); p.drawLine(QPointF(24, 40), QPointF(34, 40)); }},
    };
    for (const auto& b : botones) {
        const QImage img = icono(48, b.color, b.dibujo);
        ok &= guardar(img, g + "Iconos/" + QString::fromLatin1(b.nombre));
        QString ico = QString::fromLatin1(b.nombre);
        ico.replace(QStringLiteral(".png"), QStringLiteral(".ico"));
        // The .ico is the 48-pixel picture reduced to 32, so personas.png also yields
        // personas.ico.
        ok &= guardar(img.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation), g + "Iconos/" + ico);
    }

    // The chart of accounts' pictures: a title, a sub-account and a detail account.
    const Boton cuentas[] = {
        {"CtaSub.png", QColor(255, 128, 0), [](QPainter& p) { p.drawRect(QRectF(14, 14, 36, 36)); }},
        {"CtaTitulo.png", QColor(0, 64, 128), [](QPainter& p) { p.drawRect(QRectF(14, 14, 36, 36)); p.drawLine(QPointF(14, 32), QPointF(50, 32)); }},
        {"CTADETALLE.PNG", QColor(0, 128, 0), [](QPainter& p) { p.drawRect(QRectF(14, 14, 36, 36)); p.drawLine(QPointF(22, 26), QPointF(42, 26)); p.drawLine(QPointF(22, 38), QPointF(42, 38)); }},
    };
    for (const auto& b : cuentas) ok &= guardar(icono(16, b.color, b.dibujo), g + "Iconos/" + QString::fromLatin1(b.nombre));

    // The marks of the user list: an active user ticked, an inactive one an empty box.
    for (const bool marcado : {true, false}) {
        QImage img = lienzo(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        // The half-pixel offset makes the 1-pixel outline cover whole pixels, from 1 to 2 on the
        // left, and stay sharp.
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        if (marcado) {
            p.setPen(QPen(verde, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.5)}));
        }
        ok &= guardar(img, g + (marcado ? "Pngs/Marcado.png" : "Pngs/DesMarcado.png"));
    }

    // The banner of the clock panel.
    {
        QImage img = lienzo(560, 56, Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor franjas[] = {azul, Qt::white, verde};
        for (int i = 0; i < 3; ++i) p.fillRect(QRectF(i * 560.0 / 3, 0, 560.0 / 3, 56), franjas[i]);
        texto(p, QRectF(0, 0, 560, 56), QStringLiteral("ZENTAVO"), 34, QColor(30, 30, 30));
        ok &= guardar(img, g + "Jpgs/flag_sistema.jpg");
    }
    // The cooperative's emblem in the middle of the main window.
    {
        QImage img = lienzo(520, 360);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(azul.darker(120), 6));
        // Alpha 235 of 255 lets a little of the window behind show through the panel.
        p.setBrush(QColor(250, 250, 245, 235));
        p.drawRoundedRect(QRectF(8, 8, 504, 344), 40, 40);
        puesto(p, QRectF(120, 40, 280, 200));
        texto(p, QRectF(20, 250, 480, 50), QStringLiteral("COOPERATIVA DE SERVICIOS"), 30, azul);
        texto(p, QRectF(20, 295, 480, 40), QStringLiteral("MERCADO CENTRAL"), 26, verde);
        ok &= guardar(img, g + "Pngs/flag_cooperativa.png");
    }
    // The maker's logo of the splash and the start window.
    {
        QImage img = lienzo(600, 250, Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        puesto(p, QRectF(30, 35, 200, 170));
        texto(p, QRectF(240, 50, 350, 90), QStringLiteral("Zentavo"), 62, azul);
        texto(p, QRectF(240, 140, 350, 40), QStringLiteral("Control interno para cooperativas"), 17, verde, false);
        ok &= guardar(img, g + "Pngs/logo_zentavo.png");
        // 420 by 175 is exactly 0.7 of 600 by 250, so keeping the aspect ratio leaves no side
        // short.
        QImage acerca = img.scaled(420, 175, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ok &= guardar(acerca, g + "Jpgs/acerca.jpg");
    }
    return ok ? 0 : 1;
}
