#pragma once
// The one message service: every box and question of the program goes through it.
// The program installs the Qt boxes (ui::MensajesQt); tests install MensajesGuion, which records
// each box and answers questions from a script.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace zv {

enum class Botones { Ok, OkCancelar, SiNo, SiNoCancelar, ReintentarCancelar };
enum class Icono { Ninguno, Informacion, Exclamacion, Error, Pregunta };
enum class Respuesta { Ok, Cancelar, Si, No, Reintentar };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual Respuesta mostrar(const QString& texto, const QString& titulo, Botones botones, Icono icono) = 0;

    // The system's usual failure box: the text, an empty title, only OK, no icon.
    void aviso(const QString& texto, const QString& titulo = QString(), Icono icono = Icono::Ninguno) {
        mostrar(texto, titulo, Botones::Ok, icono);
    }
    // Yes/No question; true for Yes.
    bool preguntar(const QString& texto, const QString& titulo = QString(), Icono icono = Icono::Pregunta) {
        return mostrar(texto, titulo, Botones::SiNo, icono) == Respuesta::Si;
    }
};

// For tests: records every box; answers from a queue, then with `respuesta_por_omision`
// (OK boxes are answered Ok without consuming the queue). An answer the box cannot give is read
// as its nearest button: Si/Ok/Reintentar as the affirmative one, No/Cancelar as the other
// (Cancelar stays Cancelar on a Si/No/Cancelar box).
class MensajesGuion : public ServicioMensajes {
public:
    struct Caja {
        QString texto;
        QString titulo;
        Botones botones;
        Icono icono;
        Respuesta respuesta;
    };

    Respuesta mostrar(const QString& texto, const QString& titulo, Botones botones, Icono icono) override;

    void responder(Respuesta r) { guion_.push_back(r); }
    Respuesta respuesta_por_omision = Respuesta::No;

    const std::vector<Caja>& cajas() const { return cajas_; }
    QStringList textos() const;
    void limpiar() { cajas_.clear(); guion_.clear(); }

private:
    std::vector<Caja> cajas_;
    std::deque<Respuesta> guion_;
};

// Passing notices ("a passing status line", "a wait text for N seconds"): never blocks.
class ServicioAvisos {
public:
    virtual ~ServicioAvisos() = default;
    virtual void aviso_pasajero(const QString& texto, int segundos = 0) = 0;
};

class AvisosRegistro : public ServicioAvisos {
public:
    void aviso_pasajero(const QString& texto, int segundos = 0) override;
    QStringList avisos;
};

}  // namespace zv
