/*
 * Writes corrections of a matter's agreement and follow-up through stored procedures, each bound
 * to the version the matter was loaded with. The Almacena functions run the commands and return
 * the version read back from the last one. Each Envio function builds, without touching the
 * database, the columns and stamp for the matching write. AlmacenaAcuerdo chains the conclusion on
 * the version the agreement write left, inside one transaction.
 */
#include "corrections/AlmacenaCorreccion.h"

#include "followup/ReglasSeguimiento.h"
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Recordset.h"

namespace {

// The history with the answer the for-information conclusion is about to
// replace, under the area that gave it; a single blank when there is none to
// keep. Read inside the correction's transaction, right after its guarded
// write: the row is as this correction left it.
QString HistoriaConRespuesta(db::Connection& c, const AsuntoCargado& asunto)
{
    // The LEFT JOIN keeps the matter even when its area key has no row in Areas.
    db::Recordset rs = c.consulta(
        QStringLiteral("SELECT a.ResumenRespuesta, a.FechaRespuesta, a.Antecedentes, b.Nombre FROM DetalleDelAsunto a "
                       "LEFT JOIN Areas b ON a.CveArea = b.CveArea WHERE a.Folio = ? AND a.Anio = ?"),
        {asunto.Folio, asunto.Anio});
    if (rs.eof())
        return QStringLiteral(" ");
    const QString respuesta = rs.texto(QStringLiteral("ResumenRespuesta"));
    // An empty answer, or the sentence this conclusion writes itself, leaves nothing to keep, so
    // concluding again does not copy that sentence into the history.
    if (respuesta.trimmed().isEmpty() || respuesta == QLatin1String("Para conocimiento."))
        return QStringLiteral(" ");
    QString antecedentes = rs.texto(QStringLiteral("Antecedentes"));
    // An empty history becomes the same single blank used when there is nothing to keep.
    if (antecedentes.isEmpty())
        antecedentes = QStringLiteral(" ");
    return seguimiento::antecedentesConRespuesta(antecedentes, rs.texto(QStringLiteral("Nombre")),
                                                 rs.fecha(QStringLiteral("FechaRespuesta")).date(), respuesta);
}

}  // namespace

qint64 AlmacenaAcuerdo(db::Connection& c, const AsuntoCargado& asunto, const QString& instruccion,
                       const QString& prioridad, const QString& indicacion, const QString& usuario,
                       const QDateTime& momento)
{
    // Both commands share this transaction. Commit is reached only when neither of them has
    // thrown.
    db::Transaction transaccion(c);
    db::Command cambio =
        llamadas::comandoDelAsunto(c, QStringLiteral("TMQUCambioDatosAcuerdo"), asunto.Folio, asunto.Anio);
    cambio.appendChar(QStringLiteral("@CveInstruccionAsunto_8"), 1, instruccion);
    cambio.appendChar(QStringLiteral("@CvePrioridadAsunto_9"), 1, prioridad);
    cambio.appendVarChar(QStringLiteral("@Indicacion_10"), 300, indicacion);
    cambio.appendVarChar(QStringLiteral("@CveUsuario_16"), 10, usuario);
    cambio.appendVarChar(QStringLiteral("@TipoOperacion_17"), 2, QStringLiteral("CD"));
    cambio.appendDate(QStringLiteral("@FechaOperacion_18"), momento);
    llamadas::nombraVersion(cambio, asunto.Version);
    cambio.execute();
    // Kept so the conclusion names the version the agreement write left, not the one the matter
    // was loaded with.
    qint64 version = llamadas::versionEscrita(cambio);
    if (instruccion == kInstruccionParaConocimiento) {
        // Read before the conclusion runs, because the conclusion writes its own ResumenRespuesta
        // over the answer this history keeps.
        const QString historia = HistoriaConRespuesta(c, asunto);
        db::Command conclusion =
            llamadas::comandoDelAsunto(c, QStringLiteral("TMQUParaConocimiento"), asunto.Folio, asunto.Anio);
        conclusion.appendVarChar(QStringLiteral("@ResumenRespuesta_5"), 500, QStringLiteral("Para conocimiento."));
        conclusion.appendVarChar(QStringLiteral("@CveEstatusSegui_6"), 15, QStringLiteral("CONCLUIDOC"));
        conclusion.appendVarChar(QStringLiteral("@CveEstatusAsunto_7"), 10, QStringLiteral("CONCLUIDO"));
        conclusion.appendVarChar(QStringLiteral("@MensajeSegui_8"), 100,
                                 QStringLiteral("El asunto ha sido concluído por ser solo para conocimiento."));
        conclusion.appendVarChar(QStringLiteral("@TipoOperacion_10"), 2, QStringLiteral("SC"));
        conclusion.appendVarChar(QStringLiteral("@Antecedentes"), 0, historia);
        llamadas::nombraVersion(conclusion, version);
        conclusion.execute();
        version = llamadas::versionEscrita(conclusion);
    }
    transaccion.commit();
    return version;
}

llamadas::EnvioDelAsunto EnvioDelAcuerdo(const AsuntoCargado& asunto, const QString& instruccion,
                                         const QString& prioridad, const QString& indicacion, const QString& usuario,
                                         const QDateTime& momento)
{
    // Compared untrimmed, as AlmacenaAcuerdo compares it, so both functions choose the same case.
    const bool concluye = instruccion == kInstruccionParaConocimiento;
    // Key columns are listed trimmed; the indication is listed as given.
    llamadas::Columnas escribe{{QStringLiteral("CveInstruccionAsunto"), instruccion.trimmed()},
                               {QStringLiteral("CvePrioridadAsunto"), prioridad.trimmed()},
                               {QStringLiteral("Indicacion"), indicacion}};
    if (concluye)
        escribe << llamadas::Columnas{{QStringLiteral("CveEstatusSegui"), QStringLiteral("CONCLUIDOC")},
                                      {QStringLiteral("CveEstatusAsunto"), QStringLiteral("CONCLUIDO")}};
    return {asunto.Folio,
            asunto.Anio,
            asunto.Version,
            concluye ? 2 : 1,
            escribe,
            llamadas::selloDelAsunto(usuario, concluye ? QStringLiteral("SC") : QStringLiteral("CD"), momento)};
}

// The procedure is chosen by deArea. An area follow-up sends the reference into
// ReferDoctoRespuesta and a conclusion comment, while the secretary one sends
// ReferDoctoSecretaria. Both send the answer, its kind, the stamp, the loaded status and the
// loaded version, and only the version read back is returned.
qint64 AlmacenaSeguimientoCorregido(db::Connection& c, const AsuntoCargado& asunto, bool deArea,
                                    const CorreccionSeguimiento& datos, const QString& usuario,
                                    const QDateTime& momento)
{
    // For example, favorable false gives "No Favorable".
    const QString tipo = datos.favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable");
    db::Command cmd = llamadas::comandoDelAsunto(
        c, deArea ? QStringLiteral("TMQUDatosSeguimientoArea") : QStringLiteral("TMQUDatosSeguimientoSP"), asunto.Folio,
        asunto.Anio);
    if (deArea) {
        // The comment is sent only for CONCLUIDOA; for CONRESPUESTA an empty string is sent in its
        // place.
        cmd.appendVarChar(QStringLiteral("@ComenActEdoAsunto_3"), 300,
                          asunto.CveEstatusSegui == QLatin1String("CONCLUIDOA") ? datos.conclusion : QString());
        cmd.appendChar(QStringLiteral("@ReferDoctoRespuesta_4"), 50, datos.referencia);
    } else {
        cmd.appendChar(QStringLiteral("@ReferDoctoSecretaria_4"), 50, datos.referencia);
    }
    cmd.appendVarChar(QStringLiteral("@ResumenRespuesta_5"), 500, datos.respuesta);
    cmd.appendVarChar(QStringLiteral("@TipoDeRespuesta_6"), 15, tipo);
    cmd.appendVarChar(QStringLiteral("@CveUsuario_16"), 10, usuario);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_17"), 2, QStringLiteral("CC"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_18"), momento);
    cmd.appendVarChar(QStringLiteral("@CveEstatusSeguiCargado"), 15, asunto.CveEstatusSegui);
    llamadas::nombraVersion(cmd, asunto.Version);
    cmd.execute();
    return llamadas::versionEscrita(cmd);
}

llamadas::EnvioDelAsunto EnvioDelSeguimientoCorregido(const AsuntoCargado& asunto, bool deArea,
                                                      const CorreccionSeguimiento& datos, const QString& usuario,
                                                      const QDateTime& momento)
{
    llamadas::Columnas escribe{
        {deArea ? QStringLiteral("ReferDoctoRespuesta") : QStringLiteral("ReferDoctoSecretaria"), datos.referencia},
        {QStringLiteral("ResumenRespuesta"), datos.respuesta}};
    // The area's conclusion and its kind only where the matter has them.
    if (!deArea || asunto.CveEstatusSegui == QLatin1String("CONCLUIDOA"))
        escribe << qMakePair(QStringLiteral("TipoDeRespuesta"),
                             QVariant(datos.favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable")));
    if (deArea && asunto.CveEstatusSegui == QLatin1String("CONCLUIDOA"))
        escribe << qMakePair(QStringLiteral("ComenActEdoAsunto"), QVariant(datos.conclusion));
    // One command, with operation CC in the stamp.
    return {asunto.Folio,   asunto.Anio,
            asunto.Version, 1,
            escribe,        llamadas::selloDelAsunto(usuario, QStringLiteral("CC"), momento)};
}
