#include "server/DatosIniciales.h"

#include "platform/db/Dates.h"

namespace servidor {

// Access open, the version this program was published with, and a
// criticality that never holds a user back.
QList<FilasIniciales> datosDelSistema()
{
    return {
        {"Configuracion",
         {"Id", "Acceso", "FechaUltimaVersion", "Criticidad"},
         {
             {1, 1, db::aBD(QDate(2009, 3, 18)), 3},
         }},
    };
}

}  // namespace servidor
