#pragma once
#include <QString>
#include <functional>

// Runs a control's handler; a database failure is shown, explained by its
// cause (Generales::MensajeErrorBD), after what the handler could not do when
// it says so ("No se pudo llenar la lista de años."), instead of escaping into
// the event loop.
namespace controles {

void protege(const std::function<void()>& accion, const QString& queNoSeHizo = {});

}  // namespace controles
