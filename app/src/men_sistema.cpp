/*
 * Reads a user's menu rows from the database and turns them into the menu bar of a window.
 * crear_cursor_menu() stores the rows in filas_ and construir_menu() builds a fresh bar from them
 * without another query, so the read has to come first or the bar is empty. The static construir()
 * does the tree work on whichever bar it is given; the window is needed just to install the
 * result.
 */
#include "men_sistema.h"

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace app {

QString ruta_icono_menu(const QString& icono) {
    const QString nombre = icono.trimmed().isEmpty() ? QStringLiteral("Sistema.ico") : icono.trimmed();
    return zv::ruta_programa(QStringLiteral("Graficos/Iconos/") + nombre);
}

std::optional<zv::Cursor> MenSistema::obtener_menu_x_usuario(const QString& id_usuario) const {
    return consultar(QStringLiteral("seg_menu_x_usuarios"), {id_usuario});
}

// The answer replaces filas_ as a whole, so the generated name is saved first and put back, which
// keeps nombre_cursor_menu() the same across reads. With no ouser the query runs with an empty id.
void MenSistema::crear_cursor_menu() {
    const auto& u = zv::ctx().ouser;
    auto c = obtener_menu_x_usuario(u ? u->get("id_usuario").texto().trimmed() : QString());
    const QString nombre = filas_.nombre();
    filas_ = c ? *c : zv::Cursor();
    filas_.set_nombre(nombre);
}

void MenSistema::construir_menu() {
    if (!ventana_) return;
    // The old bar goes with deleteLater: a rebuild may run inside one of its own actions.
    auto* barra = new QMenuBar;
    barra->setObjectName(QStringLiteral("MenSistema"));
    construir(*barra, filas_);
    ventana_->setMenuBar(barra);
}

void MenSistema::construir(QMenuBar& barra, const zv::Cursor& filas) {
    zv::Cursor orden = filas;
    // popups holds just the menus built so far, so a parent must sort before its entries: a row
    // reached ahead of its mpadre is dropped.
    orden.ordenar({{QStringLiteral("id_menu")}});
    QHash<QString, QMenu*> popups;
    for (int i = 0; i < orden.num_filas(); ++i) {
        const QString id = orden.valor(i, "id_menu").texto().trimmed();
        const QString tipo = orden.valor(i, "tipo").texto().trimmed().toUpper();
        const QString texto = orden.valor(i, "texto_mostrar").texto().trimmed();
        const QString padre = orden.valor(i, "mpadre").texto().trimmed();
        if (tipo == QLatin1String("MN")) {
            auto* m = barra.addMenu(texto);
            m->setObjectName(id);
            popups.insert(id, m);
            continue;
        }
        if (tipo != QLatin1String("SM") && tipo != QLatin1String("LE")) continue;
        QMenu* contenedor = popups.value(padre);
        if (!contenedor) continue;  // the server orders every parent before its entries
        if (texto == QLatin1String("\\-")) {
            contenedor->addSeparator();
            continue;
        }
        const QIcon icono(ruta_icono_menu(orden.valor(i, "icono").texto()));
        if (tipo == QLatin1String("SM")) {
            auto* m = contenedor->addMenu(icono, texto);
            m->setObjectName(id);
            popups.insert(id, m);
            continue;
        }
        auto* accion = contenedor->addAction(icono, texto);
        accion->setObjectName(id);
        accion->setEnabled(orden.valor(i, "acceso").numero().a_entero() > 0);
        const QString comando = orden.valor(i, "comando").texto().trimmed();
        // The command is captured by value, so the action still works after filas_ is reloaded.
        // With the action as context object, the connection ends when the action does.
        QObject::connect(accion, &QAction::triggered, accion, [comando] { ui::ejecutar_comando(comando); });
    }
}

}  // namespace app
