#include "controls/Protege.h"

#include "platform/db/Error.h"
#include "startup/Generales.h"

namespace controles {

void protege(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e);
    }
}

}  // namespace controles
