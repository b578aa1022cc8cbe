#pragma once
// The opened-fund list: the funds that have an open cash session, showing desc_fondo, bound to
// the opened-fund key "id_control|id_fondo". Filled on first need. With no session it is
// disabled; with exactly one, that one is chosen, the screen's click reaction runs once and the
// list is disabled; with several nothing is chosen.
#include <QString>

#include "members/ctrs_especificos.h"

namespace cashdesk {

class cmbfondosop : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbfondosop(QWidget* padre = nullptr);
    // The chosen key's two words: the cash session and the fund (empty when none is chosen).
    QString id_control() const;
    QString id_fondo() const;

protected:
    void llenar() override;
};

}  // namespace cashdesk
