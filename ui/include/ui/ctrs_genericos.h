#pragma once
// The everyday controls of every screen. Screens give each control its name as Qt object name
// (setObjectName("txtnombre")), so tests and the screens themselves find it by that name.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "ui/modelo_cursor.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace ui {

// Text box: every letter typed (or pasted) turns into a capital. Screens use it for texts,
// numbers, dates and times alike. Boxes that keep the case typed (a person's tax-portal user
// and key) call set_mayusculas(false). perdio_foco() is the box's lost-focus step.
class txt : public QLineEdit {
    Q_OBJECT
public:
    explicit txt(QWidget* padre = nullptr);
    void set_mayusculas(bool si) { mayusculas_ = si; }
    bool mayusculas() const { return mayusculas_; }
    QString value() const { return text(); }

signals:
    void perdio_foco();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void a_mayusculas(const QString& escrito);
    bool mayusculas_ = true;
};

// Password box: keeps the case typed, shows "*" for every character, at most 20 characters.
// clave() is the typed password trimmed of blanks, as it is hashed or compared.
class txtclave : public txt {
    Q_OBJECT
public:
    explicit txtclave(QWidget* padre = nullptr);
    QString clave() const { return text().trimmed(); }
};

// Multi-line text box: capitals as txt; at most 245 characters, or fewer where its column holds
// fewer (set_maximo).
class edtlargo : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaximo = 245;
    explicit edtlargo(QWidget* padre = nullptr);
    QString value() const { return toPlainText(); }
    void set_value(const QString& t) { setPlainText(t.left(maximo_)); }
    void set_maximo(int n) { maximo_ = n; }
    int maximo() const { return maximo_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* origen) override;

private:
    void insertar(QString t);
    int maximo_ = kMaximo;
};

// Numeric box: starts at 0; nine integer digits shown with thousands separators, followed by as
// many decimal digits as parameter set01 said when the box was built ("999,999,999.99" for 2).
// While it has the focus it shows the plain number being typed.
class txtnumdec : public txt {
    Q_OBJECT
public:
    static constexpr int kDigitosEnteros = 9;
    explicit txtnumdec(QWidget* padre = nullptr);
    // `decimales` in place of set01 (screens that fix their own places).
    txtnumdec(int decimales, QWidget* padre);
    // A narrower box: `enteros` integer digits ("99,999.99" is 5 and 2).
    txtnumdec(int enteros, int decimales, QWidget* padre);

    // The integer nines grouped by thousands, then "." and one 9 per decimal ("999,999,999.99").
    QString mascara() const;
    int decimales() const { return decimales_; }
    int enteros() const { return enteros_; }
    zv::Decimal valor() const;
    void set_valor(const zv::Decimal& d);
    // A box whose amount may be below zero (an owed sum, a withdrawal) takes and shows a leading
    // "-"; by default the box shows the amount without its sign.
    void set_con_signo(bool si);
    bool con_signo() const { return con_signo_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void preparar();
    QString formateado(const zv::Decimal& d) const;
    int decimales_ = 2;
    int enteros_ = kDigitosEnteros;
    bool con_signo_ = false;
};

// Drop-down list of two columns: the text shown across the control and the hidden identifier
// that is its value (bound column 2). Only listed items can be chosen.
// click() is where screens put their reaction to a choice (a pick with the mouse or the keys,
// and Enter); salida() is the list's lost-focus step.
// Enter with nothing chosen chooses the first item; then click() and salida() run, as if the
// user had picked the item and left the list. Lists that must not choose on Enter (the
// catalogue lists that add an entry with F3) call set_enter_elige_primero(false).
class cmb : public QComboBox {
    Q_OBJECT
public:
    explicit cmb(QWidget* padre = nullptr);

    // Re-applies the two-column layout: nothing editable, popup as wide as the control.
    void setear_combo();
    void agregar(const QString& mostrado, const QString& valor);
    void limpiar();  // rows and value
    // The identifier of the chosen row; empty when none is chosen.
    QString value() const;
    // Chooses the row of that identifier; one not listed leaves nothing chosen. Fires no click.
    void set_value(const QString& valor);
    QString texto_mostrado() const {
        preparar();
        return currentIndex() < 0 ? QString() : currentText();
    }
    // The item index counted from 1 (0 when none is chosen).
    int indice() const {
        preparar();
        return currentIndex() + 1;
    }
    // A list whose rows come from the server fills itself on first need (shown, opened, a value
    // set or read, or this call), never when it is built: a screen's lists cost no round trip
    // until they are used. A list filled by its owner has nothing to fill.
    void preparar() const;

    void set_enter_elige_primero(bool si) { enter_elige_primero_ = si; }
    bool enter_elige_primero() const { return enter_elige_primero_; }

signals:
    void click();
    void salida();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showPopup() override;
    void showEvent(QShowEvent* e) override;
    // Fills the rows; run once, by preparar(). An explicit refill marks the list filled.
    virtual void llenar() {}
    void marcar_llena() { llena_ = true; }

private:
    bool enter_elige_primero_ = true;
    mutable bool llena_ = false;
};

// List box with the same two columns as cmb.
class lst : public QListWidget {
    Q_OBJECT
public:
    explicit lst(QWidget* padre = nullptr);
    void agregar(const QString& mostrado, const QString& valor);
    void limpiar();
    QString value() const;
    void set_value(const QString& valor);
    QString texto_mostrado() const;

signals:
    void click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A cmb of the posted periods of one entry type (id_tipo, such as "02").
class cmbpercontabilizados : public cmb {
    Q_OBJECT
public:
    explicit cmbpercontabilizados(QWidget* padre = nullptr);
    QString id_tipo;
    // False, leaving the list as it was, without id_tipo. Otherwise empties the list and refills
    // it with the periods (nomperiodo shown, id_periodo bound, both trimmed) in the order given;
    // a failed query leaves it empty (the gateway has shown its message).
    bool cargar_periodos();

    // Where the periods come from: by default the accounting query
    // ctb_periodos_contabilizados_x_tipo_asiento; tests and the program may replace it.
    using Fuente = std::function<std::optional<zv::Cursor>(const QString& id_tipo)>;
    static void set_fuente(Fuente f);
};

// Grid over a Cursor: whole-row single selection, no row-mark column, vertical scroll bar only,
// cells in a small font and headers one size larger.
// Columns follow one rule: each is as wide as its caption and its content (a width the screen or
// the user gave is its starting width, widened to its caption), and the widest text column that
// holds words (a name, a description) takes the width left; a check-box or code column never
// stretches. A screen that sets a column to QHeaderView::Stretch chooses that column itself.
// The layout runs by itself after a change of rows, columns or captions, and on a resize; the
// first time it is on screen, a dialog too narrow for it is widened as far as the screen allows.
class grddatos : public QTableView {
    Q_OBJECT
public:
    explicit grddatos(QWidget* padre = nullptr);
    ModeloCursor& modelo() { return *modelo_; }
    void set_cursor(zv::Cursor c);
    const zv::Cursor& cursor() const { return modelo_->cursor(); }
    void set_encabezados(const QStringList& e) { modelo_->set_encabezados(e); }
    // Starting widths by column; 0 hides the column.
    void set_anchos(const std::vector<int>& anchos);
    // The chosen row, or -1.
    int fila_actual() const;
    void set_fila_actual(int fila);

    // Lays the columns out now (it otherwise runs once the screen's own set-up is done).
    void ajustar_columnas();
    // The column that takes the width left, or -1.
    int columna_estirada() const { return estirada_; }

    // Keeps the first n columns in view while the grid scrolls sideways: a second view
    // ("grdfijas") over the same model and selection, laid over the grid's left edge. Once.
    void set_columnas_fijas(int n);
    // That view, or nullptr.
    QTableView* vista_fija() const { return fija_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void programar_ajuste();
    void repartir();
    void ensanchar_pantalla();
    int ancho_contenido(int columna) const;
    bool de_texto(int columna) const;

    ModeloCursor* modelo_;
    QTableView* fija_ = nullptr;
    QHash<int, int> dados_;  // widths given by the screen or the user, by column
    QHash<int, int> naturales_;
    int estirada_ = -1;
    int columnas_ = 0;
    bool ajustando_ = false;
    bool pendiente_ = false;
    bool ensanchada_ = false;
};

// Catalogue grid of three columns "Id. ", "Descripción" and "Activo" (a check box); a double
// click presses the screen's edit button btneditar1.
class grdlista : public grddatos {
    Q_OBJECT
public:
    explicit grdlista(QWidget* padre = nullptr);
    void set_cursor(zv::Cursor c);
};

// Push button without a caption of its own; Enter on it presses it.
class btn : public QPushButton {
    Q_OBJECT
public:
    explicit btn(QWidget* padre = nullptr);
    explicit btn(const QString& caption, QWidget* padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class btnnuevo : public btn {
    Q_OBJECT
public:
    explicit btnnuevo(QWidget* padre = nullptr) : btn(QStringLiteral("&Nuevo Registro"), padre) {}
};
class btneditar : public btn {
    Q_OBJECT
public:
    explicit btneditar(QWidget* padre = nullptr) : btn(QStringLiteral("&Editar Registro"), padre) {}
};
class btngrabar : public btn {
    Q_OBJECT
public:
    explicit btngrabar(QWidget* padre = nullptr) : btn(QStringLiteral("&Grabar"), padre) {}
};
class btncancelar : public btn {
    Q_OBJECT
public:
    explicit btncancelar(QWidget* padre = nullptr) : btn(QStringLiteral("&Cancelar"), padre) {}
};

// Check box of value 0 (clear) or 1 (ticked).
class chk : public QCheckBox {
    Q_OBJECT
public:
    explicit chk(QWidget* padre = nullptr);
    explicit chk(const QString& caption, QWidget* padre = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    void set_value(int v) { setChecked(v != 0); }
};

// Option group: value 0 (no option chosen) at start, so that a screen can demand a choice;
// options count from 1 and are named Option1, Option2...
class opts : public QWidget {
    Q_OBJECT
public:
    explicit opts(QWidget* padre = nullptr, Qt::Orientation orientacion = Qt::Vertical);
    QRadioButton* agregar_opcion(const QString& caption);
    int value() const;
    void set_value(int v);  // 0 clears the choice
    int num_opciones() const;
    QRadioButton* opcion(int n) const;  // 1-based

signals:
    void cambio(int valor);

private:
    QButtonGroup* grupo_;
};

// Spinner stepping between 0 and 99; starts at 0.
class cont : public QSpinBox {
    Q_OBJECT
public:
    explicit cont(QWidget* padre = nullptr);
};

class etiqueta : public QLabel {
    Q_OBJECT
public:
    explicit etiqueta(QWidget* padre = nullptr);
    explicit etiqueta(const QString& texto, QWidget* padre = nullptr);
};

// Page frame with one page ("Page1") unless the screen adds more.
class pf_gen : public QTabWidget {
    Q_OBJECT
public:
    explicit pf_gen(QWidget* padre = nullptr);
    QWidget* pagina(int n) const { return widget(n - 1); }  // 1-based
};

// Framed group of controls; base of the compound controls.
class cnt : public QFrame {
    Q_OBJECT
public:
    explicit cnt(QWidget* padre = nullptr);
};

// Plain picture; names of the program's folders as in the rows ("Graficos\Pngs\x.png").
class imagen : public QLabel {
    Q_OBJECT
public:
    explicit imagen(QWidget* padre = nullptr);
    // False when the file is not there (the picture stays empty).
    bool set_imagen(const QString& ruta);
    void set_ajustar(bool si);  // scaled to the control, proportions kept
    const QString& ruta() const { return ruta_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void pintar();
    QString ruta_;
    QPixmap original_;
    bool ajustar_ = false;
};

class cuadro : public QFrame {
    Q_OBJECT
public:
    explicit cuadro(QWidget* padre = nullptr);
};

class linea : public QFrame {
    Q_OBJECT
public:
    explicit linea(QWidget* padre = nullptr, Qt::Orientation o = Qt::Horizontal);
};

// Report-style list view; the screens set its columns, check boxes and rows themselves.
class lstplus : public QTreeWidget {
    Q_OBJECT
public:
    explicit lstplus(QWidget* padre = nullptr);
};

// Tree view of nodes found by key. A node is added under the node of its parent key (a root node
// when the key is empty or not in the tree); it carries a tag text, and, with casillas on, a tick
// box of its own: a tick never passes to the children or the parent.
class twv : public QTreeWidget {
    Q_OBJECT
public:
    explicit twv(QWidget* padre = nullptr);
    void limpiar();
    // nullptr, adding nothing, for an empty key or one already in the tree.
    QTreeWidgetItem* agregar(const QString& clave, const QString& texto, const QString& clave_padre = QString());
    QTreeWidgetItem* nodo(const QString& clave) const;
    int num_nodos() const { return static_cast<int>(nodos_.size()); }
    // Every node in tree order: a parent before its children, siblings in the order added.
    std::vector<QTreeWidgetItem*> nodos() const;

    // Tick boxes on every node (those added before and after).
    void set_casillas(bool si);
    bool casillas() const { return casillas_; }

    static QString clave(const QTreeWidgetItem* n);
    static QString etiqueta(const QTreeWidgetItem* n);
    static void set_etiqueta(QTreeWidgetItem* n, const QString& t);
    static bool marcado(const QTreeWidgetItem* n);
    static void set_marcado(QTreeWidgetItem* n, bool si);
    static QColor color(const QTreeWidgetItem* n);
    static void set_color(QTreeWidgetItem* n, const QColor& c);
    static bool negrita(const QTreeWidgetItem* n);
    static void set_negrita(QTreeWidgetItem* n, bool si);

signals:
    void nodo_click(QTreeWidgetItem* n);
    void nodo_doble_click(QTreeWidgetItem* n);

private:
    QHash<QString, QTreeWidgetItem*> nodos_;
    bool casillas_ = false;
};

}  // namespace ui
