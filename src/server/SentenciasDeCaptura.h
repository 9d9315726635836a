#pragma once
#include <QString>

// The SQL of a capture on SQLite, also measured as it stands by the benchmarks.
namespace servidor {

// The year's counter moved on by one; gives the new number, or no row when
// the year's folios ran out. Its one value: the year.
const QString& avanzaContador();
// The capture's claim of its identifier, its one value, once it has its
// folio; refused (a unique key) when the identifier was claimed before.
const QString& reclamaCaptura();
// The matter's insert, its 58 values in the insert procedure's order.
const QString& insertaAsunto();

// A matter's captured data with its catalog descriptions: values folio and
// year, and the area unless every area is allowed.
QString datosCapturaInicial(bool todasLasAreas);

}  // namespace servidor
