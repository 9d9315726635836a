/*
 * Runs the action and shows any db::Error it throws as a database message; other exceptions pass
 * on.
 */
#include "controls/Protege.h"

#include "nucleo/Generales.h"
#include "platform/db/Error.h"

namespace controles {

void protege(const std::function<void()>& accion, const QString& queNoSeHizo)
{
    try {
        accion();
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, queNoSeHizo);
    }
}

}  // namespace controles
