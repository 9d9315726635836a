#include "server/Esquema.h"

namespace servidor {

// The reports by period (the delegations' one among them) ask for the
// matters issued between two dates: without this index they read every
// matter of every year.
void indiceDeEmision(db::Connection& c)
{
    c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_Emision ON DetalleDelAsunto (FechaEmision)"));
}

}  // namespace servidor
