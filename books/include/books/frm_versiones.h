#pragma once
// Register versions: "Generación de Registros" ticks the period's documents not yet in a version
// and records them as the next version of the register's file; "Listado de Registro de Compra |
// Venta Generados" lists the versions, prints one, writes its file and asks for a new one.
#include <QString>

#include "books/archivo_registro.h"
#include "books/frm_registros.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace books {

// "Libro de Registro de Compras" (C) and "LIbro de Registro de Venta" (V).
class cmbregistros : public ui::cmb {
    Q_OBJECT
public:
    explicit cmbregistros(QWidget* padre = nullptr);
};

class frm_procesar_reg_comven : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_procesar_reg_comven(QWidget* padre = nullptr);
    // The register letter "C" or "V", or none (the user chooses). Answers 1 after recording.
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    void cargar();              // both chosen: the working list, ticks cleared, summary emptied
    void doble_click(int fila);
    void marcar_todos();        // the tick column's header
    void imprimir_preliminar();
    void generar_registro();

    const zv::Cursor& lista() const { return grdregistro->cursor(); }

    cmbregistros* cmblibro;
    cmbperiodos_registro* cmbperiodo;
    ui::grddatos* grdregistro;
    ui::grddatos* grdresumen;
    ui::btn* btnimprimir;
    ui::btn* btngenerar;

private:
    void resumen();
    void elegido();
    QString registro_;  // as loaded
    QString periodo_;
};

class frm_lista_reg_comven_generados : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_lista_reg_comven_generados(QWidget* padre = nullptr);

    void cargar();
    void imprimir();
    void generar_txt();
    void nuevo_registro();

    cmbregistros* cmbregistro;
    ui::grddatos* grdlista;
    ui::btn* btnimprimir;
    ui::btn* btngenerar;
    ui::btn* btnnuevo;
};

}  // namespace books
