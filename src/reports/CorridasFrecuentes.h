#pragma once
#include "platform/reportengine/Seleccion.h"

#include <QDate>
#include <QString>

// Which template each frequent report opens and the values of its parameter
// fields. The templates read the matters themselves.
namespace informes {

enum class ReporteFrecuente { FoliosPorDia, ResumenPorArea, AsuntosPorArea, AsuntosPorAreaYMunicipio };

struct CriteriosFrecuentes {
    QDate dia;        // the captures' day
    QString usuario;  // the capturing user; empty for all
    QString area;
    QDate desde, hasta;  // the physical-delivery days, both included
    QString municipio;
};

struct CorridaFrecuente {
    QString archivo;
    reportes::Seleccion seleccion;
};

CorridaFrecuente corridaFrecuente(ReporteFrecuente reporte, const CriteriosFrecuentes& criterios);

}  // namespace informes
