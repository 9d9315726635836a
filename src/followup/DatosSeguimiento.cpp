/*
 * Calls the TMQSDatosSeguimiento procedure for one matter, given its folio and year, and copies
 * the columns of the first returned row into a FilaSeguimiento, reading each text and date by its
 * column name.
 */
#include "followup/DatosSeguimiento.h"

#include "platform/db/Command.h"
#include "platform/db/Error.h"

FilaSeguimiento leeDatosSeguimiento(db::Connection& c, const QString& folio, const QString& anio)
{
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("TMQSDatosSeguimiento"));
    // Parameters are appended in the procedure's order: the folio as a 5-character value, then the
    // year as a 4-character one.
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    const db::Recordset rs = cmd.execute();
    // No row means no such matter, so the caller gets an error instead of a row of empty fields;
    // only the first row is ever read.
    if (rs.eof())
        throw db::Error(db::ErrorConsulta,
                        QStringLiteral("No se encontró el seguimiento del asunto %1/%2.").arg(folio, anio));
    FilaSeguimiento f;
    f.Antecedentes = rs.texto(QStringLiteral("Antecedentes"));
    f.CveEstatusAsunto = rs.texto(QStringLiteral("CveEstatusAsunto"));
    f.AsuntoAceptado = rs.texto(QStringLiteral("AsuntoAceptado"));
    f.FechaAceptaRechazaTurno = rs.fecha(QStringLiteral("FechaAceptaRechazaTurno"));
    f.ComenAceptaRechazaTurno = rs.texto(QStringLiteral("ComenAceptaRechazaTurno"));
    f.ReferDoctoRespuesta = rs.texto(QStringLiteral("ReferDoctoRespuesta"));
    f.FechaRespuesta = rs.fecha(QStringLiteral("FechaRespuesta"));
    f.ResumenRespuesta = rs.texto(QStringLiteral("ResumenRespuesta"));
    f.ComenActEdoAsunto = rs.texto(QStringLiteral("ComenActEdoAsunto"));
    f.FechaActEdoAsunto = rs.fecha(QStringLiteral("FechaActEdoAsunto"));
    f.TipoDeRespuesta = rs.texto(QStringLiteral("TipoDeRespuesta"));
    f.ReferDoctoSecretaria = rs.texto(QStringLiteral("ReferDoctoSecretaria"));
    return f;
}
