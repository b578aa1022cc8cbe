#pragma once
// The older accounting-minded catalogue (frm_conceptos_maestro, a menu entry) with its editor of
// the live layout (frm_conceptos_datos, through Contabilidad) and its search (frm_buscar_concepto).
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {

class frm_conceptos_maestro : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conceptos_maestro(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdconceptos;
    ui::btn* btnnuevo;
    ui::btn* btneditar;
    ui::btn* btnset;
    ui::btn* btnconfig;
    ui::btn* btnfiltro;
    ui::btn* btncuadro;
    ui::btn* btnimprimir;

    // Positions the grid on a concept (nothing when it is not listed).
    void posicionar(const QString& id_concepto);

private:
    void leer(const QString& posicion = QString());
    QString actual() const;
    void editar(const ui::Argumentos& args);
};

class frm_conceptos_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conceptos_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid;
    ui::chk* chkingreso;
    ui::chk* chkegreso;
    ui::txt* txtdesclarga;
    ui::txt* txtdesccorta;
    ui::chk* chkahorro;
    ui::chk* chkestado;
    ui::opts* optcalculo;  // M, L, F, A
    ui::chk* chkimpuesto;
    ui::chk* chkexonerado;
    ui::chk* chkrecargo;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void grabar();
    void bloqueos();
    bool nuevo_ = true;
};

class frm_buscar_concepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_concepto(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtcriterio;
    ui::lst* lstconceptos;

private:
    void buscar();
    zv::Cursor qconceptos_;
};

}  // namespace billing
