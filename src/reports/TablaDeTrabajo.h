#pragma once
#include "platform/db/Connection.h"
#include "platform/reportengine/Seleccion.h"
#include "reports/Periodos.h"

namespace informes {

inline const QString ReportePlantillaAcuerdo = QStringLiteral("TMQRepPlantillaAcuerdo.rpt");

// Puts the print list, in its order and with its repeats, into the work
// table the agreement-template report reads and the reports of chosen
// matters join. The table is this connection's own temporary one, so two
// workstations printing at once never mix their lists; it is emptied first.
// Any number of matters goes, all of them in one trip to the server (on
// SQLite a few hundred rows a statement, on PostgreSQL one statement).
void llenaTablaDeTrabajo(db::Connection& c, const QList<FolioAnio>& folios);

// " AND (folio, year) IN (the work table's matters)" on the given columns.
void agregaFoliosElegidos(Consulta& consulta, const QString& columnaFolio, const QString& columnaAnio);

// A report's run over chosen matters: they go into the work table just before
// the data are read, by the template's own data or by the query given.
reportes::Seleccion seleccionConFolios(const QList<FolioAnio>& folios, const QVariantList& parametros = {},
                                       const std::optional<Consulta>& consulta = std::nullopt);

}  // namespace informes
