#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Lectura.h"
#include "platform/db/Recordset.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/Seleccion.h"

#include <memory>
#include <optional>

namespace reportes {

// The value handed for a parameter field, checked against its declared kind
// (a date field takes a date, a number field a number). Throws reportes::Error.
QVariant valorParametro(const Plantilla& p, const Seleccion& s, int numero);

// Checks that the values handed fit the declared fields (no more than three,
// none for an undeclared field, none missing).
void revisaParametros(const Plantilla& p, const Seleccion& s);

// A report's rows as they are read: those read so far and, while more remain,
// the read of the rest (a query's rows come a chunk at a time, a procedure's
// all at once).
struct Datos {
    db::Recordset filas;
    std::unique_ptr<db::Lectura> resto;
    // The failure that ended the read early: the rows held are not all.
    std::optional<db::Error> falla = {};

    bool completos() const { return !falla && (!resto || !resto->abierta()); }
    // The next chunk, after the rows held; returns how many rows came.
    // Throws db::Error, the same again at each call after a failure.
    int leeTramo();
};

// Runs the report's data on the connection, its first chunk read: the run's
// own query when it hands one, otherwise the template's query, procedure or
// work table. Every value is bound, never pasted into the SQL text.
Datos abreDatos(db::Connection& c, const Plantilla& p, const Seleccion& s);
// The same with every row read.
db::Recordset obtenDatos(db::Connection& c, const Plantilla& p, const Seleccion& s);

}  // namespace reportes
