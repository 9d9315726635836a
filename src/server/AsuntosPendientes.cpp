/*
 * Lists an area's matters that meet a state condition, oldest year and folio first. The condition
 * is inserted as SQL text in parentheses and must name the matter as a; only the area is bound.
 * The left joins keep matters lacking an area or status row, with empty names.
 */
#include "server/AsuntosPendientes.h"

namespace servidor {

db::Recordset asuntosPendientes(db::Connection& c, const QString& area, const QString& condicion)
{
    return c.consulta(
        QStringLiteral("SELECT a.Folio, a.Anio, a.ReferenciaAsunto, a.NombreInteresado, a.FechaRecepcion, "
                       "a.ResumenRespuesta, a.ResumenAsunto, ar.Nombre, e.Descripcion "
                       "FROM DetalleDelAsunto a "
                       "LEFT JOIN Areas ar ON ar.CveArea = a.CveArea "
                       "LEFT JOIN EstatusAsunto e ON e.CveEstatusAsunto = a.CveEstatusAsunto "
                       "WHERE a.CveArea = ? AND (%1) ORDER BY a.Anio, a.Folio")
            .arg(condicion),
        {area.trimmed()});
}

}  // namespace servidor
