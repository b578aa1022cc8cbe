/*
 * Builds the widgets placed straight on the main window: a clock panel, a centre picture, a menu
 * tree and a row of quick buttons. The first three compute their place from the parent's size at
 * that moment in colocar(), so it has to be called again after the parent is resized. User data
 * comes from zv::ctx(): the clock can exist before the login and gets its session lines later
 * through cargar_datos(), while the button bar reads its rows in the constructor and needs ouser
 * by then. Tree and bar both hand a row's comando to ui::ejecutar_comando().
 */
#include "mobiliario.h"

#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busqueda.h"
#include "men_sistema.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"
#include "zentavo/tareas_inicio.h"

namespace app {

namespace {
// A picture named without a folder: the program's file lookup.
QString buscar_grafico(const QString& nombre) { return buscar_archivo(nombre); }

// With no ouser in the context the answer is an empty string, so the panel's user lines can be
// asked for without a login.
QString texto_usuario(const char* propiedad) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QString::fromLatin1(propiedad)).texto().trimmed() : QString();
}
}  // namespace

// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the list starts on Monday and the index
// is one less: a Wednesday gives 3 and reads dias[2], MIERCOLES. An invalid date gives 0, which
// would index before the array, hence the test.
QString dia_semana_reloj(const QDate& f) {
    static const char* dias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
    return f.isValid() ? QString::fromLatin1(dias[f.dayOfWeek() - 1]) : QString();
}

CntReloj::CntReloj(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("Reloj"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 6, 8, 6);
    capa->setSpacing(2);
    auto* bandera = new QLabel(this);
    bandera->setObjectName(QStringLiteral("imgbandera"));
    QPixmap p(zv::ruta_programa(QStringLiteral("Graficos/Jpgs/flag_sistema.jpg")));
    if (!p.isNull()) bandera->setPixmap(p.scaled(280, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblhora_ = new QLabel(this);
    lblhora_->setObjectName(QStringLiteral("lblhora"));
    QFont grande = lblhora_->font();
    grande.setPointSize(20);
    grande.setBold(true);
    lblhora_->setFont(grande);
    lblfecha_ = new QLabel(this);
    lblfecha_->setObjectName(QStringLiteral("lblfecha"));
    lblsesion_ = new QLabel(this);
    lblsesion_->setObjectName(QStringLiteral("lblsesion"));
    lblmensajes_ = new QLabel(this);
    lblmensajes_->setObjectName(QStringLiteral("lblmensajes"));
    lblmensajes_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    for (QLabel* l : {lblhora_, lblfecha_}) l->setAlignment(Qt::AlignCenter);
    capa->addWidget(bandera, 0, Qt::AlignCenter);
    capa->addWidget(lblhora_);
    capa->addWidget(lblfecha_);
    capa->addWidget(lblsesion_);
    capa->addWidget(lblmensajes_);
    setFixedWidth(320);
    // The timer's first timeout comes a second after the start, so the labels are filled once by
    // hand. This also gives them text before colocar() measures the panel.
    actualizar_hora();
    reloj_.setInterval(1000);
    connect(&reloj_, &QTimer::timeout, this, &CntReloj::actualizar_hora);
    reloj_.start();
    colocar();
}

void CntReloj::actualizar_hora() {
    const QDateTime ahora = zv::ahora_estacion();
    lblhora_->setText(ahora.time().toString(QStringLiteral("HH:mm:ss")));
    lblfecha_->setText(dia_semana_reloj(ahora.date()) + QStringLiteral(", ") +
                       procedimientos::sistema().fecha_larga(ahora.date()).toUpper());
}

// Writes four lines: session, user, full name and post. A missing context object leaves its part
// blank but keeps the line, so the others stay in their places. The text changes the panel's
// height, which is why it is measured and placed again at the end.
void CntReloj::cargar_datos() {
    const auto& c = zv::ctx();
    const QString sesion = c.osesion ? c.osesion->get("id_sesion").texto().trimmed() : QString();
    QStringList nombre;
    if (c.opersonal) {
        for (const char* p : {"nombres", "apepat", "apemat"}) {
            const QString parte = c.opersonal->get(QString::fromLatin1(p)).texto().trimmed();
            // Empty parts are left out so that the join adds no double spaces: "ANA", "" and
            // "RUIZ" give "ANA RUIZ".
            if (!parte.isEmpty()) nombre << parte;
        }
    }
    const QString cargo = c.ocargo ? c.ocargo->get("descripcion").texto().trimmed() : QString();
    lblsesion_->setText(QStringLiteral("SESIÓN: ") + sesion + QLatin1Char('\n') + QStringLiteral("USUARIO: ") +
                        texto_usuario("nombre_usuario") + QLatin1Char('\n') + nombre.join(QLatin1Char(' ')) +
                        QLatin1Char('\n') + cargo);
    adjustSize();
    colocar();
}

void CntReloj::mensajes_sin_eer() {
    lblmensajes_->clear();
    lblmensajes_->setText(zv::inicio::mensajes_sin_leer(texto_usuario("id_usuario")));
}

// The size is settled first because the position depends on the width. In a parent 1280 wide, the
// 320 wide panel goes to x = 1280 - 320 - 8 = 952.
void CntReloj::colocar() {
    adjustSize();
    if (auto* p = parentWidget()) move(p->width() - width() - 8, 8);
}

ImgCentro::ImgCentro(QWidget* padre) : QLabel(padre) {
    setObjectName(QStringLiteral("CntCentro"));
    QPixmap p(zv::ruta_programa(QStringLiteral("Graficos/Pngs/flag_cooperativa.png")));
    // The picture is fitted inside 520 x 360 in proportion, so a 1000 x 1000 original becomes 360
    // x 360. If it cannot be loaded, the label stays empty.
    if (!p.isNull()) setPixmap(p.scaled(520, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    adjustSize();
    colocar();
    show();
}

// Half of the free space goes on each side: a 520 x 360 label in a 1280 x 700 parent lands at
// (380, 170).
void ImgCentro::colocar() {
    if (auto* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
}

CntMenu::CntMenu(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("CtnMenu"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    tMenu_ = new QTreeWidget(this);
    tMenu_->setObjectName(QStringLiteral("tMenu"));
    tMenu_->setHeaderHidden(true);
    tMenu_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tMenu_->setIconSize(QSize(16, 16));
    capa->addWidget(tMenu_);
    connect(tMenu_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n, int) { ejecutar_nodo(n); });
    setFixedWidth(340);
    colocar();
}

void CntMenu::colocar() {
    if (auto* p = parentWidget()) setGeometry(0, 0, 340, p->height());
}

// MenSistema serves here just to run the query, so it gets no window. A failed read loads an empty
// cursor, which leaves the tree cleared.
void CntMenu::cargar_menu() {
    const auto& u = zv::ctx().ouser;
    MenSistema lector(nullptr);
    auto filas = lector.obtener_menu_x_usuario(u ? u->get("id_usuario").texto().trimmed() : QString());
    cargar_menu(filas ? *filas : zv::Cursor());
}

void CntMenu::cargar_menu(const zv::Cursor& filas) {
    // The tree stays hidden with updates off while it is refilled, so it is not repainted for each
    // node.
    tMenu_->hide();
    tMenu_->setUpdatesEnabled(false);
    tMenu_->clear();
    zv::Cursor orden = filas;
    orden.ordenar({{QStringLiteral("id_menu")}});
    QHash<QString, QTreeWidgetItem*> nodos;
    for (int i = 0; i < orden.num_filas(); ++i) {
        const QString id = orden.valor(i, "id_menu").texto().trimmed();
        const QString tipo = orden.valor(i, "tipo").texto().trimmed().toUpper();
        const QString padre = orden.valor(i, "mpadre").texto().trimmed();
        if (orden.valor(i, "texto_mostrar").texto().trimmed() == QLatin1String("\\-")) continue;  // menu separator
        QTreeWidgetItem* nodo;
        // A row whose parent has no node yet becomes a top-level node, where
        // MenSistema::construir() would drop it. Type MN goes to the top level even if mpadre is
        // filled.
        if (tipo == QLatin1String("MN") || padre.isEmpty() || !nodos.contains(padre)) {
            nodo = new QTreeWidgetItem(tMenu_);
        } else {
            nodo = new QTreeWidgetItem(nodos.value(padre));
        }
        nodo->setText(0, orden.valor(i, "texto_mostrar").texto().trimmed());
        nodo->setData(0, Qt::UserRole, id);
        // Type, access and command travel in one tag for ejecutar_nodo() to split, such as
        // "LE|1|abc". The command comes last because it may itself contain the separator.
        nodo->setData(0, Qt::UserRole + 1,
                      tipo + QLatin1Char('|') + QString::number(orden.valor(i, "acceso").numero().a_entero()) +
                          QLatin1Char('|') + orden.valor(i, "comando").texto().trimmed());
        nodo->setForeground(0, tipo == QLatin1String("LE") ? QColor(0, 128, 192) : QColor(0, 128, 64));
        if (orden.valor(i, "imgopcion").numero().a_entero() > 0) {
            const QString ruta = zv::ruta_programa(QStringLiteral("Graficos/Iconos/") +
                                                   orden.valor(i, "icono").texto().trimmed());
            if (QFileInfo::exists(ruta)) nodo->setIcon(0, QIcon(ruta));
        }
        nodos.insert(id, nodo);
    }
    tMenu_->expandAll();
    tMenu_->show();
    tMenu_->setUpdatesEnabled(true);
    tMenu_->setFocus();
    // value() gives null when no row has this id, and then no node is selected here.
    if (auto* m01 = nodos.value(QStringLiteral("M01"))) tMenu_->setCurrentItem(m01);
}

// Runs the command for an LE node with access above zero and a command that is not empty; a
// double-click on another node runs nothing. All pieces from the third on are joined again, so
// "LE|1|a|b" splits into four and still yields "a|b".
void CntMenu::ejecutar_nodo(QTreeWidgetItem* nodo) {
    if (!nodo) return;
    const QString etiqueta = nodo->data(0, Qt::UserRole + 1).toString();
    if (etiqueta.isEmpty()) return;
    const QStringList partes = etiqueta.split(QLatin1Char('|'));
    if (partes.size() < 3) return;
    const QString comando = partes.mid(2).join(QLatin1Char('|'));
    if (partes[0] == QLatin1String("LE") && partes[1].toLongLong() > 0 && !comando.isEmpty())
        ui::ejecutar_comando(comando, this);
}

CntNewBarra::CntNewBarra(QWidget* padre, int izquierda) : QFrame(padre), izquierda_(izquierda) {
    setObjectName(QStringLiteral("CntBarra"));
    setFrameShape(QFrame::NoFrame);
    const auto& u = zv::ctx().ouser;
    auto filas = datos::Seguridad().opciones_barra_x_usuario(u ? u->get("id_usuario").texto().trimmed() : QString());
    // After a failed read the bar stays without buttons and keeps its initial size.
    if (filas) construir(*filas);
    move(izquierda_, 0);
}

// The first pass collects row numbers with btnbarra equal to 1 and holds M0199 apart, so it can be
// appended last wherever it stands in the rows. If that id occurs twice, the later row is the one
// kept.
void CntNewBarra::construir(const zv::Cursor& filas) {
    std::vector<int> orden;
    int fijo = -1;
    for (int i = 0; i < filas.num_filas(); ++i) {
        if (filas.valor(i, "btnbarra").numero().a_entero() != 1) continue;
        if (filas.valor(i, "id_menu").texto().trimmed() == QLatin1String("M0199")) fijo = i;
        else orden.push_back(i);
    }
    if (fijo >= 0) orden.push_back(fijo);
    int izquierda = 0;
    int cuenta = 0;
    for (int i : orden) {
        // Button names carry a two-digit number, Btn01 to Btn99, so the bar stops at 99.
        if (cuenta == 99) break;
        ++cuenta;
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Btn%1").arg(cuenta, 2, 10, QLatin1Char('0')));
        b->setGeometry(izquierda, 1, 48, 48);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setIcon(QIcon(buscar_grafico(filas.valor(i, "icono").texto())));
        b->setEnabled(filas.valor(i, "acceso").numero().a_entero() > 0);
        b->setToolTip(filas.valor(i, "texto_mostrar").texto().trimmed());
        const QString comando = filas.valor(i, "comando").texto().trimmed();
        b->setProperty("comando", comando);
        connect(b, &QToolButton::clicked, this, [this, comando] {
            if (!comando.isEmpty()) ui::ejecutar_comando(comando, this);
        });
        izquierda += 50;
    }
    // Each button takes 50 pixels, 48 for itself and 2 of gap: three buttons start at 0, 50 and
    // 100 and the bar is 150 wide. With no buttons the width is held at 1 instead of 0.
    resize(std::max(izquierda, 1), 50);
}

}  // namespace app
