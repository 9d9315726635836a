#include "platform/db/Espera.h"

namespace db {

namespace {
// In nanoseconds: calls shorter than a millisecond add up too.
constexpr qint64 kEntreAvisos = qint64(kMilisegundosEntreAvisos) * 1'000'000;
}  // namespace

void Espera::inicia()
{
    reloj_.start();
    ultimoAviso_ = 0;
    avisado_ = false;
    abandonada_ = false;
}

void Espera::termina()
{
    if (reloj_.isValid())
        deLlamadasAnteriores_ += reloj_.nsecsElapsed() - ultimoAviso_;
    if (avisado_ && observador_)
        observador_->terminoLaEspera();
    avisado_ = false;
    reloj_.invalidate();
}

bool Espera::sigue()
{
    if (!reloj_.isValid())
        reloj_.start();
    const qint64 esperado = reloj_.nsecsElapsed();
    if (observador_ && deLlamadasAnteriores_ + esperado - ultimoAviso_ >= kEntreAvisos) {
        ultimoAviso_ = esperado;
        deLlamadasAnteriores_ = 0;
        avisado_ = true;
        // Once given up the observer is still told, so the windows keep
        // painting while the call winds down.
        if (!observador_->sigueEsperando(esperado / 1'000'000))
            abandonada_ = true;
    }
    return !abandonada_;
}

}  // namespace db
