#pragma once
#include "platform/db/Recordset.h"
#include "platform/reportengine/Paginas.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/Seleccion.h"

#include <QDateTime>

namespace reportes {

// Lays the data out in pages: on each page the date, the title, the subtitle
// and the column captions, then the rows (groups with their header and
// footer, counts and sums), and at the foot "Página N de M".
// Throws reportes::Error when a column names a field the data lack.
Documento compone(const Plantilla& p, const db::Recordset& datos, const Seleccion& s, const QDateTime& momento);

}  // namespace reportes
