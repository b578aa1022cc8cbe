/*
 * Lists system parameters by group, with the groups on the left and the titles of the clicked
 * group on the right. The init method reads all permitted rows once into filas_ and fills the
 * groups; each click then filters those rows in memory without another query. Which rows are
 * permitted depends on whether the session's user is the one named in the settings file.
 */
#include "admin/frm_set_paramtros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <set>

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace admin {

// Gives an empty string when the file or the key is absent; init then treats nobody as the
// maintenance user.
QString usuario_mantenimiento() {
    const QSettings ini(zv::ruta_programa(QStringLiteral("Soporte/administracion.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("mantenimiento/usuario")).toString().trimmed();
}

frm_set_paramtros::frm_set_paramtros(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Formulario Base"));
    lstgrupo = new ui::lst(this);
    lstgrupo->setObjectName(QStringLiteral("lstgrupo"));
    lstparametros = new ui::lst(this);
    lstparametros->setObjectName(QStringLiteral("lstparametros"));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Grupo"), this));
    izquierda->addWidget(lstgrupo);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Parámetros"), this));
    derecha->addWidget(lstparametros);
    auto* fila = new QHBoxLayout(this);
    fila->addLayout(izquierda, 1);
    fila->addLayout(derecha, 4);
    resize(640, 420);

    connect(lstgrupo, &QListWidget::itemClicked, this, [this] { mostrar_grupo(lstgrupo->value()); });
}

bool frm_set_paramtros::init(const ui::Argumentos&) {
    const zv::Registro* usuario = zv::ctx().ouser.get();
    const QString mantenimiento = usuario_mantenimiento();
    // The test for an empty setting comes first, so a user with a blank name can't match a missing
    // entry.
    const bool todos = !mantenimiento.isEmpty() && usuario &&
                       usuario->get(QStringLiteral("nombre_usuario")).texto().trimmed() == mantenimiento;
    conexion::Ambito a;
    if (!a) return false;
    // The flag travels bound; the maintenance user's second value opens every row.
    auto c = gestor_bd::consultar(a.cn(),
                                  QStringLiteral("SELECT * FROM prg_parametros WHERE Cambio_Usuario = ? OR ? = 1 "
                                                 "ORDER BY Grupo, Id_Parametro"),
                                  {zv::Valor(1), zv::Valor(todos ? 1 : 0)});
    if (!c) return false;
    filas_ = std::move(*c);
    // insert reports false for a value already held, so rows with groups A, A, B add A and B once
    // each.
    std::set<QString> vistos;
    for (int i = 0; i < filas_.num_filas(); ++i) {
        const QString grupo = filas_.valor(i, "grupo").texto().trimmed();
        if (vistos.insert(grupo).second) lstgrupo->agregar(grupo, grupo);
    }
    lstgrupo->sortItems();
    return true;
}

// Clears the previous group's titles first, then compares trimmed names, because the list values
// were trimmed when init stored them.
void frm_set_paramtros::mostrar_grupo(const QString& grupo) {
    lstparametros->limpiar();
    for (int i = 0; i < filas_.num_filas(); ++i) {
        if (filas_.valor(i, "grupo").texto().trimmed() != grupo) continue;
        lstparametros->agregar(filas_.valor(i, "titulo_parametro").texto().trimmed().toUpper(),
                               filas_.valor(i, "id_parametro").texto().trimmed());
    }
}

}  // namespace admin
