#pragma once
// Rounds taking turns: the writer under test for round v (0, 1, ...), then its reference (the
// batched insert of that round's rows, or the spreadsheet filler), each side keeping its best
// time, so that a burst of other work on the machine does not decide the figure. Each side
// answers its seconds, 0 when it failed; false when a round failed.
#include <algorithm>

namespace zv::banco {

inline constexpr int kRondas = 3;

template <class Corrida, class Referencia>
bool mejores_de_rondas(Corrida&& corrida, Referencia&& referencia, double& t_corrida, double& t_referencia) {
    for (int v = 0; v < kRondas; ++v) {
        const double c = corrida(v);
        const double r = c > 0 ? referencia(v) : 0.0;
        if (c <= 0 || r <= 0) return false;
        t_corrida = v == 0 ? c : std::min(t_corrida, c);
        t_referencia = v == 0 ? r : std::min(t_referencia, r);
    }
    return true;
}

}  // namespace zv::banco
