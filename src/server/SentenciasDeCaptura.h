#pragma once
#include <QString>

// The SQL of a capture, also measured as it stands by the benchmarks.
namespace servidor {

// PostgreSQL: the year's counter moves on and feeds the new matter's insert in
// one statement. Its values: the year, then the 56 columns after the folio in
// the insert procedure's order (the year again first). Gives the new Folio,
// or no row when the year's folios ran out.
const QString& capturaEnUnaSentencia();
// The year's counter moved on by one; gives the new number, or no row when
// the year's folios ran out. Its one value: the year.
const QString& avanzaContador();
// The matter's insert, its 57 values in the insert procedure's order.
const QString& insertaAsunto();

// A matter's captured data with its catalog descriptions: values folio and
// year, and the area unless every area is allowed.
QString datosCapturaInicial(bool todasLasAreas);

}  // namespace servidor
