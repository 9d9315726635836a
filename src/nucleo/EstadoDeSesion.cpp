/*
 * Holds the run's one session as a static and resets it, forgetting stores of unknown outcome.
 */
#include "nucleo/EstadoDeSesion.h"

#include "llamadas/GuardadoIncierto.h"

namespace Generales {

EstadoDeSesion& sesion()
{
    static EstadoDeSesion estado;
    return estado;
}

void reiniciaSesion()
{
    sesion() = EstadoDeSesion{};
    llamadas::olvidaGuardadosInciertos();
}

}  // namespace Generales
