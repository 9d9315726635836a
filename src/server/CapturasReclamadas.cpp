#include "server/Esquema.h"

namespace servidor {

// The identifiers of the captures, each claimed once: by the capture that
// stores its matter, in the matter's own transaction, or by a workstation that
// gives it up for another document, so that a capture sent again, from any
// screen, program or workstation, is never stored twice, and a late arrival of
// one given up is never stored at all. A claim without its matter is one given
// up. The identifiers the matters already carry are claimed here, so that a
// capture noted before this upgrade is found as stored.
void capturasReclamadas(db::Connection& c)
{
    c.ejecuta(QStringLiteral("CREATE TABLE CapturasReclamadas ("
                             "IdCaptura VARCHAR(36) NOT NULL, "
                             "CONSTRAINT PK_CapturasReclamadas PRIMARY KEY (IdCaptura))"));
    c.ejecuta(QStringLiteral("INSERT INTO CapturasReclamadas (IdCaptura) "
                             "SELECT DISTINCT IdCaptura FROM DetalleDelAsunto WHERE IdCaptura IS NOT NULL"));
}

}  // namespace servidor
