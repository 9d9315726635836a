#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QString>
#include <optional>

// Database failures told to a clerk by their cause: what happened, what to do
// or whom to call, and the engine's own text as a last line for the administrator.
namespace explicaErrorBD {

struct Explicacion {
    QString texto;          // what happened, what to do, and the detail line
    bool reintentable;      // repeating the same action later can succeed
};

// Nothing when the cause is not one of those known: the caller keeps its own text.
std::optional<Explicacion> explica(const db::Error& error, const db::ConnectionSettings& ajustes);

// The detail line that closes every explanation.
QString lineaDeDetalle(const db::Error& error);

}  // namespace explicaErrorBD
