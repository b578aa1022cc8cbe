#pragma once
// Domain lookup lists over the general registers: drop-down lists that fill themselves from
// the database on first need (shown, opened, a value set or read: ui::cmb::preparar), each
// through its own data-service call, and keep only their rows. The catalogue lists (cmbmotivo, cmbcategoria, cmbestpared, cmbpisos) add an entry
// with F3 through the catalogue's editor and then choose it.
#include <QString>
#include <functional>

#include "members/generales.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

// One member of the family: where its rows come from, which it keeps and in what order, the
// shown and bound columns, and the editor that F3 opens (empty: none).
struct DescLista {
    std::function<datos::Generales::Consulta()> filas;
    std::function<bool(const zv::Cursor&, int)> conservar;  // null: every row
    QString orden;                                          // empty: the server's order
    bool descendente = false;
    QString mostrado, identificador;
    QString editor;
};

class cmb_lista : public ui::cmb {
    Q_OBJECT
public:
    cmb_lista(DescLista d, QWidget* padre);
    // Clears the value and the rows and fills the list again with the same filter; false when
    // the data service failed (the list is then empty).
    bool cargar_datos();

protected:
    void llenar() override { cargar_datos(); }
    void keyPressEvent(QKeyEvent* e) override;
    // Chosen after the first fill, when it is listed.
    QString valor_inicial_;
    // The editor's arguments for a new entry.
    virtual ui::Argumentos argumentos_editor() const { return {}; }
    DescLista d_;

private:
    void agregar_con_editor();
};

class cmbcategoria : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbcategoria(QWidget* padre = nullptr);
};

class cmbestpared : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbestpared(QWidget* padre = nullptr);
};

class cmbpisos : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbpisos(QWidget* padre = nullptr);
};

// `tipo` "A" reasons of admission, "B" of withdrawal; required: crear() without it shows
// "Asigne el tipo de motivo" and gives no list.
class cmbmotivo : public cmb_lista {
    Q_OBJECT
public:
    static cmbmotivo* crear(const QString& tipo, QWidget* padre = nullptr);
    const QString& tipo() const { return tipo_; }

protected:
    ui::Argumentos argumentos_editor() const override { return {QString(), tipo_}; }

private:
    cmbmotivo(const QString& tipo, QWidget* padre);
    QString tipo_;
};

// Stalls without a current holder.
class cmbpuestos : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbpuestos(QWidget* padre = nullptr);
};

// Types of received correspondence.
class cmbtdocrec : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbtdocrec(QWidget* padre = nullptr);
};

// Active users: the staff member's names, then the user name in brackets; bound to id_usuario.
// A user without a staff record shows the bracketed user name alone.
class cmbuser : public cmb_lista {
    Q_OBJECT
public:
    explicit cmbuser(QWidget* padre = nullptr);
};

// Periods, newest first; without mostrar_futuros none after the workstation's month;
// iniciar_periodo_actual chooses the workstation's month when it is listed.
class cmbperiodo : public cmb_lista {
    Q_OBJECT
public:
    struct Diseno {
        bool mostrar_futuros = false;
        bool iniciar_periodo_actual = false;
    };
    explicit cmbperiodo(QWidget* padre = nullptr) : cmbperiodo(Diseno{}, padre) {}
    cmbperiodo(Diseno d, QWidget* padre = nullptr);
};

}  // namespace members
