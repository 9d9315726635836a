#include "nucleo/EstadoDeSesion.h"

namespace Generales {

EstadoDeSesion& sesion()
{
    static EstadoDeSesion estado;
    return estado;
}

void reiniciaSesion()
{
    sesion() = EstadoDeSesion{};
}

}  // namespace Generales
