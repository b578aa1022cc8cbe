#pragma once
// The lookup lists over the accounting data service, of the registers' list family
// (members::cmb_lista): active journal-entry types, and tax-document types by whether the
// cooperative issues or receives them. They live here, beside the service they read, so that the
// registers' library does not link accounting.
#include <QString>
#include <memory>

#include "members/ctrs_especificos.h"

namespace accounting {

// Active entry types (estado 1) in the server's order: descripcion / id_tipo_asiento.
class cmbtasiento : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbtasiento(QWidget* padre = nullptr);
};

// Document types with estado 1 and valor_inverso 0 that are issued (`opcion` "E", emite 1) or
// received ("R", recepcion 1), by descripcion: descripcion / id_doctrib. Without `opcion` the list
// fills nothing when created, and cargar_datos shows "Debe de asignar una opcion de recepción o
// emision" and gives false with the list left empty.
class cmbdoctrib : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbdoctrib(const QString& opcion = QString(), QWidget* padre = nullptr);
    const QString& opcion() const { return *opcion_; }
    void set_opcion(const QString& opcion);
    bool cargar_datos();

private:
    cmbdoctrib(std::shared_ptr<QString> opcion, QWidget* padre);
    std::shared_ptr<QString> opcion_;  // shared with the list's filter
};

// Received document types with estado 1, credit notes too, by descripcion: descripcion /
// id_doctrib.
class cmbdocrecibe : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbdocrecibe(QWidget* padre = nullptr);
};

// Active detraction rates in the server's order, shown "id - descripcion": the id is the value.
class cmbdetraccion : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbdetraccion(QWidget* padre = nullptr);
};

}  // namespace accounting
