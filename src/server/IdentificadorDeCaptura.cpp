#include "server/Esquema.h"

namespace servidor {

// Each capture writes an identifier the workstation made for it, by which a
// capture whose answer was lost is found again whatever was corrected in the
// matter since. Matters stored before keep none.
void identificadorDeCaptura(db::Connection& c)
{
    c.ejecuta(QStringLiteral("ALTER TABLE DetalleDelAsunto ADD COLUMN IdCaptura VARCHAR(36)"));
    c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_IdCaptura ON DetalleDelAsunto (IdCaptura)"));
}

}  // namespace servidor
