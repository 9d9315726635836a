#pragma once
#include "platform/reportengine/Seleccion.h"
#include "reports/Periodos.h"

#include <optional>

// The data of the report of routed matters by delegation.
namespace informes {

inline const QString ReporteDeDelegaciones = QStringLiteral("TMQRepAsuntosPorDeleg.rpt");

// The delegations the list offers, by name (one is never offered).
Consulta consultaDeDelegaciones();

// The issue-date period, and one delegation (none for all of them; an empty
// key, when none was chosen, matches nothing).
struct CriteriosDeDelegacion {
    Periodo periodo;
    std::optional<QString> delegacion;
};

// One row per matter of the home state: the official it was routed to, its
// area, the interested party's municipality, locality and delegation; by
// delegation, year and folio.
Consulta consultaPorDelegaciones(const CriteriosDeDelegacion& criterios);

// The report's run: that query, its rows by delegation (so its first page
// shows before the last row is read), and the period and the delegation as
// its heading says them.
reportes::Seleccion seleccionPorDelegaciones(const CriteriosDeDelegacion& criterios, const QString& periodo,
                                             const QString& delegacion);

}  // namespace informes
