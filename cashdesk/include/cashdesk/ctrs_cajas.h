#pragma once
// The opened-fund list: the funds that have an open cash session, showing desc_fondo, bound to
// the opened-fund key "id_control|id_fondo". Filled on first need. With no session it is
// disabled; with exactly one, that one is chosen, the screen's click reaction runs once and the
// list is disabled; with several nothing is chosen.
#include <QString>
#include <QWidget>
#include <QDate>
#include <array>
#include <functional>
#include <optional>

#include "members/ctrs_especificos.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

class QHBoxLayout;

namespace cashdesk {

class cmbfondosop : public members::cmb_lista {
    Q_OBJECT
public:
    explicit cmbfondosop(QWidget* padre = nullptr);
    // The chosen key's two words: the cash session and the fund (empty when none is chosen).
    QString id_control() const;
    QString id_fondo() const;

protected:
    void llenar() override;
};

// A read-only box that takes no focus (dates, times, figures of the server).
ui::txt* caja_lectura(QWidget* padre, const QString& nombre);
// Two controls side by side on one form row (a date and its time).
QHBoxLayout* par(QWidget* a, QWidget* b);
// The sessions the logged-in user may close or count (cjas_x_cerrar_x_usuario) into a list,
// showing the fund, bound to id_control; `vacia` is said and false returned when there is none.
// With exactly one it is chosen and the list locked, and `elegir` runs. The rows come back.
std::optional<zv::Cursor> llenar_cajas_usuario(ui::cmb* lista, const QString& vacia, const std::function<void()>& elegir);
// The closing date and time of a choice, shown as dd/mm/yyyy and HH:MM.
void marcar_ahora(ui::txt* fecha, ui::txt* hora, QDate* dia, QString* hh_mm);
// The logged-in user's id_usuario.
QString usuario_actual();
// The typed password (blanks around it dropped) against the logged-in user's stored hash; an
// empty one and a wrong one are refused with their messages.
bool clave_aceptada(const QString& clave);

// An amount shown with two places and thousands ("999,999.99"), its sign kept: a closing or an
// adjustment may be negative. Read-only unless the screen lets it be typed (then "-" may lead).
class txtimporte : public ui::txt {
    Q_OBJECT
public:
    explicit txtimporte(QWidget* padre = nullptr);
    zv::Decimal valor() const;
    void set_valor(const zv::Decimal& d);
    void set_lectura(bool si);
    // Shows a text in place of the amount (the count's expected amount masked), keeping it.
    void ocultar(const QString& mascara);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    zv::Decimal valor_;
    bool oculto_ = false;
};

// The eleven counts of notes and coins of a closing or a cash count, each 0 to 999, with the
// value of the pieces recomputed at every change (cambio()).
class cnt_dinero : public QWidget {
    Q_OBJECT
public:
    struct Pieza {
        const char* columna;  // cja_detalle_cierre_caja's column
        const char* etiqueta;
        const char* valor;
    };
    static const std::array<Pieza, 11>& piezas();

    explicit cnt_dinero(QWidget* padre = nullptr);
    ui::cont* contador(int i) const { return contadores_[static_cast<std::size_t>(i)]; }
    ui::cont* contador(const QString& columna) const;
    zv::Decimal total() const;
    void reiniciar();
    // The eleven counts into a denomination record, by column.
    void a_registro(zv::Registro& r) const;

signals:
    void cambio();

private:
    std::array<ui::cont*, 11> contadores_{};
};

}  // namespace cashdesk
