/*
 * Builds and runs the stored-procedure calls that record each follow-up action on a matter, and
 * describes for each what the store leaves in the matter's row. Every almacena... function starts
 * a command with comandoDelAsunto and adds its own parameters. It then appends the shared
 * status-and-stamp block through agregaEstado at a fixed parameter number, and runs the call
 * through escribe, which names the loaded version and returns the new one. Each envioDe...
 * function passes the same Estado through envio, so the stored statuses and the described ones
 * come from one value.
 */
#include "followup/AlmacenaSeguimiento.h"

#include "followup/ReglasSeguimiento.h"
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Dates.h"

namespace seguimiento {

namespace {

// The statuses a store leaves and its stamp, which every follow-up store
// takes in this order from its parameter `numero` on. A store that leaves the
// matter's status as it was takes no parameter for it (asunto null).
struct Estado {
    const char* seguimiento;
    const char* asunto;
    // Held by reference, so an Estado must not outlive the string it refers to.
    const QString& mensaje;
    const char* operacion;
};

void agregaEstado(db::Command& cmd, int numero, const Estado& estado, const Sello& sello)
{
    // The lambda takes numero by reference and raises it per parameter, so names run on from the
    // start: at 6 with a matter status the block uses 6 to 11. Without one (kReturno at 13) it
    // uses 13 to 17, and the caller's next parameter is 18.
    const auto parametro = [&numero](const char* nombre) { return llamadas::nombreDeParametro(nombre, numero++); };
    cmd.appendVarChar(parametro("CveEstatusSegui"), 15, QString::fromLatin1(estado.seguimiento));
    // A null matter status adds no parameter, which shifts every later parameter of the block down
    // by one.
    if (estado.asunto)
        cmd.appendVarChar(parametro("CveEstatusAsunto"), 10, QString::fromLatin1(estado.asunto));
    cmd.appendVarChar(parametro("MensajeSegui"), 100, estado.mensaje);
    cmd.appendVarChar(parametro("CveUsuario"), 10, sello.usuario);
    cmd.appendVarChar(parametro("TipoOperacion"), 2, QString::fromLatin1(estado.operacion));
    cmd.appendDate(parametro("FechaOperacion"), sello.momento);
}

// What a store that leaves `estado` writes besides `escribe`, and its stamp
// besides `estampa`, as the matter's row keeps them.
llamadas::EnvioDelAsunto envio(const Llave& llave, const Estado& estado, const Sello& sello, llamadas::Columnas escribe,
                               llamadas::Columnas estampa = {})
{
    // escribe and estampa are taken by value, so the caller's columns are extended here with the
    // statuses and the stamp, in the same order agregaEstado sends them.
    escribe << llamadas::Columnas{{QStringLiteral("CveEstatusSegui"), QString::fromLatin1(estado.seguimiento)}};
    if (estado.asunto)
        escribe << llamadas::Columnas{{QStringLiteral("CveEstatusAsunto"), QString::fromLatin1(estado.asunto)}};
    escribe << llamadas::Columnas{{QStringLiteral("MensajeSegui"), estado.mensaje}};
    estampa << llamadas::selloDelAsunto(sello.usuario, QString::fromLatin1(estado.operacion), sello.momento);
    return {llave.folio, llave.anio, llave.version, 1, escribe, estampa};
}

// The same text goes into the TipoDeRespuesta parameter and the described column, so both
// conclusions' stores and descriptions agree.
QString tipo(bool favorable)
{
    return favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable");
}

// What tells the two conclusions apart: the receiving unit's comment or the
// private office's answer, and the status each leaves.
struct Conclusion {
    const char* procedimiento;
    const char* parametroFecha;
    const char* parametroTexto;
    int largoTexto;
    const char* estatusSegui;
    const QString& mensaje;
};
// Both conclusions put their date and text at parameters 3 and 4, which is why comandoDeConclusion
// can start the status block at 6 for either one.
const Conclusion kConclusion{"TMQUDatosConclusion", "@FechaActEdoAsunto_3", "@ComenActEdoAsunto_4",
                             LargoComenActEdo,      "CONCLUIDOA",           MensajeConcluido};
const Conclusion kConclusionSP{
    "TMQUDatosConclusionKOR", "@FechaActEdoAsuntoSec_3", "@ResumenRespuesta_4", LargoResumenRespuesta, "CONCLUIDOS",
    MensajeConcluidoSP};

// Both conclusions leave the matter CONCLUIDO with operation SC; only the follow-up status and
// message come from the Conclusion.
Estado estadoDe(const Conclusion& cual)
{
    return {cual.estatusSegui, "CONCLUIDO", cual.mensaje, "SC"};
}

// Accepting and rejecting both leave the matter CAPTURADO with operation AR; only the follow-up
// status and message change.
Estado estadoDeAceptaRechaza(bool aceptado)
{
    return {aceptado ? "ACEPTADO" : "RECHAZADO", "CAPTURADO", aceptado ? MensajeAceptado : MensajeRechazado, "AR"};
}

const Estado kRespuesta{"CONRESPUESTA", "ENTRAMITE", MensajeRespuesta, "NR"};
const Estado kTramite{"CONRESPUESTA", "TRAMITAREA", MensajeTramite, "AT"};
// With no matter status, a re-routing neither sends nor describes CveEstatusAsunto, so the matter
// keeps whatever status it had.
const Estado kReturno{"TURNADOA", nullptr, MensajeReturno, "RS"};

// Shared by both conclusions; almacenaConclusionSP appends its reference after this, at parameter
// 12.
db::Command comandoDeConclusion(db::Connection& c, const Llave& llave, const Conclusion& cual, const QDateTime& fecha,
                                const QString& texto, bool favorable, const Sello& sello)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QString::fromLatin1(cual.procedimiento), llave.folio, llave.anio);
    cmd.appendDate(QString::fromLatin1(cual.parametroFecha), fecha);
    cmd.appendVarChar(QString::fromLatin1(cual.parametroTexto), cual.largoTexto, texto);
    cmd.appendVarChar(QStringLiteral("@TipoDeRespuesta_5"), 15, tipo(favorable));
    agregaEstado(cmd, 6, estadoDe(cual), sello);
    return cmd;
}

// The store, on the matter as the screen loaded it; the row's version after it.
qint64 escribe(db::Command& cmd, const Llave& llave)
{
    // The loaded version is named before execute, so the procedure acts only on the matter as the
    // screen loaded it. The version written is read only after the call has run.
    llamadas::nombraVersion(cmd, llave.version);
    cmd.execute();
    return llamadas::versionEscrita(cmd);
}

}  // namespace

qint64 almacenaAceptaRechaza(db::Connection& c, const Llave& llave, bool aceptado, const QDateTime& fecha,
                             const QString& comentario, const QString& antecedentes, const Sello& sello)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUAceptaRechaza"), llave.folio, llave.anio);
    cmd.appendDate(QStringLiteral("@FechaAceptaRechazaTurno_3"), fecha);
    cmd.appendVarChar(QStringLiteral("@ComenAceptaRechazaTurno_4"), LargoComenAceptaRechaza, comentario);
    agregaEstado(cmd, 5, estadoDeAceptaRechaza(aceptado), sello);
    // On acceptance the delivery date gets db::FechaAceptada and the history a single space. On
    // rejection the date is db::FechaNula and the history is the given text.
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_11"), 2, aceptado ? QStringLiteral("SI") : QStringLiteral("NO"));
    cmd.appendDate(QStringLiteral("@FechaEntregaFisica_12"), aceptado ? db::FechaAceptada() : db::FechaNula());
    // The history column holds the whole history: no width is imposed here.
    cmd.appendVarChar(QStringLiteral("@Antecedentes_13"), 0, aceptado ? QStringLiteral(" ") : antecedentes);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeAceptaRechaza(const Llave& llave, bool aceptado, const QDateTime& fecha,
                                              const QString& comentario, const QString& antecedentes,
                                              const Sello& sello)
{
    // The history is described only on rejection, matching the single space stored on acceptance.
    // The delivery-date parameter has no column in the description.
    llamadas::Columnas estampa{{QStringLiteral("FechaAceptaRechazaTurno"), fecha}};
    if (!aceptado)
        estampa << llamadas::Columnas{{QStringLiteral("Antecedentes"), antecedentes}};
    return envio(llave, estadoDeAceptaRechaza(aceptado), sello,
                 {{QStringLiteral("AsuntoAceptado"), aceptado ? QStringLiteral("SI") : QStringLiteral("NO")},
                  {QStringLiteral("ComenAceptaRechazaTurno"), comentario}},
                 estampa);
}

qint64 almacenaRespuesta(db::Connection& c, const Llave& llave, const QString& referencia, const QDateTime& fecha,
                         const QString& resumen, const QString& antecedentes, const Sello& sello)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosRespuesta"), llave.folio, llave.anio);
    // Parameters 3 to 5 are the answer's own, so the status block starts at 6 and ends at 11,
    // leaving 12 for the history.
    cmd.appendVarChar(QStringLiteral("@ReferDoctoRespuesta_3"), LargoReferencia, referencia);
    cmd.appendDate(QStringLiteral("@FechaRespuesta_4"), fecha);
    cmd.appendVarChar(QStringLiteral("@ResumenRespuesta_5"), LargoResumenRespuesta, resumen);
    agregaEstado(cmd, 6, kRespuesta, sello);
    cmd.appendVarChar(QStringLiteral("@Antecedentes_12"), 0, antecedentes);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeRespuesta(const Llave& llave, const QString& referencia, const QDateTime& fecha,
                                          const QString& resumen, const QString& antecedentes, const Sello& sello)
{
    // The reference and summary are written columns; the answer date and history go with the
    // stamp.
    return envio(llave, kRespuesta, sello,
                 {{QStringLiteral("ReferDoctoRespuesta"), referencia}, {QStringLiteral("ResumenRespuesta"), resumen}},
                 {{QStringLiteral("FechaRespuesta"), fecha}, {QStringLiteral("Antecedentes"), antecedentes}});
}

qint64 almacenaConclusion(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& comentario,
                          bool favorable, const Sello& sello)
{
    // Uses kConclusion: the receiving unit's comment, its 300-character width and CONCLUIDOA.
    db::Command cmd = comandoDeConclusion(c, llave, kConclusion, fecha, comentario, favorable, sello);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeConclusion(const Llave& llave, const QDateTime& fecha, const QString& comentario,
                                           bool favorable, const Sello& sello)
{
    return envio(
        llave, estadoDe(kConclusion), sello,
        {{QStringLiteral("ComenActEdoAsunto"), comentario}, {QStringLiteral("TipoDeRespuesta"), tipo(favorable)}},
        {{QStringLiteral("FechaActEdoAsunto"), fecha}});
}

qint64 almacenaTramite(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& comentario,
                       const Sello& sello)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosTramite"), llave.folio, llave.anio);
    cmd.appendDate(QStringLiteral("@FechaActEdoAsunto_3"), fecha);
    cmd.appendVarChar(QStringLiteral("@ComenActEdoAsunto_4"), LargoComenActEdo, comentario);
    // Parameters 3 and 4 are the date and comment, so the block runs from 5 to 10; kTramite leaves
    // the matter TRAMITAREA with operation AT.
    agregaEstado(cmd, 5, kTramite, sello);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeTramite(const Llave& llave, const QDateTime& fecha, const QString& comentario,
                                        const Sello& sello)
{
    return envio(llave, kTramite, sello, {{QStringLiteral("ComenActEdoAsunto"), comentario}},
                 {{QStringLiteral("FechaActEdoAsunto"), fecha}});
}

qint64 almacenaConclusionSP(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& resumen,
                            bool favorable, const QString& referencia, const Sello& sello)
{
    db::Command cmd = comandoDeConclusion(c, llave, kConclusionSP, fecha, resumen, favorable, sello);
    // Comes right after the status block, which comandoDeConclusion ends at 11.
    cmd.appendVarChar(QStringLiteral("@ReferDoctoSecretaria_12"), LargoReferencia, referencia);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeConclusionSP(const Llave& llave, const QDateTime& fecha, const QString& resumen,
                                             bool favorable, const QString& referencia, const Sello& sello)
{
    return envio(llave, estadoDe(kConclusionSP), sello,
                 {{QStringLiteral("ResumenRespuesta"), resumen},
                  {QStringLiteral("TipoDeRespuesta"), tipo(favorable)},
                  {QStringLiteral("ReferDoctoSecretaria"), referencia}},
                 {{QStringLiteral("FechaActEdoAsunto"), fecha}});
}

qint64 almacenaReturno(db::Connection& c, const Llave& llave, const Returno& r, const Sello& sello)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosReturno"), llave.folio, llave.anio);
    // The destination's parameters start at 3; the next named one is _10, so nothing else may take
    // numbers in between.
    llamadas::agregaDestino(cmd, r.destino, 3);
    cmd.appendVarChar(QStringLiteral("@InstrucComenSec_10"), LargoInstrucComenSec, r.instruccion);
    cmd.appendDate(QStringLiteral("@FechaActEdoAsunto_11"), r.fechaActEdoAsunto);
    cmd.appendDate(QStringLiteral("@FechaReturno_12"), r.fechaReturno);
    agregaEstado(cmd, 13, kReturno, sello);
    // Sent as NO here and written as NO in envioDeReturno, so a re-routed matter is described as
    // not routed to the secretary.
    cmd.appendChar(QStringLiteral("@TurnadoAlSec_18"), 2, QStringLiteral("NO"));
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeReturno(const Llave& llave, const Returno& r, const Sello& sello)
{
    // The description starts from the destination's own columns; envio then adds the statuses and
    // message.
    llamadas::Columnas escribe = llamadas::columnasDelDestino(r.destino);
    escribe << llamadas::Columnas{{QStringLiteral("InstrucComenSec"), r.instruccion},
                                  {QStringLiteral("TurnadoAlSec"), QStringLiteral("NO")}};
    return envio(
        llave, kReturno, sello, escribe,
        {{QStringLiteral("FechaActEdoAsunto"), r.fechaActEdoAsunto}, {QStringLiteral("FechaReturno"), r.fechaReturno}});
}

// Takes no Sello and adds no status block: only the routing flag is passed, and the procedure
// leaves the statuses.
qint64 reactivaAsunto(db::Connection& c, const Llave& llave, const QString& turnadoAlSec)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUReActivarAsunto"), llave.folio, llave.anio);
    cmd.appendChar(QStringLiteral("@TurnadoAlSec_3"), 2, turnadoAlSec);
    return escribe(cmd, llave);
}

llamadas::EnvioDelAsunto envioDeReactivacion(const Llave& llave, const QString& turnadoAlSec)
{
    // It stamps nothing: the statuses it leaves, on the path the matter was routed on.
    const bool alArea = turnadoAlSec.trimmed() == QLatin1String("NO");
    // The AsuntoAceptado column is described as two spaces, and the stamp list is empty.
    return {llave.folio,
            llave.anio,
            llave.version,
            1,
            {{QStringLiteral("CveEstatusSegui"), alArea ? QStringLiteral("TURNADOA") : QStringLiteral("TURNADOS")},
             {QStringLiteral("CveEstatusAsunto"), QStringLiteral("ENTRAMITE")},
             {QStringLiteral("AsuntoAceptado"), QStringLiteral("  ")}},
            {}};
}

}  // namespace seguimiento
