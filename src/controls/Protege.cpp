#include "controls/Protege.h"

#include "platform/db/Error.h"
#include "startup/Generales.h"

namespace controles {

void protege(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::Error& e) {
        Generales::MensajeError(QString::number(e.number()) + QLatin1Char(' ') + e.description());
    }
}

}  // namespace controles
