#pragma once
// The five period books (journal, purchase register, sales register, cash and bank book,
// simplified journal): one screen driven by its member's table, loading the period's text and
// spreadsheet sets, writing the pipe-separated text file and filling the spreadsheet template.
#include <QString>

#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace books {

struct MiembroLibro;

// The text file's bytes of a member (named by its screen) for its text set: one line per row,
// a CR after each; empty for an unknown member.
QByteArray texto_libro_periodo(const QString& pantalla, const zv::Cursor& txt);

class frm_libro_periodo : public ui::form_base {
    Q_OBJECT
public:
    frm_libro_periodo(const MiembroLibro& m, QWidget* padre);

    void actualizar_grilla();  // "Cargar"
    void generar_txt();
    void generar_excel();

    const QString& periodo_cargado() const { return periodo_; }

    members::cntctbperiodo* cntperiodo;
    ui::btn* btncargar;
    ui::pf_gen* pgfpaginas;
    ui::grddatos* grdxls;  // "Formato Xlsx"
    ui::grddatos* grdtxt;  // "Formato txt"
    ui::btn* btnexcel;     // none on the simplified journal
    ui::btn* btntxt;

private:
    const MiembroLibro& m_;
    QString periodo_;
    zv::Cursor txt_, xls_;
};

class frm_librodiario_txt : public frm_libro_periodo {
    Q_OBJECT
public:
    explicit frm_librodiario_txt(QWidget* padre = nullptr);
};
class frm_libro_regcompra : public frm_libro_periodo {
    Q_OBJECT
public:
    explicit frm_libro_regcompra(QWidget* padre = nullptr);
};
class frm_libro_regventa : public frm_libro_periodo {
    Q_OBJECT
public:
    explicit frm_libro_regventa(QWidget* padre = nullptr);
};
class frm_libro_cajabancos : public frm_libro_periodo {
    Q_OBJECT
public:
    explicit frm_libro_cajabancos(QWidget* padre = nullptr);
};
class frm_libro_diario_simplificado : public frm_libro_periodo {
    Q_OBJECT
public:
    explicit frm_libro_diario_simplificado(QWidget* padre = nullptr);
};

}  // namespace books
