/*
 * Registers screens and programs by name and opens them from code or from a text command such as
 * DO FORM clientes WITH 5. analizar_comando() parses the text with Lector, and ejecutar_comando()
 * then calls the program or opens the screen. Screens go through abrir_con_modo(), which creates
 * the form, checks its arguments, runs init(), shows it and, if modal, collects retorno. While a
 * GuionPantallas is installed, modal screens are answered by its queued actions instead of the
 * user, and openings are noted in it.
 */
#include "ui/pantallas.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include "zentavo/contexto.h"

namespace ui {

namespace {

struct Registros {
    QHash<QString, FabricaPantalla> pantallas;
    QHash<QString, Programa> programas;
    std::shared_ptr<GuionPantallas> guion;
};

Registros& registros() {
    // Built on first use, so screens can be registered during static initialization in whatever
    // order.
    static Registros r;
    return r;
}

// Names are stored and searched in this form, so " Clientes " and "clientes" are the same screen.
QString clave(const QString& nombre) { return nombre.trimmed().toLower(); }

void mostrar_error_comando(const QString& motivo) {
    zv::mensajes().mostrar(QStringLiteral("Error ejecutando comando: ") + motivo, QStringLiteral("Error"),
                           zv::Botones::Ok, zv::Icono::Error);
}

enum class Modo { SegunPantalla, Modal, NoModal };

// The result tells three cases apart: error is set when the screen could not be prepared, abierta
// is false without an error when init() refused, and abierta is true once it opened. A modal form
// is deleted here after its retorno is copied; a non-modal one is handed back in pantalla and
// frees itself when closed.
Apertura abrir_con_modo(const QString& nombre, const Argumentos& args, QWidget* padre, Modo modo) {
    Apertura a;
    const auto it = registros().pantallas.constFind(clave(nombre));
    // A name registered with an empty factory counts as missing, since calling it would throw.
    if (it == registros().pantallas.constEnd() || !*it) {
        a.error = QStringLiteral("no existe la pantalla ") + nombre.trimmed();
        return a;
    }
    if (!padre) padre = QApplication::activeWindow();
    form_base* p = (*it)(padre);
    if (!p) {
        a.error = QStringLiteral("no se pudo crear la pantalla ") + nombre.trimmed();
        return a;
    }
    p->setObjectName(clave(nombre));
    const int declarados = p->num_argumentos();
    if (static_cast<int>(args.size()) > declarados) {
        a.error = QStringLiteral("la pantalla %1 recibe a lo más %2 argumentos").arg(clave(nombre)).arg(declarados);
        delete p;
        return a;
    }
    Argumentos completos = args;
    // Too many arguments are an error, but missing ones are filled with default values: a form
    // that declares 3 and gets 1 can still read all three positions in init().
    completos.resize(static_cast<size_t>(declarados));

    // Its own shared reference keeps the script alive even if an action installs another one
    // meanwhile.
    std::shared_ptr<GuionPantallas> guion = registros().guion;
    GuionPantallas::Anotacion nota{clave(nombre), completos, false, zv::Valor()};

    if (!p->init(completos)) {
        // Refused by its start step: never shown.
        delete p;
        // A refused opening is noted too, with mostrada still false.
        if (guion) guion->anotar(std::move(nota));
        return a;
    }
    a.abierta = true;
    nota.mostrada = true;

    // Read after init(), so a form can still change its modality there; form_base starts as modal.
    const bool modal = modo == Modo::Modal || (modo == Modo::SegunPantalla && p->isModal());
    if (!modal) {
        p->setModal(false);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        a.pantalla = p;
        // Noted while the form is still open, so its retorno stays empty in the note.
        if (guion) guion->anotar(std::move(nota));
        return a;
    }

    // The form may be deleted while its action or its event loop runs. The pointer then becomes
    // null, retorno stays empty and nothing is deleted twice.
    QPointer<form_base> vigilada(p);
    if (guion) {
        if (auto accion = guion->tomar(clave(nombre))) (*accion)(*p);
        // With no action queued, or one that leaves the form open, it is closed here so the script
        // does not wait. done() skips confirmar_cierre() and the sin_cierre_ check, which could
        // keep the form open.
        if (vigilada && !vigilada->cerrado()) vigilada->done(QDialog::Rejected);
    } else {
        p->setModal(true);
        p->exec();
        // exec() also returns when the dialog is merely hidden; done() then makes sure the closing
        // step has run.
        if (vigilada && !vigilada->cerrado()) vigilada->done(QDialog::Rejected);
    }
    if (vigilada) {
        a.retorno = vigilada->retorno;
        delete vigilada.data();
    }
    if (guion) {
        nota.retorno = a.retorno;
        guion->anotar(std::move(nota));
    }
    return a;
}

// --- command parsing ---

class Lector {
public:
    explicit Lector(const QString& t) : t_(t) {}

    void blancos() {
        while (i_ < t_.size() && t_.at(i_).isSpace()) ++i_;
    }
    bool fin() {
        blancos();
        return i_ >= t_.size();
    }
    // A word of letters, digits and "_" starting with a letter; empty when none is here.
    QString palabra() {
        blancos();
        const qsizetype inicio = i_;
        if (i_ < t_.size() && t_.at(i_).isLetter()) {
            ++i_;
            while (i_ < t_.size() && (t_.at(i_).isLetterOrNumber() || t_.at(i_) == u'_')) ++i_;
        }
        return t_.mid(inicio, i_ - inicio);
    }
    // Consumes c only when it comes next; otherwise just the blanks before it are skipped.
    bool simbolo(QChar c) {
        blancos();
        if (i_ < t_.size() && t_.at(i_) == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Reads one literal, chosen by its first characters, and leaves the position right after it.
    // Failure returns nullopt with the reason in error, which must not be null.
    std::optional<zv::Valor> argumento(QString* error) {
        blancos();
        if (i_ >= t_.size()) {
            *error = QStringLiteral("falta un argumento");
            return std::nullopt;
        }
        const QChar c = t_.at(i_);
        if (c == u'"' || c == u'\'') {
            // The text ends at the next quote of the same kind, without escapes: 'a"b' is valid
            // and gives a"b.
            const qsizetype cierre = t_.indexOf(c, i_ + 1);
            if (cierre < 0) {
                *error = QStringLiteral("texto sin cerrar");
                return std::nullopt;
            }
            const QString texto = t_.mid(i_ + 1, cierre - i_ - 1);
            i_ = cierre + 1;
            return zv::Valor(texto);
        }
        if (c == u'-' || c.isDigit()) {
            const qsizetype inicio = i_;
            if (c == u'-') ++i_;
            // Marks the place after the sign, so a lone "-" is found to have no digits.
            const qsizetype digitos = i_;
            while (i_ < t_.size() && t_.at(i_).isDigit()) ++i_;
            if (i_ == digitos) {
                *error = QStringLiteral("número mal escrito");
                return std::nullopt;
            }
            if (i_ < t_.size() && t_.at(i_) == u'.') {
                ++i_;
                const qsizetype decimales = i_;
                while (i_ < t_.size() && t_.at(i_).isDigit()) ++i_;
                // "5." is refused: a point needs at least one digit after it.
                if (i_ == decimales) {
                    *error = QStringLiteral("número mal escrito");
                    return std::nullopt;
                }
            }
            const auto d = zv::Decimal::desde_texto(t_.mid(inicio, i_ - inicio));
            if (!d) {
                *error = QStringLiteral("número mal escrito");
                return std::nullopt;
            }
            return zv::Valor(*d);
        }
        if (t_.mid(i_, 2) == QLatin1String("{^")) {
            const qsizetype cierre = t_.indexOf(u'}', i_);
            // Only real dates pass: {^2024-02-29} is accepted and {^2024-02-30} is not. A missing
            // brace leaves an invalid date, which fails in the same check.
            const QDate f = cierre < 0 ? QDate()
                                       : QDate::fromString(t_.mid(i_ + 2, cierre - i_ - 2).trimmed(),
                                                           QStringLiteral("yyyy-MM-dd"));
            if (!f.isValid()) {
                *error = QStringLiteral("fecha mal escrita");
                return std::nullopt;
            }
            i_ = cierre + 1;
            return zv::Valor(f);
        }
        // Both words give the default value that also fills missing arguments, so a screen cannot
        // tell them apart.
        for (const QString& falso : {QStringLiteral(".F."), QStringLiteral(".NULL.")}) {
            if (t_.mid(i_, falso.size()).compare(falso, Qt::CaseInsensitive) == 0) {
                i_ += falso.size();
                return zv::Valor();
            }
        }
        *error = QStringLiteral("argumento no válido en la posición %1").arg(i_ + 1);
        return std::nullopt;
    }

private:
    // Not a copy, so the text must outlive the reader.
    const QString& t_;
    qsizetype i_ = 0;
};

bool es(const QString& palabra, const char* clave_) { return palabra.compare(QLatin1String(clave_), Qt::CaseInsensitive) == 0; }

}  // namespace

void registrar_pantalla(const QString& nombre, FabricaPantalla fabrica) {
    // Registering a name again replaces its earlier factory.
    registros().pantallas.insert(clave(nombre), std::move(fabrica));
}

bool existe_pantalla(const QString& nombre) { return registros().pantallas.contains(clave(nombre)); }

QStringList pantallas_registradas() {
    QStringList l = registros().pantallas.keys();
    // QHash returns its keys in no fixed order.
    l.sort();
    return l;
}

void registrar_programa(const QString& nombre, Programa programa) {
    registros().programas.insert(clave(nombre), std::move(programa));
}

bool existe_programa(const QString& nombre) { return registros().programas.contains(clave(nombre)); }

bool ejecutar_programa(const QString& nombre, const Argumentos& args) {
    const auto it = registros().programas.constFind(clave(nombre));
    if (it == registros().programas.constEnd() || !*it) {
        mostrar_error_comando(QStringLiteral("no existe el programa ") + clave(nombre));
        return false;
    }
    (*it)(args);
    return true;
}

Apertura abrir(const QString& nombre, const Argumentos& args, QWidget* padre) {
    return abrir_con_modo(nombre, args, padre, Modo::SegunPantalla);
}
Apertura abrir_modal(const QString& nombre, const Argumentos& args, QWidget* padre) {
    return abrir_con_modo(nombre, args, padre, Modo::Modal);
}
Apertura abrir_no_modal(const QString& nombre, const Argumentos& args, QWidget* padre) {
    return abrir_con_modo(nombre, args, padre, Modo::NoModal);
}

// A screen refused by init() shows no error here and returns an empty value.
zv::Valor abrir_pantalla(const QString& nombre, const Argumentos& args, QWidget* padre) {
    Apertura a = abrir(nombre, args, padre);
    if (!a.error.isEmpty()) mostrar_error_comando(a.error);
    return a.retorno;
}

std::optional<Comando> analizar_comando(const QString& texto, QString* error) {
    QString motivo;
    auto fallo = [&](const QString& m) -> std::optional<Comando> {
        // The reason is followed by the command itself, as in "falta el nombre: DO FORM".
        if (error) *error = m + QStringLiteral(": ") + texto.trimmed();
        return std::nullopt;
    };
    Lector l(texto);
    if (l.fin()) return fallo(QStringLiteral("comando vacío"));
    if (!es(l.palabra(), "DO")) return fallo(QStringLiteral("se esperaba DO"));
    Comando c;
    QString nombre = l.palabra();
    // Without FORM, the word after DO is already the program's name: DO cierre runs cierre.
    if (es(nombre, "FORM")) {
        nombre = l.palabra();
    } else {
        c.es_pantalla = false;
    }
    if (nombre.isEmpty()) return fallo(QStringLiteral("falta el nombre"));
    // Lower case as in clave(), because ejecutar_comando() looks programs up with this name
    // directly.
    c.nombre = nombre.toLower();
    if (!l.fin()) {
        if (!es(l.palabra(), "WITH")) return fallo(QStringLiteral("se esperaba WITH"));
        // WITH needs at least one argument and each comma another, so "WITH 1," fails with "falta
        // un argumento".
        do {
            auto v = l.argumento(&motivo);
            if (!v) return fallo(motivo);
            c.argumentos.push_back(*v);
        } while (l.simbolo(u','));
        // Catches "WITH 1 2", where the missing comma ended the loop.
        if (!l.fin()) return fallo(QStringLiteral("texto sobrante"));
    }
    return c;
}

bool ejecutar_comando(const QString& texto, QWidget* padre) {
    QString error;
    const std::optional<Comando> c = analizar_comando(texto, &error);
    if (!c) {
        mostrar_error_comando(error);
        return false;
    }
    if (!c->es_pantalla) {
        const auto it = registros().programas.constFind(c->nombre);
        if (it == registros().programas.constEnd() || !*it) {
            mostrar_error_comando(QStringLiteral("no existe el programa ") + c->nombre);
            return false;
        }
        (*it)(c->argumentos);
        // Means the program was called; it says nothing about its result.
        return true;
    }
    const Apertura a = abrir(c->nombre, c->argumentos, padre);
    if (!a.error.isEmpty()) {
        mostrar_error_comando(a.error);
        return false;
    }
    // Also true when init() refused the screen, since that sets no error.
    return true;
}

void GuionPantallas::responder(const QString& pantalla, Accion accion) {
    // Actions for the same screen queue up; tomar() hands out the oldest first, one per opening.
    acciones_.emplace_back(clave(pantalla), std::move(accion));
}

void GuionPantallas::responder_con(const QString& pantalla, const zv::Valor& retorno) {
    // retorno is captured by value, because the action runs later, when the screen opens.
    responder(pantalla, [retorno](form_base& p) {
        p.retorno = retorno;
        p.cerrar();
    });
}

QStringList GuionPantallas::pantallas() const {
    QStringList l;
    for (const Anotacion& a : aperturas_) l << a.pantalla;
    return l;
}

std::optional<GuionPantallas::Accion> GuionPantallas::tomar(const QString& pantalla) {
    const QString k = clave(pantalla);
    for (auto it = acciones_.begin(); it != acciones_.end(); ++it) {
        if (it->first == k) {
            // Moved out first, because erase() destroys the entry.
            Accion a = std::move(it->second);
            acciones_.erase(it);
            return a;
        }
    }
    return std::nullopt;
}

// Returns the script it replaces so the caller can put it back; installing null lets modal screens
// run with the user again.
std::shared_ptr<GuionPantallas> instalar_guion_pantallas(std::shared_ptr<GuionPantallas> guion) {
    std::shared_ptr<GuionPantallas> previo = std::move(registros().guion);
    registros().guion = std::move(guion);
    return previo;
}

}  // namespace ui
