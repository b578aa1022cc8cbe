#pragma once
// Users: the security panel, the user editor and the staff link screen.
#include <QLabel>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace admin {

// A screen's "true" is the number 1; its "false" a null value (ui::es_falso).
inline bool es_verdadero(const zv::Valor& r) { return r.es_numero() && r.entero() == 1; }

// A new user's first password: ten random characters from letters and digits that cannot be
// taken for one another. The user name would be claimed by whoever knows the login first.
QString clave_temporal();
// Stores nothing: shows the temporary password once to the administrator who created the user.
void mostrar_clave_temporal(const QString& nombre_usuario, const QString& clave);
// A new user's twelve columns into `usuario`, then usuario_insertar: an id drawn from SEG01, the
// trimmed name, no staff link, the hash of a temporary password (handed back in *clave),
// cambia_clave 1, active, the logged-in user as creator and updater and `fecha` as registration
// and last-change date. False after a failure, already reported.
bool insertar_usuario_nuevo(zv::Registro& usuario, const QString& nombre, int super_usuario, int mostrar_menu,
                            const QDate& fecha, QString* clave);
// The logged-in user's id, and whether it is a super user.
QString id_usuario_sesion();
bool sesion_es_super();

// "Panel de Seguridad": every user, and for the chosen one the account, attributes and menu access.
class frm_panel_seguiridad : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_panel_seguiridad(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Reads the users again; nothing is chosen afterwards.
    void actualizar_grilla();
    // Shows the user of that id from the rows read.
    void cargar_usuario(const QString& id_usuario);
    // The chosen user's id, empty when none is chosen.
    QString elegido() const { return lstusuarios->value(); }

    ui::lst* lstusuarios;
    ui::txt* txtnombre_usuario;
    ui::txt* txtpersonal;
    ui::txt* txtcargo;
    ui::chk* chksuper;
    ui::chk* chkcambia;
    ui::chk* chkmenu;
    ui::chk* chkactivo;
    ui::txt* txtcreado;
    ui::txt* txtactualiza;
    ui::lstplus* lstatributos;
    ui::lstplus* lstmenu;
    ui::btn* btnnuevo;
    ui::btn* btneditar;
    ui::btn* btnvincular;
    ui::btn* btnatributos;
    ui::btn* btnpermisos;
    ui::btn* btnsesiones;

private:
    void limpiar_detalle();
    // Opens an editor, then shows the user it returns.
    void editar(const QString& id_usuario);
    // Opens a screen of the chosen user; on true, reads the users again and shows the same one.
    void abrir_para_elegido(const char* pantalla, bool recargar);
    zv::Cursor filas_;
};

// The user editor: opened without an id for a new user, with one to edit; returns the saved id or "X".
class frm_user_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_user_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_usuario;
    ui::txt* txtnombre_usuario;
    ui::chk* chksuper;
    ui::chk* chkcambia;
    ui::chk* chkmenu;
    ui::chk* chkactivo;
    ui::btngrabar* btngrabar;

private:
    void nuevo_registro();
    bool cargar_registro(const QString& id_usuario);
};

// Links a staff member without a user to the user, or unlinks it; true when saved, else false.
class frm_vinc_user_personal : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_vinc_user_personal(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void procesar();

    ui::cmb* cmbpersonal;
    ui::btn* btnproceso;

private:
    QString id_usuario_;
    bool vincular_ = true;
};

}  // namespace admin
