#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QString>
#include <optional>

// Database failures told to a clerk by their cause: what happened, what to do
// or whom to call, and the engine's own text as a last line for the administrator.
namespace explicaErrorBD {

struct Explicacion {
    QString texto;  // what happened, what to do, and the detail line
};

// At start a failure closes the program; later the next call opens the link again.
enum class Momento { AlIniciar, EnSesion };

// Nothing when the cause is not one of those known: the caller keeps its own text.
std::optional<Explicacion> explica(const db::Error& error, const db::ConnectionSettings& ajustes, Momento momento);

// A store whose outcome never came back: that it is not known whether
// `queNoSeSabe` ("el asunto se guardó"), why, what to do before repeating it,
// and the detail line.
QString explicaDesenlaceIncierto(const db::Error& error, const QString& queNoSeSabe, const QString& queHacer);

// The detail line that closes every explanation.
QString lineaDeDetalle(const db::Error& error);

// A failure of no known cause: that the database answered with an error the
// program did not expect, to tell the administrator if it happens again, and
// the detail line with its number; the engine's own words go only there.
QString explicaInesperado(const db::Error& error);

// A store refused on purpose: another user changed or deleted what it starts
// from (the matter, a catalog key), a rule of the tables refused a value, the
// year has no folio left, or a capture's identifier was claimed before.
// Repeating it as it is would be refused again.
// Nothing for any other failure.
struct Rechazo {
    QString texto;    // what happened and what to do, without codes
    QString detalle;  // the detail line: the codes, and the engine's own text when it gave one
};
std::optional<Rechazo> explicaRechazo(const db::Error& error);

}  // namespace explicaErrorBD
