#pragma once
#include "platform/db/Procedures.h"

namespace servidor {

// The names of one person's municipality and locality in a matter (folio and
// year are the call's two inputs). `persona` is the suffix of the matter's
// columns and of the names returned ("Suscriptor": CveMuniSuscriptor,
// NombreMuniSuscriptor...). With `sinMunicipioSinFila` a matter that names no
// municipality for the person (or one the catalog lacks) gives no row;
// otherwise it gives one row with Null names.
db::Recordset muniLocaDelAsunto(db::Connection& c, db::Llamada& llamada, const QString& persona,
                                bool sinMunicipioSinFila);

}  // namespace servidor
