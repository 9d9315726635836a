#include "server/Esquema.h"

namespace servidor {

void datosIniciales(db::Connection&)
{
}

}  // namespace servidor
