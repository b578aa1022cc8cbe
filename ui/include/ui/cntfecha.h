#pragma once
// The date pickers: a date box with a button that drops a month calendar over the screen.
// Three generations are in use; all share the calendar (headings "LUN" to "DOM" over 42 day
// buttons Btn1..Btn42 in six rows of seven, Monday first, captions "01".."31").
//   ui::cntfecha                    the newest (month list, year box, previous/next month)
//   ui::selfecha::cntfecha          starts on today, no previous/next, stays open until used
//   ui::ctrs_especificos::cntfecha  months from the server's period table, F3 in the date box
// Screens read value(): the date, or nullopt (the system's false) when there is none. Emptying
// the date box and leaving it clears the value, so a screen never saves a date the user removed.
#include <QDate>
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"
#include "zentavo/valor.h"

class QSpinBox;
class QGridLayout;

namespace ui {

namespace ctrs_mejorados {

// Day button of the calendars.
class btn : public ui::btn {
    Q_OBJECT
public:
    explicit btn(QWidget* padre = nullptr);
};

// Account button: hidden, caption "00"; its click asks its screen to load the sub-accounts of
// id_cuenta (the screen connects cargar_subcuentas).
class btncta : public ui::btn {
    Q_OBJECT
public:
    explicit btncta(QWidget* padre = nullptr);
    QString id_cuenta;

signals:
    void cargar_subcuentas(const QString& id_cuenta);
};

}  // namespace ctrs_mejorados

// The 42 day buttons and their headings.
class calendario : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kAzulHoy{0, 128, 255};

    explicit calendario(QWidget* padre = nullptr);
    // Shows month `mes` of `anio`; with `marcar_hoy` today's button has a blue caption.
    void cargar(int anio, int mes, bool marcar_hoy);
    ctrs_mejorados::btn* boton(int n) const { return botones_.at(static_cast<size_t>(n - 1)); }  // 1..42
    // First and last button shown (0 when none).
    int primer_boton() const;
    int ultimo_boton() const;

signals:
    void dia(int numero);

private:
    std::array<ctrs_mejorados::btn*, 42> botones_{};
};

// The newest picker.
class cntfecha : public QWidget {
    Q_OBJECT
public:
    struct Diseno {
        bool cargar_dia_hoy = false;  // starts with today's date
        bool evita_achique = false;   // once opened the calendar does not close again
    };
    explicit cntfecha(QWidget* padre = nullptr);
    cntfecha(Diseno diseno, QWidget* padre);
    ~cntfecha() override;

    std::optional<QDate> value() const { return value_; }
    // The value as a field value: the date, or null for none.
    zv::Valor valor() const { return value_ ? zv::Valor(*value_) : zv::Valor(); }
    // Holds that value; the date box is not updated.
    void set_value(std::optional<QDate> f) { value_ = f; }
    // The date as typed in the date box, even before the user has left it; nullopt for none.
    std::optional<QDate> fecha_caja() const;
    // Shows a stored date: puts it in the date box and runs the box's leaving step.
    void mostrar_fecha(const QDate& f);

    bool extendido() const { return extendido_; }
    bool cargar_dia_hoy() const { return diseno_.cargar_dia_hoy; }
    bool evita_achique() const { return diseno_.evita_achique; }

    // Opens or closes the calendar.
    void extender();
    // Builds the calendar of the month shown in the month list and the year box.
    void cargar_calentdario();
    // The date box's leaving step.
    void salir_fecha();

    txt* TxtFecha;
    btn* Command1;
    cmb* CmbMes;
    QSpinBox* SpAnio;
    btn* Command2;
    btn* Command3;
    calendario* dias() const { return calendario_; }
    QWidget* panel() const { return panel_; }

signals:
    void cambio_valor();

protected:
    // Locking the control locks the calendar too (it stands over the screen, outside the control).
    void changeEvent(QEvent* e) override;

    enum class Generacion { Nueva, Selfecha };
    cntfecha(Generacion g, Diseno diseno, QWidget* padre);

    void mes_anterior();
    void mes_siguiente();
    void elegir_dia(int dia);
    void abrir_panel(QSize tamano);
    void cerrar_panel();

    Generacion generacion_;
    Diseno diseno_;
    std::optional<QDate> value_;
    bool extendido_ = false;
    QPointer<QFrame> panel_;
    calendario* calendario_;

private:
    void construir();
    void foco_cambiado(QWidget* antes, QWidget* ahora);
};

namespace selfecha {

// The older picker: starts on today, keeps showing the month chosen in its list whatever is
// typed, has no previous/next buttons and stays open until a day or its button is pressed.
class cntfecha : public ui::cntfecha {
    Q_OBJECT
public:
    explicit cntfecha(QWidget* padre = nullptr);
};

}  // namespace selfecha

namespace ctrs_especificos {

// The oldest picker: the month comes from the server's period list (newest first, starting at
// the current period); F3 in the date box or the search button Btn43 opens and closes it; a
// picked day is in value() at once. No mark of today.
class cntfecha : public QWidget {
    Q_OBJECT
public:
    explicit cntfecha(QWidget* padre = nullptr);
    ~cntfecha() override;

    std::optional<QDate> value() const { return value_; }
    zv::Valor valor() const { return value_ ? zv::Valor(*value_) : zv::Valor(); }
    void set_value(std::optional<QDate> f) { value_ = f; }
    bool cargado() const { return cargado_; }
    std::optional<QDate> fecha_caja() const;

    void extender();
    void cargar_calentdario();
    void salir_fecha();

    txt* TxtFecha;
    cmb* CmbPeriodo;
    btn* Btn43;
    calendario* dias() const { return calendario_; }

    // The periods (columns id_periodo "yyyymm", nomperiodo): by default the server's period table
    // through prg_periodo_lista; tests and the program may replace it.
    using Fuente = std::function<std::optional<zv::Cursor>()>;
    static void set_fuente(Fuente f);

signals:
    void cambio_valor();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void elegir_dia(int dia);
    void foco_cambiado(QWidget* antes, QWidget* ahora);
    std::optional<QDate> value_;
    bool cargado_ = false;
    QPointer<QFrame> panel_;
    calendario* calendario_;
};

}  // namespace ctrs_especificos

}  // namespace ui
