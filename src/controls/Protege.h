#pragma once
#include <functional>

// Runs a control's handler; a database failure is shown with its number and
// description instead of escaping into the event loop.
namespace controles {

void protege(const std::function<void()>& accion);

}  // namespace controles
