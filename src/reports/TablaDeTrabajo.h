#pragma once
#include "platform/db/Connection.h"
#include "reports/Periodos.h"

namespace informes {

inline const QString ReportePlantillaAcuerdo = QStringLiteral("TMQRepPlantillaAcuerdo.rpt");

// Puts the print list, in its order and with its repeats, into the work
// table the agreement-template report reads. The table is this connection's
// own temporary one, so two workstations printing at once never mix their
// lists; it is emptied first.
void llenaTablaDeTrabajo(db::Connection& c, const QList<FolioAnio>& folios);

}  // namespace informes
