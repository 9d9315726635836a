/*
 * Checks the follow-up rules as free functions that take plain strings and a fixed date, with no
 * screen involved. The rules cover how a matter's history grows with rejection and response lines,
 * which message gates a matter out of follow-up, and how follow-up status, acceptance flag and
 * matter status pick a case on the area route or the SP route. They also cover what each case
 * offers on screen, exact matching of the response type, and how confirmation, validation and
 * folio texts are built.
 */
#include "followup/ReglasSeguimiento.h"

#include <gtest/gtest.h>

using namespace seguimiento;

namespace {

// kHoy is the date passed to every history call; hoy() is the text that date is expected to show
// inside the parentheses.
const QDate kHoy(2026, 12, 14);

QString hoy()
{
    return QStringLiteral("14/12/2026");
}

TEST(HistoriaDelAsunto, ElPrimerRechazoNoLlevaSaltoYLosSiguientesSi)
{
    // A single blank counts as no history, so the first rejection line starts without a carriage
    // return.
    const QString primera = antecedentesConRechazo(" ", "Dirección Jurídica", kHoy, "No nos toca");
    EXPECT_EQ(primera, "Dirección Jurídica Rechazó asunto, (" + hoy() + "): No nos toca");
    // With real history the new rejection is appended after a "\r", and earlier lines are kept as
    // they were.
    EXPECT_EQ(antecedentesConRechazo(primera, "Obras", kHoy, "Tampoco"),
              primera + "\rObras Rechazó asunto, (" + hoy() + "): Tampoco");
}

TEST(HistoriaDelAsunto, LaRespuestaCambiaElBlancoAntesDelParentesisSegunHayaHistoria)
{
    // The blank before "(" depends on history: " " gives "Jurídico dió respuesta, (…)", while
    // "previo" gives "previo\rJurídico dió respuesta,(…)" with no blank.
    EXPECT_EQ(antecedentesConRespuesta(" ", "Jurídico", kHoy, "Listo"),
              "Jurídico dió respuesta, (" + hoy() + "): Listo");
    EXPECT_EQ(antecedentesConRespuesta("previo", "Jurídico", kHoy, "Listo"),
              "previo\rJurídico dió respuesta,(" + hoy() + "): Listo");
    // An empty history is a history: the new line goes after a break.
    EXPECT_EQ(antecedentesConRespuesta("", "J", kHoy, "R"), "\rJ dió respuesta,(" + hoy() + "): R");
}

TEST(HistoriaDelAsunto, UnaHistoriaLargaNoSeCorta)
{
    // A 5000-character history plus a 500-character answer must still begin with the whole
    // history, so no length limit trims the older text.
    const QString larga(5000, 'h');
    EXPECT_TRUE(antecedentesConRespuesta(larga, "J", kHoy, QString(500, 'r')).startsWith(larga));
}

TEST(CompuertaDeSeguimiento, SoloPasanLosAsuntosTurnadosYLosRechazadosPorElArea)
{
    // While waiting to be routed, an accepted flag of "  ", "SI" or empty yields the not-routed
    // message; only "NO" passes, with an empty message.
    for (const char* aceptado : {"  ", "SI", ""})
        EXPECT_EQ(mensajeDeCompuerta("PARATURNAR", aceptado), MensajeNoTurnado) << aceptado;
    // Refused by an area while waiting for routing: shown as rejected.
    EXPECT_EQ(mensajeDeCompuerta("PARATURNAR", "NO"), QString());
    // A matter rejected by the area with "NO" is held back with the message asking to route it
    // again.
    EXPECT_EQ(mensajeDeCompuerta("RECHAZADO", "NO"), MensajeVolverATurnar);
    // Every later status with "SI" yields an empty message, which means the matter may be followed
    // up.
    for (const char* e : {"TURNADOA", "TURNADOS", "ACEPTADO", "CONRESPUESTA", "CONCLUIDOA", "CONCLUIDOS", "CONCLUIDOC"})
        EXPECT_EQ(mensajeDeCompuerta(e, "SI"), QString()) << e;
}

TEST(PresentacionPorEstatus, RutaArea)
{
    // Each row pairs follow-up status, accepted flag and matter status with the expected area
    // case. CONRESPUESTA is EnEvaluacion under ENTRAMITE but Devuelto under TRAMITAREA. TURNADOA
    // is Indeciso only when the flag is "  " and SoloLectura for "SI" or empty.
    const struct {
        const char* segui;
        const char* aceptado;
        const char* asunto;
        CasoArea caso;
    } casos[] = {
        {"CONCLUIDOC", "  ", "CONCLUIDO", CasoArea::Concluido},
        {"CONCLUIDOA", "SI", "CONCLUIDO", CasoArea::Concluido},
        {"TURNADOA", "  ", "ENTRAMITE", CasoArea::Indeciso},
        {"ACEPTADO", "SI", "CAPTURADO", CasoArea::Aceptado},
        {"CONRESPUESTA", "SI", "ENTRAMITE", CasoArea::EnEvaluacion},
        {"CONRESPUESTA", "SI", "TRAMITAREA", CasoArea::Devuelto},
        {"PARATURNAR", "NO", "CAPTURADO", CasoArea::Rechazado},
        {"TURNADOA", "SI", "ENTRAMITE", CasoArea::SoloLectura},
        {"TURNADOA", "", "ENTRAMITE", CasoArea::SoloLectura},
    };
    for (const auto& c : casos)
        EXPECT_EQ(casoArea(c.segui, c.aceptado, c.asunto), c.caso) << c.segui << "/" << c.aceptado << "/" << c.asunto;

    // What each case offers: decision, response, evaluation.
    const struct {
        // The flags each case offers, in the order of the struct. For Concluido only reactivar
        // depends on the follow-up status: true for CONCLUIDOC, false for CONCLUIDOA.
        CasoArea caso;
        const char* segui;
        bool reactivar, acepta, rechazado, respVisible, respHabil, respVacia, evalVisible, evalHabil, concluir;
    } tabla[] = {
        {CasoArea::Concluido, "CONCLUIDOC", true, false, false, true, false, false, true, false, true},
        {CasoArea::Concluido, "CONCLUIDOA", false, false, false, true, false, false, true, false, true},
        {CasoArea::Indeciso, "TURNADOA", false, true, false, false, false, false, false, false, false},
        {CasoArea::Aceptado, "ACEPTADO", false, false, false, true, true, true, false, false, false},
        {CasoArea::EnEvaluacion, "CONRESPUESTA", false, false, false, true, false, false, true, true, true},
        {CasoArea::Devuelto, "CONRESPUESTA", false, false, false, true, true, false, false, false, false},
        {CasoArea::Rechazado, "PARATURNAR", false, false, true, false, false, false, false, false, false},
        {CasoArea::SoloLectura, "TURNADOA", false, false, false, false, false, false, false, false, false},
    };
    for (const auto& t : tabla) {
        const PresentacionArea p = presentacionArea(t.caso, t.segui);
        // The case is traced as its integer value, so a failing row can be identified.
        SCOPED_TRACE(int(t.caso));
        EXPECT_EQ(p.reactivar, t.reactivar);
        EXPECT_EQ(p.aceptaHabilitado, t.acepta);
        EXPECT_EQ(p.rechazadoSeleccionado, t.rechazado);
        EXPECT_EQ(p.respuestaVisible, t.respVisible);
        EXPECT_EQ(p.respuestaHabilitada, t.respHabil);
        EXPECT_EQ(p.respuestaVacia, t.respVacia);
        EXPECT_EQ(p.evaluacionVisible, t.evalVisible);
        EXPECT_EQ(p.evaluacionHabilitada, t.evalHabil);
        EXPECT_EQ(p.concluirMarcado, t.concluir);
    }
}

TEST(PresentacionPorEstatus, RutaSP)
{
    // Only the exact text "NO" selects the area route; lowercase "no", "SI", empty and other text
    // all go to the SP route.
    EXPECT_TRUE(rutaArea("NO"));
    for (const char* t : {"SI", "", "no", "X"})
        EXPECT_FALSE(rutaArea(t)) << t;

    // CONCLUIDOS and CONCLUIDOC both map to the Concluido case, TURNADOS is the SP's own routed
    // case, and TURNADOA is read-only at this level.
    EXPECT_EQ(casoSP("CONCLUIDOS"), CasoSP::Concluido);
    EXPECT_EQ(casoSP("CONCLUIDOC"), CasoSP::Concluido);
    EXPECT_EQ(casoSP("TURNADOS"), CasoSP::Turnado);
    EXPECT_EQ(casoSP("TURNADOA"), CasoSP::SoloLectura);

    // A CONCLUIDOC matter can be reactivated but not acted on, and its title and options read as a
    // finished state; the same case with CONCLUIDOS offers no reactivation.
    const PresentacionSP concluidoC = presentacionSP(CasoSP::Concluido, "CONCLUIDOC");
    EXPECT_TRUE(concluidoC.reactivar);
    EXPECT_FALSE(concluidoC.accionHabilitada);
    EXPECT_EQ(concluidoC.tituloAccion, "Estado actual del asunto:");
    EXPECT_EQ(concluidoC.opcionConcluir, "Asunto concluído");
    EXPECT_EQ(concluidoC.opcionReturnar, "Asunto returnado");
    EXPECT_FALSE(presentacionSP(CasoSP::Concluido, "CONCLUIDOS").reactivar);

    // A routed matter offers the action itself, with titles and options worded as commands.
    const PresentacionSP turnado = presentacionSP(CasoSP::Turnado, "TURNADOS");
    EXPECT_TRUE(turnado.accionHabilitada);
    EXPECT_FALSE(turnado.reactivar);
    EXPECT_EQ(turnado.tituloAccion, "Acción de seguimiento para el asunto:");
    EXPECT_EQ(turnado.opcionConcluir, "Concluir Asunto");
    EXPECT_EQ(turnado.opcionReturnar, "Returnar Asunto");

    const PresentacionSP otro = presentacionSP(CasoSP::SoloLectura, "TURNADOA");
    EXPECT_FALSE(otro.accionHabilitada);
    EXPECT_FALSE(otro.reactivar);
}

TEST(PresentacionPorEstatus, TipoDeRespuestaExacto)
{
    // Matching is exact: lowercase "favorable" and "Favorable " with a trailing blank both give
    // Ninguna.
    EXPECT_EQ(tipoRespuesta("Favorable"), TipoRespuesta::Favorable);
    EXPECT_EQ(tipoRespuesta("No Favorable"), TipoRespuesta::NoFavorable);
    for (const char* t : {"", "favorable", "Favorable ", "X"})
        EXPECT_EQ(tipoRespuesta(t), TipoRespuesta::Ninguna) << t;
}

TEST(MensajesDeSeguimiento, ConfirmacionYPrefijo)
{
    // The caller's prefix, here "Hola\r\r", is kept verbatim and the fixed text is appended after
    // it. folioCompleto joins folio and year with "/" and ends in "/VOQ".
    EXPECT_EQ(
        mensajeConfirmacion("Hola\r\r"),
        "Hola\r\rEsta a punto de cambiar el estado actual en el seguimiento a este asunto.\r\rNo podrá deshacer esta accción.\r\r¿Esta seguro de continuar?");
    EXPECT_EQ(prefijoValidacion("Hola\r\r"), "Hola\r\rNo es posible procesar el registro.\r\r");
    EXPECT_EQ(folioCompleto("00012", "2026"), "00012/2026/VOQ");
}

}  // namespace
