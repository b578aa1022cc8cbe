/*
 * Builds the main window around one central area that is the parent of the clock, centre image,
 * side menu and button bar. The window keeps no pointers to these pieces: each is looked up in the
 * area by object name, so the names they carry must match the ones searched here. Resizing places
 * pieces again, and closing asks the installed handler first.
 */
#include "ventana_principal.h"

#include <QCloseEvent>

#include "mobiliario.h"

namespace app {

VentanaPrincipal::VentanaPrincipal() {
    setObjectName(QStringLiteral("zentavo"));
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("area"));
    area_->setAutoFillBackground(true);
    QPalette p = area_->palette();
    p.setColor(QPalette::Window, QColor(236, 241, 246));
    area_->setPalette(p);
    setCentralWidget(area_);
    resize(1280, 800);
}

CntReloj* VentanaPrincipal::reloj() const { return area_->findChild<CntReloj*>(QStringLiteral("Reloj")); }
ImgCentro* VentanaPrincipal::centro() const { return area_->findChild<ImgCentro*>(QStringLiteral("CntCentro")); }
CntMenu* VentanaPrincipal::menu_lateral() const { return area_->findChild<CntMenu*>(QStringLiteral("CtnMenu")); }
CntNewBarra* VentanaPrincipal::barra() const { return area_->findChild<CntNewBarra*>(QStringLiteral("CntBarra")); }

CntReloj* VentanaPrincipal::agregar_reloj() {
    auto* r = new CntReloj(area_);
    r->show();
    return r;
}

ImgCentro* VentanaPrincipal::agregar_centro() {
    auto* c = new ImgCentro(area_);
    c->lower();
    return c;
}

CntMenu* VentanaPrincipal::agregar_menu_lateral() {
    auto* m = new CntMenu(area_);
    m->show();
    m->cargar_menu();
    return m;
}

CntNewBarra* VentanaPrincipal::agregar_barra(int izquierda) {
    // deleteLater leaves the old bar in the area until the event loop runs, so its name is cleared
    // at once; otherwise barra() could still return it.
    if (auto* vieja = barra()) {
        vieja->hide();
        vieja->setObjectName(QString());
        vieja->deleteLater();
    }
    auto* b = new CntNewBarra(area_, izquierda);
    b->show();
    b->raise();
    return b;
}

// A piece not yet added is skipped, since a resize can come before the furniture.
void VentanaPrincipal::colocar() {
    if (auto* r = reloj()) r->colocar();
    if (auto* c = centro()) c->colocar();
    if (auto* m = menu_lateral()) m->colocar();
}

void VentanaPrincipal::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    colocar();
}

void VentanaPrincipal::closeEvent(QCloseEvent* e) {
    if (cierre_ && !cierre_()) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace app
