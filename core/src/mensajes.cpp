#include "zentavo/mensajes.h"

#include <mutex>

namespace zv {

namespace {

// A scripted answer that the box cannot give is read as the box's nearest button, so that a
// script written as Yes/No also drives OK/Cancel and Retry/Cancel boxes.
Respuesta ajustar(Respuesta r, Botones b) {
    const bool afirmativa = r == Respuesta::Si || r == Respuesta::Ok || r == Respuesta::Reintentar;
    switch (b) {
        case Botones::Ok:
            return Respuesta::Ok;
        case Botones::OkCancelar:
            return afirmativa ? Respuesta::Ok : Respuesta::Cancelar;
        case Botones::ReintentarCancelar:
            return afirmativa ? Respuesta::Reintentar : Respuesta::Cancelar;
        case Botones::SiNo:
            return afirmativa ? Respuesta::Si : Respuesta::No;
        case Botones::SiNoCancelar:
            if (r == Respuesta::Cancelar) return Respuesta::Cancelar;
            return afirmativa ? Respuesta::Si : Respuesta::No;
    }
    return r;
}

// Tests run several workstations on threads, and each may be refused at once: the recorded boxes
// and the script are shared, so they are taken one box at a time.
std::mutex& cerrojo_guion() {
    static std::mutex m;
    return m;
}

}  // namespace

Respuesta MensajesGuion::mostrar(const QString& texto, const QString& titulo, Botones botones, Icono icono) {
    const std::lock_guard<std::mutex> bloqueo(cerrojo_guion());
    Respuesta r = Respuesta::Ok;
    if (botones != Botones::Ok) {
        if (!guion_.empty()) {
            r = guion_.front();
            guion_.pop_front();
        } else {
            r = respuesta_por_omision;
        }
        r = ajustar(r, botones);
    }
    cajas_.push_back(Caja{texto, titulo, botones, icono, r});
    return r;
}

QStringList MensajesGuion::textos() const {
    const std::lock_guard<std::mutex> bloqueo(cerrojo_guion());
    QStringList l;
    for (const Caja& c : cajas_) l << c.texto;
    return l;
}

void AvisosRegistro::aviso_pasajero(const QString& texto, int /*segundos*/) { avisos << texto; }

}  // namespace zv
