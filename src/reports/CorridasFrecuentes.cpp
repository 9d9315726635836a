#include "reports/CorridasFrecuentes.h"

#include <QDateTime>

namespace informes {

namespace {

QVariant dia(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

// The date fields carry whole days; each template's query turns the last one
// into the start of the next day, so every period is half-open.
CorridaFrecuente corridaFrecuente(ReporteFrecuente reporte, const CriteriosFrecuentes& c)
{
    switch (reporte) {
    case ReporteFrecuente::FoliosPorDia:
        return {QStringLiteral("TMQRFoliosPorDia.rpt"), {{dia(c.dia), dia(c.dia), c.usuario}, std::nullopt, {}}};
    case ReporteFrecuente::ResumenPorArea: return {QStringLiteral("TMQRResumenAsuntosporArea.rpt"), {}};
    case ReporteFrecuente::AsuntosPorArea:
        return {QStringLiteral("TMQRAsuntosPorArea.rpt"), {{c.area, dia(c.desde), dia(c.hasta)}, std::nullopt, {}}};
    case ReporteFrecuente::AsuntosPorAreaYMunicipio:
        return {QStringLiteral("TMQRAsuntosPorAreaYMpio.rpt"), {{c.area, c.municipio}, std::nullopt, {}}};
    }
    return {};
}

}  // namespace informes
