#pragma once
// A grid with editable columns over a writable Cursor, for the sheets that take a value per row.
// Entering a cell may be refused (al_entrar answers false: the editor never opens); leaving it
// runs al_salir with the value the cell had when it was entered, after the typed value is in the
// cursor, also when nothing was typed, so the screen may check it and put the old value back
// (through cursor_editable()); rows may be drawn red (set_fila_roja).
#include <QAbstractItemDelegate>
#include <functional>

#include "ui/ctrs_genericos.h"
#include "zentavo/valor.h"

namespace ui {

class grdeditable : public grddatos {
    Q_OBJECT
public:
    using Entrada = std::function<bool(int fila, int columna)>;
    using Salida = std::function<void(int fila, int columna, const zv::Valor& al_entrar)>;

    explicit grdeditable(QWidget* padre = nullptr);

    void set_columna_editable(int columna) { modelo().set_columna_editable(columna); }
    void set_al_entrar(Entrada e) { al_entrar_ = std::move(e); }
    void set_al_salir(Salida s) { al_salir_ = std::move(s); }
    void set_fila_roja(std::function<bool(const zv::Cursor&, int)> roja) { modelo().set_fila_roja(std::move(roja)); }
    // Changes cells in place (a check that puts a value back).
    void cambiar(int fila, const QString& columna, const zv::Valor& v);

    // As a user would: enters the cell, types `texto` and leaves it with Enter. False when the
    // entry was refused.
    bool escribir(int fila, int columna, const QString& texto);
    // Enters and leaves a cell without typing.
    bool pasar(int fila, int columna);
    // Ends an edit in progress as Enter does: the typed value goes in and the leaving check runs.
    void terminar_edicion();

protected:
    bool edit(const QModelIndex& indice, EditTrigger disparo, QEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    void aceptar(QWidget* editor);
    Entrada al_entrar_;
    Salida al_salir_;
    QPersistentModelIndex editando_;
    zv::Valor al_entrar_valor_;
};

}  // namespace ui
