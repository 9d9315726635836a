/*
 * Exercises the follow-up stored procedures: accept or reject, answer, send back for more
 * handling, conclude by the area or by the secretary's office, reroute and reactivate. Each test
 * builds a matter in a known status through the prueba helpers, runs one action with a fixed user
 * and time stamp, and reads the row back with revisa to check statuses, message, operation type
 * and stamp. The last tests check that an action from the wrong status, or on a matter another
 * connection changed after it was read, throws db::Error and leaves the row exactly as it was.
 * Actions take the matter as read by prueba::leido, which is what lets a stale screen be told
 * apart.
 */
#include "followup/ReglasSeguimiento.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <functional>

using namespace seguimiento;

namespace {

// Stamps a minute apart per user (area at 11:30:15, qem at 11:31:15, privada at 11:32:15), so
// revisa can tell whose write the row carries.
const QDateTime kMomento(QDate(2026, 12, 14), QTime(11, 30, 15));
const Sello kArea{QStringLiteral("juridico"), kMomento};
const Sello kQem{QStringLiteral("qem"), kMomento.addSecs(60)};
const Sello kSP{QStringLiteral("privada"), kMomento.addSecs(120)};
// Answer date, kept different from every stamp so FechaRespuesta can't be confused with
// FechaOperacion.
const QDateTime kRespuesta(QDate(2026, 12, 14), QTime(11, 0));

// Expected row: follow-up and matter status keys, the follow-up message, operation type and the
// user and time of the last write.
struct Esperado {
    const char* estatusSegui;
    const char* estatusAsunto;
    QString mensaje;
    const char* operacion;
    QString usuario;
    QDateTime momento;
};

// Requires exactly one row for the key, stopping the test otherwise, then compares each column.
void revisa(db::Connection& c, const Llave& llave, const Esperado& e)
{
    db::Recordset rs = prueba::leeAsunto(c, llave);
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), QString::fromUtf8(e.estatusSegui));
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), QString::fromUtf8(e.estatusAsunto));
    EXPECT_EQ(rs.texto("MensajeSegui"), e.mensaje);
    EXPECT_EQ(rs.texto("TipoOperacion"), QString::fromUtf8(e.operacion));
    EXPECT_EQ(rs.texto("CveUsuario"), e.usuario);
    EXPECT_EQ(rs.fecha("FechaOperacion"), e.momento);
}

class ProcedimientosSeguimiento : public PruebaConBase {
protected:
    // The users named in the stamps must exist before any action writes them.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        for (const char* usuario : {"juridico", "privada", "qem"})
            aseguraUsuario(conexion(), QString::fromLatin1(usuario));
    }
};

// Accepting sets ACEPTADO, AsuntoAceptado "SI" and the physical delivery date to the
// db::FechaAceptada marker; a history passed as a single space leaves the earlier rejection line
// in Antecedentes as it was.
TEST_P(ProcedimientosSeguimiento, AceptarDejaLaHistoriaYMarcaLaEntregaPendiente)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    prueba::fijaColumna(conexion(), llave, "Antecedentes", QStringLiteral("Área X Rechazó asunto, (01/12/2026): no"));
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, kMomento, QStringLiteral("De acuerdo"),
                          QStringLiteral(" "), kArea);

    revisa(conexion(), llave, {"ACEPTADO", "CAPTURADO", MensajeAceptado, "AR", kArea.usuario, kArea.momento});
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("AsuntoAceptado"), QStringLiteral("SI"));
    EXPECT_EQ(rs.fecha("FechaEntregaFisica"), db::FechaAceptada());
    EXPECT_EQ(rs.fecha("FechaAceptaRechazaTurno"), kMomento);
    EXPECT_EQ(rs.texto("ComenAceptaRechazaTurno"), QStringLiteral("De acuerdo"));
    EXPECT_EQ(rs.texto("Antecedentes"), QStringLiteral("Área X Rechazó asunto, (01/12/2026): no"));
}

// Every write of a matter stamps the user's key as Usuarios holds it, however the caller padded it.
TEST_P(ProcedimientosSeguimiento, ElSelloLlevaLaClaveDelUsuarioSinBlancos)
{
    // The key padded with trailing spaces is stored as "juridico", the same as kArea's.
    const Llave llave = prueba::asuntoTurnado(conexion());
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, kMomento, QStringLiteral("De acuerdo"),
                          QStringLiteral(" "), {QStringLiteral("juridico  "), kMomento});

    revisa(conexion(), llave, {"ACEPTADO", "CAPTURADO", MensajeAceptado, "AR", kArea.usuario, kArea.momento});
}

// A delivery date already recorded survives acceptance instead of being replaced by the marker.
TEST_P(ProcedimientosSeguimiento, AceptarConservaUnaEntregaFisicaYaRegistrada)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    const QDateTime entregado(QDate(2026, 12, 10), QTime(0, 0));
    prueba::fijaColumna(conexion(), llave, "FechaEntregaFisica", entregado);
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, kMomento, QStringLiteral("De acuerdo"),
                          QStringLiteral(" "), kArea);

    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), QStringLiteral("ACEPTADO"));
    EXPECT_EQ(rs.fecha("FechaEntregaFisica"), entregado);
}

// Rejecting stores "NO", clears the delivery date to the null marker and writes the history line
// built by antecedentesConRechazo; mensajeDeCompuerta then reads the row as one to route again.
TEST_P(ProcedimientosSeguimiento, RechazarDevuelveElAsuntoAlTurnoConSuLinea)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    const QString historia = antecedentesConRechazo(QStringLiteral(" "), QStringLiteral("Dirección Jurídica"),
                                                    kMomento.date(), QStringLiteral("No es de nuestra competencia"));
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), false, kMomento,
                          QStringLiteral("No es de nuestra competencia"), historia, kArea);

    revisa(conexion(), llave, {"RECHAZADO", "CAPTURADO", MensajeRechazado, "AR", kArea.usuario, kArea.momento});
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("AsuntoAceptado"), QStringLiteral("NO"));
    EXPECT_EQ(rs.fecha("FechaEntregaFisica"), db::FechaNula());
    EXPECT_EQ(rs.texto("Antecedentes"), historia);
    EXPECT_EQ(mensajeDeCompuerta(rs.texto("CveEstatusSegui"), rs.texto("AsuntoAceptado")), MensajeVolverATurnar);
}

// Answer, send back, answer again: each answer sets ENTRAMITE and stores the history built on the
// previous one, and the stamp follows whoever acted last.
TEST_P(ProcedimientosSeguimiento, ResponderDevolverYResponderDeNuevoLlevaLaHistoriaCompleta)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, kMomento, QStringLiteral("Sí"),
                          QStringLiteral(" "), kArea);

    const QString primera = antecedentesConRespuesta(QStringLiteral(" "), QStringLiteral("Dirección Jurídica"),
                                                     kMomento.date(), QStringLiteral("Se atendió"));
    almacenaRespuesta(conexion(), prueba::leido(conexion(), llave), QStringLiteral("DJ-1"), kRespuesta,
                      QStringLiteral("Se atendió"), primera, kArea);
    revisa(conexion(), llave, {"CONRESPUESTA", "ENTRAMITE", MensajeRespuesta, "NR", kArea.usuario, kArea.momento});
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.fecha("FechaRespuesta"), kRespuesta);
    EXPECT_EQ(rs.texto("ReferDoctoRespuesta"), QStringLiteral("DJ-1"));
    EXPECT_EQ(rs.texto("Antecedentes"), primera);

    // Sending back moves the matter status to TRAMITAREA but keeps the follow-up status
    // CONRESPUESTA, with the comment in ComenActEdoAsunto.
    almacenaTramite(conexion(), prueba::leido(conexion(), llave), kQem.momento, QStringLiteral("Falta el anexo"), kQem);
    revisa(conexion(), llave, {"CONRESPUESTA", "TRAMITAREA", MensajeTramite, "AT", kQem.usuario, kQem.momento});
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).texto("ComenActEdoAsunto"), QStringLiteral("Falta el anexo"));

    // The second answer is 2000 characters long, and the whole history built on the first must
    // read back intact.
    const QString segunda =
        antecedentesConRespuesta(primera, QStringLiteral("Dirección Jurídica"), kMomento.date(), QString(2000, 'x'));
    almacenaRespuesta(conexion(), prueba::leido(conexion(), llave), QStringLiteral("DJ-2"), kRespuesta.addDays(1),
                      QStringLiteral("Con anexo"), segunda, kSP);
    revisa(conexion(), llave, {"CONRESPUESTA", "ENTRAMITE", MensajeRespuesta, "NR", kSP.usuario, kSP.momento});
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).texto("Antecedentes"), segunda);
}

// Run once favorable and once not, each on a fresh matter. The answer was given an empty
// reference, which reads back as a null string.
TEST_P(ProcedimientosSeguimiento, ConcluirGuardaElTipoDeRespuesta)
{
    for (const bool favorable : {true, false}) {
        const Llave llave = prueba::asuntoTurnado(conexion());
        almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, kMomento, QStringLiteral("Sí"),
                              QStringLiteral(" "), kArea);
        almacenaRespuesta(conexion(), prueba::leido(conexion(), llave), {}, kRespuesta, QStringLiteral("Listo"),
                          QStringLiteral("h"), kArea);
        almacenaConclusion(conexion(), prueba::leido(conexion(), llave), kQem.momento, QStringLiteral("Bien"),
                           favorable, kQem);
        revisa(conexion(), llave, {"CONCLUIDOA", "CONCLUIDO", MensajeConcluido, "SC", kQem.usuario, kQem.momento});
        db::Recordset rs = prueba::leeAsunto(conexion(), llave);
        EXPECT_EQ(rs.texto("TipoDeRespuesta"),
                  favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable"));
        EXPECT_EQ(rs.texto("ComenActEdoAsunto"), QStringLiteral("Bien"));
        EXPECT_EQ(rs.fecha("FechaActEdoAsunto"), kQem.momento);
        EXPECT_EQ(rs.texto("ReferDoctoRespuesta"), QString());
    }
}

// A matter routed to the secretary's office (second argument true) can be concluded there or
// rerouted to an area; concluding with favorable false stores "No Favorable", the office's
// reference and the summary.
TEST_P(ProcedimientosSeguimiento, LaSecretariaConcluyeOReturna)
{
    const Llave concluido = prueba::asuntoTurnado(conexion(), true);
    almacenaConclusionSP(conexion(), prueba::leido(conexion(), concluido), kSP.momento,
                         QStringLiteral("Atendido por la SP"), false, QStringLiteral("SP-9"), kSP);
    revisa(conexion(), concluido, {"CONCLUIDOS", "CONCLUIDO", MensajeConcluidoSP, "SC", kSP.usuario, kSP.momento});
    db::Recordset rs = prueba::leeAsunto(conexion(), concluido);
    EXPECT_EQ(rs.texto("TipoDeRespuesta"), QStringLiteral("No Favorable"));
    EXPECT_EQ(rs.texto("ReferDoctoSecretaria"), QStringLiteral("SP-9"));
    EXPECT_EQ(rs.texto("ResumenRespuesta"), QStringLiteral("Atendido por la SP"));

    const Llave returnado = prueba::asuntoTurnado(conexion(), true);
    Returno r{{{}, "004", "002", "004", "003", "B", "3"}, QStringLiteral("Revise y opine"), kSP.momento, kSP.momento};
    almacenaReturno(conexion(), prueba::leido(conexion(), returnado), r, kSP);
    // Rerouting sets TurnadoAlSec to "NO", resets acceptance to two blanks and the due date to the
    // null marker, and records the reroute time.
    revisa(conexion(), returnado, {"TURNADOA", "ENTRAMITE", MensajeReturno, "RS", kSP.usuario, kSP.momento});
    rs = prueba::leeAsunto(conexion(), returnado);
    EXPECT_EQ(rs.texto("TurnadoAlSec"), QStringLiteral("NO"));
    EXPECT_EQ(rs.texto("CveArea"), QStringLiteral("004"));
    EXPECT_EQ(rs.texto("CveFuncionario"), QStringLiteral("004"));
    EXPECT_EQ(rs.texto("CveInstruccionAsunto"), QStringLiteral("B"));
    EXPECT_EQ(rs.texto("CvePrioridadAsunto"), QStringLiteral("3"));
    EXPECT_EQ(rs.texto("InstrucComenSec"), QStringLiteral("Revise y opine"));
    EXPECT_EQ(rs.fecha("FechaVencimiento"), db::FechaNula());
    EXPECT_EQ(rs.fecha("FechaReturno"), kSP.momento);
    EXPECT_EQ(rs.texto("AsuntoAceptado"), QStringLiteral("  "));

    // The new area then decides on it as on any routed matter.
    almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), returnado), true, kMomento, QStringLiteral("Sí"),
                          QStringLiteral(" "), kArea);
    EXPECT_EQ(prueba::leeAsunto(conexion(), returnado).texto("CveEstatusSegui"), QStringLiteral("ACEPTADO"));
}

// For both routes, a matter concluded for information only goes back to TURNADOA or TURNADOS as
// alSP says, carrying the routing message and the earlier stamp by qem rather than a new one.
TEST_P(ProcedimientosSeguimiento, ReactivarDevuelveElAsuntoTurnadoEnSuRuta)
{
    for (const bool alSP : {false, true}) {
        const Llave llave = prueba::capturaAsunto(conexion());
        prueba::concluyeParaConocimiento(conexion(), llave, alSP);
        reactivaAsunto(conexion(), prueba::leido(conexion(), llave),
                       alSP ? QStringLiteral("SI") : QStringLiteral("NO"));
        revisa(conexion(), llave,
               {alSP ? "TURNADOS" : "TURNADOA", "ENTRAMITE", prueba::kMensajeTurnado, "AC", QStringLiteral("qem"),
                QDateTime(QDate(2026, 12, 3), QTime(10, 0))});
        // Acceptance is back to two blanks, as on a freshly routed matter.
        EXPECT_EQ(prueba::leeAsunto(conexion(), llave).texto("AsuntoAceptado"), QStringLiteral("  "));
    }
}

// Each action refused from a state it does not start from, with the matter untouched.
TEST_P(ProcedimientosSeguimiento, UnaAccionFueraDeSuEstadoFallaSinCambiarNada)
{
    using Accion = std::function<void(db::Connection&, const Llave&)>;
    // Each action rereads the matter through prueba::leido, so the refusals below come from the
    // status alone, never from a stale read.
    const Accion aceptar = [](db::Connection& c, const Llave& l) {
        almacenaAceptaRechaza(c, prueba::leido(c, l), true, kMomento, QStringLiteral("x"), QStringLiteral(" "), kArea);
    };
    const Accion responder = [](db::Connection& c, const Llave& l) {
        almacenaRespuesta(c, prueba::leido(c, l), {}, kRespuesta, QStringLiteral("x"), QStringLiteral("x"), kArea);
    };
    const Accion concluir = [](db::Connection& c, const Llave& l) {
        almacenaConclusion(c, prueba::leido(c, l), kMomento, QStringLiteral("x"), true, kQem);
    };
    const Accion devolver = [](db::Connection& c, const Llave& l) {
        almacenaTramite(c, prueba::leido(c, l), kMomento, QStringLiteral("x"), kQem);
    };
    const Accion concluirSP = [](db::Connection& c, const Llave& l) {
        almacenaConclusionSP(c, prueba::leido(c, l), kMomento, QStringLiteral("x"), true, {}, kSP);
    };
    const Accion returnar = [](db::Connection& c, const Llave& l) {
        almacenaReturno(c, prueba::leido(c, l), {{{}, "004", "002", "004", "003", "B", "3"}, "x", kMomento, kMomento},
                        kSP);
    };
    const Accion reactivar = [](db::Connection& c, const Llave& l) {
        reactivaAsunto(c, prueba::leido(c, l), QStringLiteral("NO"));
    };

    // States reached through the real actions.
    const auto capturado = [](db::Connection&, const Llave&) {};
    const auto turnado = [](db::Connection& c, const Llave& l) { prueba::turnaAsunto(c, l, false); };
    const auto turnadoSP = [](db::Connection& c, const Llave& l) { prueba::turnaAsunto(c, l, true); };
    // Each state captures the earlier lambdas by copy and replays the real steps that lead to it.
    const auto aceptado = [=](db::Connection& c, const Llave& l) {
        turnado(c, l);
        aceptar(c, l);
    };
    const auto respondido = [=](db::Connection& c, const Llave& l) {
        aceptado(c, l);
        responder(c, l);
    };
    const auto devuelto = [=](db::Connection& c, const Llave& l) {
        respondido(c, l);
        devolver(c, l);
    };
    const auto concluido = [=](db::Connection& c, const Llave& l) {
        respondido(c, l);
        concluir(c, l);
    };

    // Each case pairs a state reached from a fresh capture with an action that state must refuse.
    const struct {
        const char* caso;
        std::function<void(db::Connection&, const Llave&)> estado;
        Accion accion;
    } casos[] = {
        {"aceptar sin turnar", capturado, aceptar},         {"aceptar ya aceptado", aceptado, aceptar},
        {"aceptar en la SP", turnadoSP, aceptar},           {"responder sin aceptar", turnado, responder},
        {"responder ya respondido", respondido, responder}, {"concluir sin respuesta", aceptado, concluir},
        {"concluir devuelto", devuelto, concluir},          {"concluir concluido", concluido, concluir},
        {"devolver devuelto", devuelto, devolver},          {"concluir SP de un área", turnado, concluirSP},
        {"returnar de un área", turnado, returnar},         {"reactivar turnado", turnado, reactivar},
        {"reactivar concluido", concluido, reactivar},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Every case gets its own newly captured matter, so cases share no rows.
        const Llave llave = prueba::capturaAsunto(conexion());
        caso.estado(conexion(), llave);
        // Row snapshot taken before the action and compared afterwards to prove nothing was
        // written.
        const QVector<QVariantList> antes = prueba::leeAsunto(conexion(), llave).filas();
        try {
            caso.accion(conexion(), llave);
            // Reached only when the action threw nothing.
            ADD_FAILURE() << "la acción no falló";
        } catch (const db::Error& e) {
            // The refusal must come as db::ErrorSinCambio and not as some other database error;
            // the description is printed to help diagnose.
            EXPECT_EQ(e.number(), db::ErrorSinCambio) << e.description().toStdString();
        }
        EXPECT_EQ(prueba::leeAsunto(conexion(), llave).filas(), antes);
    }
}

// Two connections load the same routed matter; the other rejects first, so acceptance from the
// first connection's earlier read throws and the rejected row stays as it was.
TEST_P(ProcedimientosSeguimiento, DosUsuariosSobreElMismoAsuntoSoloUnoAvanza)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    // Both screens load the matter; the other stores first.
    const Llave cargada = prueba::leido(conexion(), llave);
    // A second connection plays the other workstation.
    auto otra = otraConexion();
    almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), false, kMomento, QStringLiteral("No"),
                          antecedentesConRechazo(QStringLiteral(" "), QStringLiteral("A"), kMomento.date(), "No"),
                          kArea);
    const QVector<QVariantList> antes = prueba::leeAsunto(conexion(), llave).filas();
    EXPECT_THROW(
        almacenaAceptaRechaza(conexion(), cargada, true, kMomento, QStringLiteral("Sí"), QStringLiteral(" "), kQem),
        db::Error);
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).filas(), antes);
}

// A screen loads a matter; meanwhile other workstations move it on and back
// to the very status the screen's action starts from (its history and stamp
// are others' now). The action, naming the version the screen read, is
// refused and changes nothing.
TEST_P(ProcedimientosSeguimiento, UnaPantallaViejaNoActuaSobreUnAsuntoQueVolvioAlMismoEstado)
{
    // Each action on the matter as the key names it.
    using Accion = std::function<void(db::Connection&, const Llave&)>;
    // These actions use the key exactly as passed, without rereading, so a case can hand them the
    // stale key.
    const Accion aceptar = [](db::Connection& c, const Llave& l) {
        almacenaAceptaRechaza(c, l, true, kMomento, QStringLiteral("Sí"), QStringLiteral(" "), kArea);
    };
    const Accion rechazar = [](db::Connection& c, const Llave& l) {
        almacenaAceptaRechaza(c, l, false, kMomento, QStringLiteral("No"), QStringLiteral("No"), kArea);
    };
    const Accion responder = [](db::Connection& c, const Llave& l) {
        almacenaRespuesta(c, l, QStringLiteral("R/1"), kRespuesta, QStringLiteral("Listo"), QStringLiteral("h"), kArea);
    };
    const Accion devolver = [](db::Connection& c, const Llave& l) {
        almacenaTramite(c, l, kMomento, QStringLiteral("Falta"), kQem);
    };
    const Accion concluir = [](db::Connection& c, const Llave& l) {
        almacenaConclusion(c, l, kMomento, QStringLiteral("Bien"), true, kQem);
    };
    const Accion concluirSP = [](db::Connection& c, const Llave& l) {
        almacenaConclusionSP(c, l, kMomento, QStringLiteral("Atendido"), true, QStringLiteral("SP-1"), kSP);
    };
    const Accion returnar = [](db::Connection& c, const Llave& l) {
        almacenaReturno(c, l, {{{}, "004", "002", "004", "003", "B", "3"}, "x", kMomento, kMomento}, kSP);
    };
    const Accion reactivar = [](db::Connection& c, const Llave& l) { reactivaAsunto(c, l, QStringLiteral("NO")); };
    // Routing through AlmacenaTurno with the routing prueba::turno builds, to an area or to the
    // secretary's office.
    const Accion turnar = [](db::Connection& c, const Llave& l) { AlmacenaTurno(c, prueba::turno(l, false)); };
    const Accion turnarSP = [](db::Connection& c, const Llave& l) { AlmacenaTurno(c, prueba::turno(l, true)); };
    const Accion paraConocimiento = [](db::Connection& c, const Llave& l) {
        prueba::concluyeParaConocimiento(c, l, false);
    };

    // hasta brings the fresh matter to the starting status; vuelta, run on the other connection,
    // moves it away and back to that same status. For "aceptar" the matter is routed, the other
    // rejects and routes again, so the status matches yet the old key must be refused.
    const struct {
        const char* caso;
        std::vector<Accion> hasta;   // the status the screen loads it in
        std::vector<Accion> vuelta;  // others' steps, back to that status
        Accion accion;
    } casos[] = {
        {"turnar", {turnar, rechazar}, {turnar, rechazar}, turnar},
        {"aceptar", {turnar}, {rechazar, turnar}, aceptar},
        {"rechazar", {turnar}, {rechazar, turnar}, rechazar},
        {"concluir", {turnar, aceptar, responder}, {devolver, responder}, concluir},
        {"devolver", {turnar, aceptar, responder}, {devolver, responder}, devolver},
        {"concluir en la SP", {turnarSP}, {returnar, rechazar, turnarSP}, concluirSP},
        {"returnar", {turnarSP}, {returnar, rechazar, turnarSP}, returnar},
        {"reactivar", {paraConocimiento}, {reactivar, rechazar, paraConocimiento}, reactivar},
    };
    // One second connection shared by all cases.
    auto otra = otraConexion();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const Llave llave = prueba::capturaAsunto(conexion());
        for (const Accion& paso : caso.hasta)
            paso(conexion(), prueba::leido(conexion(), llave));
        // The key as the screen holds it, taken after hasta and before vuelta.
        const Llave cargada = prueba::leido(conexion(), llave);
        const QString estatus = prueba::columna(conexion(), llave, QStringLiteral("CveEstatusSegui"));
        for (const Accion& paso : caso.vuelta)
            paso(*otra, prueba::leido(*otra, llave));
        // The cycle must really end in the same status; otherwise a refusal would only repeat the
        // wrong-status test.
        ASSERT_EQ(prueba::columna(conexion(), llave, QStringLiteral("CveEstatusSegui")), estatus);
        const QVector<QVariantList> antes = prueba::leeAsunto(conexion(), llave).filas();
        try {
            caso.accion(conexion(), cargada);
            ADD_FAILURE() << "la acción se hizo";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorSinCambio);
            // The message must tell the user that another user changed the matter and to reload
            // it; only its start and end are fixed.
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Otro usuario cambió el asunto mientras usted lo ")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(QStringLiteral("; vuelva a cargarlo.")))
                << e.description().toStdString();
        }
        EXPECT_EQ(prueba::leeAsunto(conexion(), llave).filas(), antes);
    }
}

// A reroute with empty area and official keys throws, and the matter stays TURNADOS.
TEST_P(ProcedimientosSeguimiento, ElReturnoExigeUnFuncionarioDelArea)
{
    const Llave llave = prueba::asuntoTurnado(conexion(), true);
    EXPECT_THROW(almacenaReturno(conexion(), prueba::leido(conexion(), llave),
                                 {{{}, "", "", "", "", "B", "3"}, "x", kMomento, kMomento}, kSP),
                 db::Error);
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).texto("CveEstatusSegui"), QStringLiteral("TURNADOS"));
}

// Calls the procedure directly with folio char(5) and year char(4). A freshly routed matter reads
// back with history " ", acceptance two blanks, ENTRAMITE and no answer date, and the row must
// include each follow-up column listed, whatever its value.
TEST_P(ProcedimientosSeguimiento, DatosSeguimientoDevuelveLaFilaDelAsunto)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    db::Command cmd(conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosSeguimiento"));
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, llave.folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, llave.anio);
    db::Recordset rs = cmd.execute();
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("Antecedentes"), QStringLiteral(" "));
    EXPECT_EQ(rs.texto("AsuntoAceptado"), QStringLiteral("  "));
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), QStringLiteral("ENTRAMITE"));
    EXPECT_EQ(rs.fecha("FechaRespuesta"), db::FechaNula());
    for (const char* campo :
         {"FechaAceptaRechazaTurno", "ComenAceptaRechazaTurno", "ReferDoctoRespuesta", "ResumenRespuesta",
          "ComenActEdoAsunto", "FechaActEdoAsunto", "TipoDeRespuesta", "ReferDoctoSecretaria"})
        EXPECT_TRUE(rs.tieneCampo(campo)) << campo;
}

// The TEST_P cases above run through this instantiation.
INSTANCIA_EN_MOTORES(ProcedimientosSeguimiento);

}  // namespace
