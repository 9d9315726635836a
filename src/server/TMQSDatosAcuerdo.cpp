/*
 * Registers a read-only procedure that returns one matter's routing columns, looked up by trimmed
 * folio and year, with instruction and priority descriptions.
 */
#include "platform/db/Procedures.h"

namespace {

// A matter's routing agreement with the descriptions of its instruction and priority.
db::Recordset TMQSDatosAcuerdo(db::Connection& c, db::Llamada& llamada)
{
    // The left joins keep the matter's row when its instruction or priority key has no catalog
    // entry, and that description then comes back Null. An unknown folio and year gives an empty
    // recordset.
    return c.consulta(
        QStringLiteral("SELECT a.Folio, a.Anio, a.FechaEnvioALaQEM, a.FechaVencimiento, a.FechaEntregaFisica, "
                       "a.Indicacion, a.CveFuncionario, a.FechaDeAcuerdo, a.CveEstatusSegui, a.TurnadoAlSec, "
                       "a.CveInstruccionAsunto, a.CvePrioridadAsunto, a.CveArea, a.FechaRecordatorio, "
                       "i.Descripcion AS DescripInstruccion, p.Descripcion AS DescripPrioridad "
                       "FROM DetalleDelAsunto a "
                       "LEFT JOIN InstruccionAsunto i ON i.CveInstruccionAsunto = a.CveInstruccionAsunto "
                       "LEFT JOIN PrioridadAsunto p ON p.CvePrioridadAsunto = a.CvePrioridadAsunto "
                       "WHERE a.Folio = ? AND a.Anio = ?"),
        {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSDatosAcuerdo"), &TMQSDatosAcuerdo, db::Acceso::Lectura);

}  // namespace
