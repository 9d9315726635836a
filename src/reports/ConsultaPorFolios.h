#pragma once
#include "reports/Periodos.h"

#include <optional>

// The data of the report of captured or routed folios.
namespace informes {

enum class ReporteDeFolios { Capturados, Turnados };

// The capturing user (empty for every user) and the capture period (none
// for every day).
struct CriteriosDeFolios {
    QString usuario;
    std::optional<Periodo> periodo;
};

QString archivoDeReporte(ReporteDeFolios tipo);

// The matters that meet the criteria, by year and folio; the routed kind
// only those routed to an official, organisation and position that exist.
Consulta consultaDeCandidatos(ReporteDeFolios tipo, const CriteriosDeFolios& criterios);
// The same, narrowed to the chosen matters of the work table (llenaTablaDeTrabajo), each by its own year.
Consulta consultaDelReporte(ReporteDeFolios tipo, const CriteriosDeFolios& criterios);

}  // namespace informes
