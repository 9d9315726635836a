#include "corrections/AlmacenaCorreccion.h"

#include "followup/ReglasSeguimiento.h"
#include "platform/db/Command.h"
#include "platform/db/Recordset.h"

namespace {

db::Command comando(db::Connection& c, const QString& procedimiento, const AsuntoCargado& asunto)
{
    db::Command cmd(c);
    cmd.setProcedure(procedimiento);
    cmd.appendReturnValue();
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, asunto.Folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, asunto.Anio);
    return cmd;
}

// An answer the for-information conclusion is about to replace goes into the
// matter's history, under the area that gave it.
void ConservaRespuesta(db::Connection& c, const AsuntoCargado& asunto)
{
    db::Recordset rs = c.consulta(
        QStringLiteral("SELECT a.ResumenRespuesta, a.FechaRespuesta, a.Antecedentes, b.Nombre FROM DetalleDelAsunto a "
                       "LEFT JOIN Areas b ON a.CveArea = b.CveArea WHERE a.Folio = ? AND a.Anio = ?"),
        {asunto.Folio, asunto.Anio});
    if (rs.eof())
        return;
    const QString respuesta = rs.texto(QStringLiteral("ResumenRespuesta"));
    if (respuesta.trimmed().isEmpty() || respuesta == QLatin1String("Para conocimiento."))
        return;
    QString antecedentes = rs.texto(QStringLiteral("Antecedentes"));
    if (antecedentes.isEmpty())
        antecedentes = QStringLiteral(" ");
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET Antecedentes = ? WHERE Folio = ? AND Anio = ?"),
              {seguimiento::antecedentesConRespuesta(antecedentes, rs.texto(QStringLiteral("Nombre")),
                                                     rs.fecha(QStringLiteral("FechaRespuesta")).date(), respuesta),
               asunto.Folio, asunto.Anio});
}

}  // namespace

void AlmacenaAcuerdo(db::Connection& c, const AsuntoCargado& asunto, const QString& instruccion,
                     const QString& prioridad, const QString& indicacion, const QString& usuario,
                     const QDateTime& momento)
{
    db::Transaction transaccion(c);
    db::Command cambio = comando(c, QStringLiteral("TMQUCambioDatosAcuerdo"), asunto);
    cambio.appendChar(QStringLiteral("@CveInstruccionAsunto_8"), 1, instruccion);
    cambio.appendChar(QStringLiteral("@CvePrioridadAsunto_9"), 1, prioridad);
    cambio.appendVarChar(QStringLiteral("@Indicacion_10"), 300, indicacion);
    cambio.appendVarChar(QStringLiteral("@CveUsuario_16"), 10, usuario);
    cambio.appendVarChar(QStringLiteral("@TipoOperacion_17"), 2, QStringLiteral("CD"));
    cambio.appendDate(QStringLiteral("@FechaOperacion_18"), momento);
    cambio.execute();
    if (instruccion == kInstruccionParaConocimiento) {
        ConservaRespuesta(c, asunto);
        db::Command conclusion = comando(c, QStringLiteral("TMQUParaConocimiento"), asunto);
        conclusion.appendVarChar(QStringLiteral("@ResumenRespuesta_5"), 500, QStringLiteral("Para conocimiento."));
        conclusion.appendVarChar(QStringLiteral("@CveEstatusSegui_6"), 15, QStringLiteral("CONCLUIDOC"));
        conclusion.appendVarChar(QStringLiteral("@CveEstatusAsunto_7"), 10, QStringLiteral("CONCLUIDO"));
        conclusion.appendVarChar(QStringLiteral("@MensajeSegui_8"), 100,
                                 QStringLiteral("El asunto ha sido concluído por ser solo para conocimiento."));
        conclusion.appendVarChar(QStringLiteral("@TipoOperacion_10"), 2, QStringLiteral("SC"));
        conclusion.execute();
    }
    transaccion.commit();
}

void AlmacenaSeguimientoCorregido(db::Connection& c, const AsuntoCargado& asunto, bool deArea,
                                  const CorreccionSeguimiento& datos, const QString& usuario,
                                  const QDateTime& momento)
{
    const QString tipo = datos.favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable");
    db::Command cmd = comando(c, deArea ? QStringLiteral("TMQUDatosSeguimientoArea")
                                        : QStringLiteral("TMQUDatosSeguimientoSP"),
                              asunto);
    if (deArea) {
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
    cmd.execute();
}
