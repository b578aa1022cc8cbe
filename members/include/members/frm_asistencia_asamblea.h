#pragma once
// The two screens that act on one open assembly: the attendance frm_regasistencia_asamblea (one
// presence row per member present; "Actualizar Asistencia" writes only the changed rows) and the
// fine run frm_generar_multas (modal; answers 1 once it has closed the assembly, 0 otherwise),
// whose closing and orders are one server transaction (gen_generar_multas_asamblea).
#include <QString>

#include "members/ctrs_contenedores.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class frm_regasistencia_asamblea : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regasistencia_asamblea(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // Turns a row's mark over.
    void marcar(int fila);
    bool marcado(int fila) const;
    void actualizar();

    ui::grddatos* grdsocios;
    ui::btn* btnactualizar;

private:
    // Reads the members; with `conservar`, each keeps the mark the user gave him.
    bool leer_socios(bool conservar);
    QString id_asamblea_;
};

class frm_generar_multas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_generar_multas(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void procesar();

    ui::cntfecha* cntfecemision;
    cntserie* cntserie1;
    ui::btn* btnprocesar;

private:
    QString id_asamblea_;
};

}  // namespace members
