/*
 * Adds an audit step to the closing of a form: paso_cierre() rebuilds the menu when due and then
 * calls paso_auditoria(), which logs an added or modified record. The log is written through
 * callbacks shared by the whole program, and nothing is logged until set_bitacora() has set them.
 */
#include "ui/frm_base.h"

#include "zentavo/contexto.h"

namespace ui {

namespace {

frm_base::Bitacora& bitacora() {
    static frm_base::Bitacora b;
    return b;
}

}  // namespace

frm_base::frm_base(QWidget* padre) : form_base(padre) {}

void frm_base::set_bitacora(Bitacora b) { bitacora() = std::move(b); }

bool frm_base::paso_auditoria() {
    if (id_tabla.trimmed().isEmpty()) return false;
    // A retorno that is not text, is empty or is flagged by es_x() leaves no entry.
    if (!retorno.es_texto() || retorno.texto().isEmpty() || es_x(retorno)) return false;
    const auto& usuario = zv::ctx().ouser;
    if (!usuario || usuario->get(QStringLiteral("bitacora")).entero() != 1) return false;
    const Bitacora& b = bitacora();
    if (!b.clave_tabla || !b.escribir) return false;

    QString codigo, texto;
    if (accion == QLatin1String("N")) {
        codigo = QStringLiteral("0001");
        texto = QStringLiteral("Se agrego registro en la tabla: ");
    } else if (accion == QLatin1String("E")) {
        codigo = QStringLiteral("0002");
        texto = QStringLiteral("Se modifico registro en la tabla: ");
    } else {
        return false;
    }
    const auto tabla_columna = b.clave_tabla(id_tabla.trimmed());
    if (!tabla_columna) return false;
    const auto& [tabla, columna] = *tabla_columna;
    // The key is read while closing, so oreg must still hold the record.
    const QString clave = oreg.get(columna).texto().trimmed();
    b.escribir(codigo, texto + tabla + QStringLiteral(" - ") + columna + QStringLiteral(": ") + clave,
               id_tabla.trimmed(), clave);
    return true;
}

void frm_base::paso_cierre() {
    QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    const bool dibujaba = principal && principal->updatesEnabled();
    // Turned back on below only if it was on here, so a window already frozen by a caller stays
    // frozen.
    if (dibujaba) principal->setUpdatesEnabled(false);
    if (isModal() && reconstruye_menu()) reconstruir_menu_si_procede();
    paso_auditoria();
    if (dibujaba) principal->setUpdatesEnabled(true);
}

}  // namespace ui
