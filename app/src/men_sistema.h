#pragma once
// The user's menu from the database (`omenu`): rows read once per run, built into the main
// window's menu bar "MenSistema" as often as screens ask for it.
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

class QMainWindow;
class QMenuBar;

namespace app {

class MenSistema : public datos::aaadatosaaa {
public:
    explicit MenSistema(QMainWindow* ventana) : ventana_(ventana) {}

    std::optional<zv::Cursor> obtener_menu_x_usuario(const QString& id_usuario) const;
    // Reads and holds the rows of ouser.id_usuario (none after a failed read).
    void crear_cursor_menu();
    // Replaces the window's menu bar by one built from the held rows.
    void construir_menu();

    const zv::Cursor& filas() const { return filas_; }
    const QString& nombre_cursor_menu() const { return filas_.nombre(); }

    // The bar as built from `filas` (also used by tests on a bare menu bar).
    static void construir(QMenuBar& barra, const zv::Cursor& filas);

private:
    QMainWindow* ventana_;
    zv::Cursor filas_{zv::generar_nombre_cursor(QStringLiteral("Men"))};
};

// The icon of a menu entry: Graficos/Iconos/<icono>, "Sistema.ico" when empty.
QString ruta_icono_menu(const QString& icono);

}  // namespace app
