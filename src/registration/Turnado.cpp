/*
 * Builds and stores the routing of one matter to an official. Small helpers decide whether a
 * matter may be routed, give its default indication and reminder date, and report the first reason
 * a routing is incomplete; DestinoHacia copies an official's keys into the target. AlmacenaTurno
 * runs three steps in one transaction: the agreement procedure, the for-information conclusion
 * when the instruction starts with D, and one copy procedure per copied official. Each versioned
 * write names the version the previous one left. EnvioDelTurno describes the same store as
 * columns, so a lost answer can be checked against the row.
 */
#include "registration/Turnado.h"

#include "controls/MarcoFuncionario.h"
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"

bool EsTurnable(const QString& cveEstatusSegui)
{
    return cveEstatusSegui == QLatin1String("PARATURNAR") || cveEstatusSegui == QLatin1String("RECHAZADO");
}

bool EsParaConocimiento(const QString& cveInstruccion)
{
    // Only the first character counts, so any key starting with an upper-case D is for
    // information; an empty key is not.
    return cveInstruccion.startsWith(u'D');
}

QString IndicacionPredeterminada(const QString& folio)
{
    return QStringLiteral("A partir de la fecha de recepción, cuenta con 10 días hábiles ") +
           QStringLiteral(
               " para la resolución o información al interesado del trámite que seguirá su asunto, obsequiando") +
           QStringLiteral(" copia a esta Unidad, con referencia al folio ") + folio + QStringLiteral(".");
}

QDate FechaRecordatorioPara(int indice, const QDate& vencimiento)
{
    // Days before the due date for each list entry; entry 0 is never read because the check below
    // returns first.
    static const int dias[] = {0, 1, 2, 3, 7};
    // Out-of-range entries and a missing due date give an invalid date, which means no reminder.
    // Entry 4 subtracts 7 days, so a due date on a Friday gives the Friday before.
    if (indice <= 0 || indice > 4 || !vencimiento.isValid())
        return {};
    return vencimiento.addDays(-dias[indice]);
}

QString RazonParaNoTurnar(const QString& funcionario, const QString& instruccion, const QString& prioridad,
                          const QString& indicacion)
{
    // Checked in this order and only the first gap is reported; an indication of 301 characters
    // passes every emptiness check and stops at the length check.
    if (funcionario.isEmpty())
        return QStringLiteral("Falta seleccionar el funcionario al que se le turnará el asunto. :(");
    if (instruccion.isEmpty())
        return QStringLiteral("Falta seleccionar la instrucción para el asunto. :(");
    if (prioridad.isEmpty())
        return QStringLiteral("Falta seleccionar la prioridad para el asunto. :(");
    if (indicacion.isEmpty())
        return QStringLiteral("Falta capturar la indicación para el asunto. :(");
    if (indicacion.size() > kLargoIndicacion)
        return QStringLiteral("La indicación no puede tener más de %1 caracteres. :(").arg(kLargoIndicacion);
    return {};
}

DestinoDelTurno DestinoHacia(const MarcoFuncionario& funcionario, const QDate& vencimiento, const QString& instruccion,
                             const QString& prioridad)
{
    return {vencimiento,
            funcionario.CveFuncionario(),
            funcionario.CveCargo(),
            funcionario.CveArea(),
            funcionario.CveDependencia(),
            instruccion,
            prioridad};
}

namespace {

QVariant fechaONula(const QDate& fecha)
{
    // A valid day becomes its midnight; an invalid one becomes the database's null date, so a
    // missing reminder is still sent as a value.
    return fecha.isValid() ? QVariant(QDateTime(fecha, QTime(0, 0))) : QVariant(db::FechaNula());
}

// A procedure that answered without raising but did not report success.
void verificaRetorno(db::Command& cmd, const QString& procedimiento)
{
    // Only a zero return value counts as failure; the thrown error carries code 0 and the
    // procedure's name.
    if (cmd.valor(QStringLiteral("ValorDeRetorno")).toInt() == 0)
        throw db::Error(0, QStringLiteral("%1 no informó que se hubiera realizado.").arg(procedimiento));
}

qint64 acuerdo(db::Connection& c, const DatosDelTurno& d)
{
    // The area type drives both the secretary flag and the follow-up status below, so the two
    // always agree.
    const bool alSecretario = d.TipoAreaFuncionario == QLatin1String("SP");
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosAcuerdo"), d.Folio, d.Anio);
    llamadas::agregaDestino(cmd, d.Destino, 3);
    cmd.appendVarChar(QStringLiteral("@Indicacion_10"), kLargoIndicacion, d.Indicacion);
    cmd.appendDate(QStringLiteral("@FechaDeAcuerdo_11"), d.Momento);
    cmd.appendChar(QStringLiteral("@TurnadoAlSec_12"), 2, alSecretario ? QStringLiteral("SI") : QStringLiteral("NO"));
    cmd.appendVarChar(QStringLiteral("@CveEstatusAsunto_13"), 10, QStringLiteral("ENTRAMITE"));
    cmd.appendVarChar(QStringLiteral("@CveEstatusSegui_14"), 15,
                      alSecretario ? QStringLiteral("TURNADOS") : QStringLiteral("TURNADOA"));
    cmd.appendVarChar(QStringLiteral("@MensajeSegui_15"), 100, kMensajeTurnado);
    cmd.appendVarChar(QStringLiteral("@CveUsuario_16"), 10, d.CveUsuario);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_17"), 2, QStringLiteral("AT"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_18"), d.Momento);
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_19"), 2, QStringLiteral("  "));
    cmd.appendDate(QStringLiteral("@FechaRecordatorio_20"), fechaONula(d.FechaRecordatorio));
    // The version the screen read; the procedure writes only while the row still has it, and the
    // version it leaves is returned below.
    llamadas::nombraVersion(cmd, d.Version);
    cmd.execute();
    verificaRetorno(cmd, QStringLiteral("TMQUDatosAcuerdo"));
    return llamadas::versionEscrita(cmd);
}

// Right after the agreement, in its transaction: the version it left.
qint64 paraConocimiento(db::Connection& c, const DatosDelTurno& d, qint64 version)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUParaConocimiento"), d.Folio, d.Anio);
    cmd.appendVarChar(QStringLiteral("@ResumenRespuesta_5"), 500, kIndicacionParaConocimiento);
    cmd.appendVarChar(QStringLiteral("@CveEstatusSegui_6"), 15, QStringLiteral("CONCLUIDOC"));
    cmd.appendVarChar(QStringLiteral("@CveEstatusAsunto_7"), 10, QStringLiteral("CONCLUIDO"));
    cmd.appendVarChar(QStringLiteral("@MensajeSegui_8"), 100, kMensajeParaConocimiento);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_10"), 2, QStringLiteral("AC"));
    // A matter being routed has no answer to keep in its history.
    cmd.appendVarChar(QStringLiteral("@Antecedentes"), 0, QStringLiteral(" "));
    // Chained from the agreement's result, since the agreement's write has just moved the row past
    // d.Version.
    llamadas::nombraVersion(cmd, version);
    cmd.execute();
    verificaRetorno(cmd, QStringLiteral("TMQUParaConocimiento"));
    return llamadas::versionEscrita(cmd);
}

void copia(db::Connection& c, const DatosDelTurno& d, const QString& funcionario)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQICopiaFuncionario"), d.Folio, d.Anio);
    cmd.appendChar(QStringLiteral("@CveFuncionario_3"), 3, funcionario);
    cmd.execute();
    verificaRetorno(cmd, QStringLiteral("TMQICopiaFuncionario"));
}

}  // namespace

qint64 AlmacenaTurno(db::Connection& c, const DatosDelTurno& d)
{
    // Every procedure below runs inside this transaction; a throw from any of them leaves before
    // commit, so no part of the routing is kept.
    db::Transaction t(c);
    qint64 version = acuerdo(c, d);
    if (EsParaConocimiento(d.Destino.CveInstruccionAsunto))
        version = paraConocimiento(c, d, version);
    // The copies are rows of their own, added under the matter just written.
    for (const QString& funcionario : d.Copias)
        copia(c, d, funcionario);
    t.commit();
    return version;
}

llamadas::EnvioDelAsunto EnvioDelTurno(const DatosDelTurno& d)
{
    llamadas::Columnas escribe = llamadas::columnasDelDestino(d.Destino);
    escribe << llamadas::Columnas{{QStringLiteral("Indicacion"), d.Indicacion},
                                  {QStringLiteral("FechaRecordatorio"), fechaONula(d.FechaRecordatorio)}};
    // One write, two when it concludes the matter for information only.
    return {d.Folio,
            d.Anio,
            d.Version,
            EsParaConocimiento(d.Destino.CveInstruccionAsunto) ? 2 : 1,
            escribe,
            {{QStringLiteral("FechaDeAcuerdo"), d.Momento},
             {QStringLiteral("CveUsuario"), d.CveUsuario.trimmed()},
             {QStringLiteral("FechaOperacion"), d.Momento}}};
}
