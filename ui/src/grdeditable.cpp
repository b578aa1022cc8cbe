#include "ui/grdeditable.h"

#include <QLineEdit>

namespace ui {

grdeditable::grdeditable(QWidget* padre) : grddatos(padre) {
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void grdeditable::cambiar(int fila, const QString& columna, const zv::Valor& v) {
    modelo().modificar([&](zv::Cursor& c) { c.set_valor(fila, columna, v); });
}

bool grdeditable::edit(const QModelIndex& indice, EditTrigger disparo, QEvent* evento) {
    // Only a trigger that would open an editor asks the screen (moving the current cell does not).
    const bool abre = disparo == QAbstractItemView::AllEditTriggers || (editTriggers() & disparo);
    if (!abre || !indice.isValid() || !modelo().columna_editable(indice.column()))
        return QTableView::edit(indice, disparo, evento);
    if (editando_.isValid()) {
        if (indexWidget(editando_)) return false;
        editando_ = QPersistentModelIndex();  // its editor went without closeEditor
    }
    // A click on the chosen cell only starts Qt's wait for a double click; the delayed edit comes
    // back here with AllEditTriggers, and the screen is asked then.
    if (disparo == QAbstractItemView::SelectedClicked) return QTableView::edit(indice, disparo, evento);
    if (al_entrar_ && !al_entrar_(indice.row(), indice.column())) return false;
    if (!QTableView::edit(indice, disparo, evento)) return false;
    // Qt may answer true without opening an editor (a delegate that took the event).
    if (!indexWidget(indice)) return true;
    editando_ = indice;
    al_entrar_valor_ = cursor().valor(indice.row(), indice.column());
    return true;
}

void grdeditable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) {
    const QPersistentModelIndex i = editando_;
    editando_ = QPersistentModelIndex();
    // The check runs before any move to the next cell, so a value put back is the one shown.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (i.isValid() && al_salir_) al_salir_(i.row(), i.column(), al_entrar_valor_);
    (void)pista;
}

// What Enter on the editor does (the delegate queues it): the value goes in and the editor closes.
void grdeditable::aceptar(QWidget* editor) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

void grdeditable::terminar_edicion() {
    if (!editando_.isValid()) return;
    if (QWidget* editor = indexWidget(editando_)) aceptar(editor);
    else editando_ = QPersistentModelIndex();
}

bool grdeditable::escribir(int fila, int columna, const QString& texto) {
    const QModelIndex i = modelo().index(fila, columna);
    setCurrentIndex(i);
    if (!edit(i, QAbstractItemView::EditKeyPressed, nullptr)) return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(i));
    if (!editor) return false;
    editor->setText(texto);
    aceptar(editor);
    return true;
}

bool grdeditable::pasar(int fila, int columna) {
    const QModelIndex i = modelo().index(fila, columna);
    setCurrentIndex(i);
    if (!edit(i, QAbstractItemView::EditKeyPressed, nullptr)) return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(i));
    if (!editor) return false;
    aceptar(editor);
    return true;
}

}  // namespace ui
