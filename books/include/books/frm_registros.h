#pragma once
// The register generation screens: the second generation (every valid document of a posted
// period into the current layout, with counters, sums and the printed register) and the first
// (the ticked documents of a month into the first-generation layout). Purchase and sales twins.
#include <QString>

#include "books/archivo_registro.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace books {

// A list of periods read by literal statement, filled on first need, newest first.
class cmbperiodos_registro : public ui::cmb {
    Q_OBJECT
public:
    enum class Fuente {
        Contabilizados,  // periods of journal lines of the kind in parameter CTB03
        Sustento,        // months of the issued documents' supporting-document dates
    };
    cmbperiodos_registro(Fuente f, QWidget* padre = nullptr);

protected:
    void llenar() override;

private:
    Fuente fuente_;
};

// Whether the register's counterpart number allows the document into the file.
bool documento_valido(const zv::Cursor& c, int fila);

// "Generación de Archivo de Registro de Compras" / "... de Venta".
class frm_genera_registro : public ui::form_base {
    Q_OBJECT
public:
    frm_genera_registro(Registro r, QWidget* padre);

    void cargar_periodo();     // the chosen period into the working list
    void generar();
    void imprimir();
    void corregir(int fila);   // double-click

    const QString& periodo_cargado() const { return periodo_; }
    const zv::Cursor& lista() const { return grdregistro->cursor(); }

    cmbperiodos_registro* cmbperiodo;
    ui::grddatos* grdregistro;
    // Rows "Total Documentos", "Documentos  Validos", "Documentso no Validos"; Cantidad and the
    // seven sums.
    ui::grddatos* grdtotales;
    ui::btn* btngenerar;
    ui::btn* btnimprimir;

private:
    void totales();
    Registro registro_;
    QString periodo_;
};

class frm_genera_registro_compras : public frm_genera_registro {
    Q_OBJECT
public:
    explicit frm_genera_registro_compras(QWidget* padre = nullptr) : frm_genera_registro(Registro::Compras, padre) {}
};
class frm_genera_registro_ventas : public frm_genera_registro {
    Q_OBJECT
public:
    explicit frm_genera_registro_ventas(QWidget* padre = nullptr) : frm_genera_registro(Registro::Ventas, padre) {}
};

// "Generación de Registro de Compras" / "... de Ventas": ticks, then "Generar Archivo".
class frm_generar_registro : public ui::form_base {
    Q_OBJECT
public:
    frm_generar_registro(Registro r, QWidget* padre);

    void cargar_periodo();
    void marcar(int fila);      // double-click: tick a valid row, correct an invalid one
    void marcar_todos();        // the tick column's header
    void generar();

    const QString& periodo_cargado() const { return periodo_; }
    const zv::Cursor& lista() const { return grdregistro->cursor(); }

    cmbperiodos_registro* cmbperiodo;
    ui::grddatos* grdregistro;
    ui::txt* txtsubtotal;  // purchase screen only: sums over the ticked rows
    ui::txt* txtimpuesto;
    ui::txt* txttotal;
    ui::btn* btngenerar;
    ui::btn* btnvista;     // purchase screen: "Vista Previa", no action

private:
    void sumas();
    Registro registro_;
    QString periodo_;
};

class frm_generar_registro_compras : public frm_generar_registro {
    Q_OBJECT
public:
    explicit frm_generar_registro_compras(QWidget* padre = nullptr) : frm_generar_registro(Registro::Compras, padre) {}
};
class frm_generar_registro_ventas : public frm_generar_registro {
    Q_OBJECT
public:
    explicit frm_generar_registro_ventas(QWidget* padre = nullptr) : frm_generar_registro(Registro::Ventas, padre) {}
};

}  // namespace books
