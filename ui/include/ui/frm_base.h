#pragma once
// The second base screen: form_base with the code of the table it edits (id_tabla) and an
// audit step on closing. The audit line needs the key column of a table code and an audit-log
// writer, which the program supplies through set_bitacora(); without them nothing is written.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "ui/form_base.h"

namespace ui {

class frm_base : public form_base {
    Q_OBJECT
public:
    explicit frm_base(QWidget* padre = nullptr);

    QString id_tabla;

    struct Bitacora {
        // (table, key column) of a table code; nullopt when the code is unknown.
        std::function<std::optional<std::pair<QString, QString>>(const QString& id_tabla)> clave_tabla;
        // Writes one audit line: code "0001"/"0002", its text, the table code and the key.
        std::function<void(const QString& codigo, const QString& texto, const QString& id_tabla,
                           const QString& clave)>
            escribir;
    };
    static void set_bitacora(Bitacora b);

    // The audit step: only with id_tabla set, an answer that is a text other than "X" and the
    // user's attribute bitacora at 1; "N" writes "Se agrego registro en la tabla: ...", "E"
    // "Se modifico registro en la tabla: ...". Returns whether a line was written.
    bool paso_auditoria();

protected:
    // Drawing of the main window frozen; modal screens rebuild the menu in production mode;
    // then the audit step.
    void paso_cierre() override;
};

}  // namespace ui
