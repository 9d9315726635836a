#pragma once
#include "platform/db/Connection.h"
#include "reports/Periodos.h"

#include <QStringList>

// The data of the response report and the correction of a matter's three texts.
namespace informes {

// The keys picked in the three criteria lists; an empty key sets no condition.
struct ClavesDeRespuesta {
    QString funcionario;
    QString instruccion;
    QString prioridad;
};

// The grid's columns, in the order the search delivers them.
const QStringList& columnasDeRespuesta();

// Routed matters (with official, instruction and priority) that meet the keys.
Consulta consultaDeRespuestas(const ClavesDeRespuesta& claves);
// The matters of the work table (llenaTablaDeTrabajo) with their document
// type, for the two report templates.
Consulta consultaDelReporteDeRespuesta();

struct TextosDelAsunto {
    QString resumen;
    QString indicacion;
    QString respuesta;
};

// Why the texts cannot be stored (one longer than its column), or empty text.
QString revisaLargos(const TextosDelAsunto& textos);
// Writes the three texts, without blanks at their ends, into the matter and
// nothing else; returns how many rows changed (0 when the matter is gone).
int guardaTextos(db::Connection& c, const FolioAnio& asunto, const TextosDelAsunto& textos);

}  // namespace informes
