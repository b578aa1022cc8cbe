#pragma once
// The main window's furniture, reached by these object names: `Reloj` (clock panel),
// `CntCentro` (centre picture), `CntBarra` (quick-access toolbar), `CtnMenu` (side menu).
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "zentavo/cursor.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace app {

// Clock panel: time, date line, the session lines and the unread-message line.
class CntReloj : public QFrame {
    Q_OBJECT
public:
    explicit CntReloj(QWidget* padre);
    void cargar_datos();
    void mensajes_sin_eer();
    // One tick of the timer (the time and the date line from the workstation's clock).
    void actualizar_hora();

    QString hora() const { return lblhora_->text(); }
    QString fecha() const { return lblfecha_->text(); }
    QString sesion() const { return lblsesion_->text(); }
    QString mensajes() const { return lblmensajes_->text(); }
    void colocar();  // near the top right corner of the parent

private:
    QLabel* lblhora_;
    QLabel* lblfecha_;
    QLabel* lblsesion_;
    QLabel* lblmensajes_;
    QTimer reloj_;
};

// The day of the week in capitals without accents ("MIERCOLES").
QString dia_semana_reloj(const QDate& f);

// The cooperative's picture in the middle of the window.
class ImgCentro : public QLabel {
    Q_OBJECT
public:
    explicit ImgCentro(QWidget* padre);
    void colocar();
};

// Side menu: a tree of the user's menu rows.
class CntMenu : public QFrame {
    Q_OBJECT
public:
    explicit CntMenu(QWidget* padre);
    void cargar_menu();
    void cargar_menu(const zv::Cursor& filas);
    QTreeWidget* arbol() const { return tMenu_; }
    // What a double-click on a node does (public for tests).
    void ejecutar_nodo(QTreeWidgetItem* nodo);
    void colocar();

private:
    QTreeWidget* tMenu_;
};

// Quick-access toolbar: a button for each menu row the user put on the bar, `M0199` last.
class CntNewBarra : public QFrame {
    Q_OBJECT
public:
    CntNewBarra(QWidget* padre, int izquierda);
    void construir(const zv::Cursor& filas);
    int izquierda() const { return izquierda_; }

private:
    int izquierda_;
};

}  // namespace app
