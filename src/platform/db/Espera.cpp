#include "platform/db/Espera.h"

namespace db {

namespace {
constexpr qint64 kEntreAvisos = 100;
}

void Espera::inicia()
{
    reloj_.start();
    ultimoAviso_ = 0;
    avisado_ = false;
    abandonada_ = false;
}

void Espera::termina()
{
    if (avisado_ && observador_)
        observador_->terminoLaEspera();
    avisado_ = false;
    reloj_.invalidate();
}

bool Espera::sigue()
{
    if (!reloj_.isValid())
        reloj_.start();
    const qint64 esperado = reloj_.elapsed();
    if (observador_ && esperado - ultimoAviso_ >= kEntreAvisos) {
        ultimoAviso_ = esperado;
        avisado_ = true;
        // Once given up the observer is still told, so the windows keep
        // painting while the call winds down.
        if (!observador_->sigueEsperando(esperado))
            abandonada_ = true;
    }
    return !abandonada_;
}

}  // namespace db
