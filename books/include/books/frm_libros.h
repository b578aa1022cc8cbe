#pragma once
// The journal, the general ledger and the cash and bank book of a posted period: browsed,
// printed, and written as the tax authority's electronic-ledger files.
#include <QString>

#include "books/libro_electronico.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace books {

// The posted periods, newest first (nomperiodo shown, id_periodo bound).
void llenar_periodos(ui::lst* l);

// "Visuzalización y Generación de Libro Diario", modal.
class frn_genera_libro_diario : public ui::form_base {
    Q_OBJECT
public:
    explicit frn_genera_libro_diario(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void obtener_datos_periodo();
    void cargar_dias();
    void cargar_asientos();
    void generar_txt();
    void imprimir();

    ui::lst* lstPeriodos;
    ui::grddatos* GrdResumen;  // qResumen
    ui::grddatos* GrdDias;     // qDias
    ui::grddatos* GrdAsientos; // qAsientos
    ui::etiqueta* Etiqueta2;
    ui::btn* btngenerar;
    ui::btn* btnimprimir;
    const zv::Cursor& datos() const { return qdatos_; }

private:
    QString periodo_, nomperiodo_;
    zv::Cursor qdatos_;
};

// "Generación de Libro Mayor".
class frm_genera_libro_mayor : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_libro_mayor(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    bool cargar();  // the ledger rows of the chosen period
    void generar_txt();
    void imprimir();

    ui::cmb* CmbPeriodo;
    ui::grddatos* GrdLibro;  // qLibMayor
    ui::btn* btnimprimir;
    ui::btn* btngenerar;
};

// "Lirbo de Caja y Bancos": one cash or bank account's book of a period, by document or line.
class frm_genera_libro_cajabancos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_libro_cajabancos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void cargar();
    void generar_txt();
    void imprimir();

    ui::lst* lstPeriodos;
    ui::cmb* CmbCuenta;
    ui::opts* OptFiltro;  // 1 Documento, 2 Detallado
    ui::grddatos* GrdResultado;  // qResultado
    ui::btn* btnimprimir;
    ui::btn* btngenerar;

private:
    void habilitar();
};

}  // namespace books
