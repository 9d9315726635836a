#pragma once
#include "llamadas/ComandoDelAsunto.h"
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

// Routed matters (with official, instruction and priority) that meet the keys;
// after the grid's columns each row brings the version of its matter's row.
Consulta consultaDeRespuestas(const ClavesDeRespuesta& claves);
// The matters of the work table (llenaTablaDeTrabajo) with their document
// type, for the two report templates.
Consulta consultaDelReporteDeRespuesta();

struct TextosDelAsunto {
    QString resumen;
    QString indicacion;
    QString respuesta;
    bool operator==(const TextosDelAsunto&) const = default;
};

// Why the texts cannot be stored (one longer than its column), or empty text.
QString revisaLargos(const TextosDelAsunto& textos);
// Writes the three texts, without blanks at their ends, into the matter and
// nothing else, only while its row keeps the version the search read; returns
// the row's version after the write. Throws db::Error when it was refused
// (another user changed the matter meanwhile, or it does not exist).
qint64 guardaTextos(db::Connection& c, const FolioAnio& asunto, qint64 version, const TextosDelAsunto& textos);
// That store as the matter's row holds it once stored (it stamps nothing),
// for finding out what became of one whose answer was lost.
llamadas::EnvioDelAsunto envioDeTextos(const FolioAnio& asunto, qint64 version, const TextosDelAsunto& textos);

// The texts to show for a matter searched again after a refused store: where
// the clerk had changed a text of the former search, the clerk's text.
TextosDelAsunto reaplicaTextos(const TextosDelAsunto& cargados, const TextosDelAsunto& tecleados,
                               const TextosDelAsunto& actuales);

}  // namespace informes
