/*
 * Registers a read-only procedure that returns the follow-up columns of the matter named by the
 * trimmed folio and year in its first two inputs.
 */
#include "platform/db/Procedures.h"

namespace {

// The follow-up columns of one matter, as the follow-up screens lay them out.
db::Recordset TMQSDatosSeguimiento(db::Connection& c, db::Llamada& llamada)
{
    // There are no catalog joins, so status keys come back as stored. An unknown folio gives an
    // empty recordset.
    return c.consulta(QStringLiteral("SELECT Antecedentes, CveEstatusAsunto, AsuntoAceptado, FechaAceptaRechazaTurno, "
                                     "ComenAceptaRechazaTurno, ReferDoctoRespuesta, FechaRespuesta, ResumenRespuesta, "
                                     "ComenActEdoAsunto, FechaActEdoAsunto, TipoDeRespuesta, ReferDoctoSecretaria "
                                     "FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                      {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSDatosSeguimiento"), &TMQSDatosSeguimiento, db::Acceso::Lectura);

}  // namespace
