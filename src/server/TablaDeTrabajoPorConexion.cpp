#include "server/Esquema.h"

namespace servidor {

// The agreement-template report's work table was one table for every
// workstation, so two clerks printing at once mixed their lists. Each
// connection now makes its own temporary table of that name when it prints.
void tablaDeTrabajoPorConexion(db::Connection& c)
{
    c.ejecuta(QStringLiteral("DROP TABLE IF EXISTS TMQSTablaTmp"));
}

}  // namespace servidor
