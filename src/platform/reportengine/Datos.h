#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/Seleccion.h"

namespace reportes {

// The value handed for a parameter field, checked against its declared kind
// (a date field takes a date, a number field a number). Throws reportes::Error.
QVariant valorParametro(const Plantilla& p, const Seleccion& s, int numero);

// Checks that the values handed fit the declared fields (no more than three,
// none for an undeclared field, none missing).
void revisaParametros(const Plantilla& p, const Seleccion& s);

// Runs the report's data on the connection: the run's own query when it hands
// one, otherwise the template's query, procedure or work table. Every value is
// bound, never pasted into the SQL text.
db::Recordset obtenDatos(db::Connection& c, const Plantilla& p, const Seleccion& s);

}  // namespace reportes
