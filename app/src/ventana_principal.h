#pragma once
// The main window: the menu bar from the database and the furniture on its working area.
#include <QMainWindow>
#include <functional>

namespace app {

class CntReloj;
class ImgCentro;
class CntMenu;
class CntNewBarra;

class VentanaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    VentanaPrincipal();

    QWidget* area() const { return area_; }
    CntReloj* agregar_reloj();
    ImgCentro* agregar_centro();
    CntMenu* agregar_menu_lateral();
    // Removes a bar already there and adds a new one under the same name.
    CntNewBarra* agregar_barra(int izquierda);

    CntReloj* reloj() const;
    ImgCentro* centro() const;
    CntMenu* menu_lateral() const;
    CntNewBarra* barra() const;

    // The close handler (`cerrar`); true lets the window close. Unset: it closes.
    void set_manejador_cierre(std::function<bool()> f) { cierre_ = std::move(f); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void colocar();
    QWidget* area_;
    std::function<bool()> cierre_;
};

}  // namespace app
