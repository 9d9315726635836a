/*
 * Holds the pure rules of the follow-up screens: the confirmation and validation texts, the
 * history lines appended on a rejection or an answer, the gate that stops a lookup, and the
 * mapping from status codes to a case and from a case to a presentation of each tab.
 * PantallaSeguimiento calls mensajeDeCompuerta, rutaArea and folioCompleto, and the panels turn
 * casoArea or casoSP into flags through presentacionArea and presentacionSP. History is one string
 * whose lines are joined by a carriage return, with a single blank meaning empty.
 */
#include "followup/ReglasSeguimiento.h"

#include "controls/TextoFechas.h"

namespace seguimiento {

namespace {

// A bare carriage return serves both as the line break in messages and as the separator between
// history lines.
const QString kEnter = QStringLiteral("\r");

QString lineaNueva(const QString& antecedentes, const QString& linea)
{
    // With history "A" and line "B" the result is "A\rB"; with history " " it is just "B", so the
    // blank marker never stays in the text.
    return tieneAntecedentes(antecedentes) ? antecedentes + kEnter + linea : linea;
}

QString fechaCorta(const QDate& fecha)
{
    // textoFechas::corta takes a date-time, so the day is passed as its midnight.
    return textoFechas::corta(fecha.startOfDay());
}

}  // namespace

QString mensajeConfirmacion(const QString& saludo)
{
    return saludo + QStringLiteral("Esta a punto de cambiar el estado actual en el seguimiento a este asunto.") +
           kEnter + kEnter + QStringLiteral("No podrá deshacer esta accción.") + kEnter + kEnter +
           QStringLiteral("¿Esta seguro de continuar?");
}

QString prefijoValidacion(const QString& saludo)
{
    return saludo + QStringLiteral("No es posible procesar el registro.") + kEnter + kEnter;
}

bool tieneAntecedentes(const QString& antecedentes)
{
    // Only the exact single blank means none; an empty string counts as having history.
    return antecedentes != QLatin1String(" ");
}

QString antecedentesConRechazo(const QString& antecedentes, const QString& area, const QDate& fecha,
                               const QString& comentario)
{
    return lineaNueva(antecedentes, area + QStringLiteral(" Rechazó asunto, (") + fechaCorta(fecha) +
                                        QStringLiteral("): ") + comentario);
}

QString antecedentesConRespuesta(const QString& antecedentes, const QString& area, const QDate& fecha,
                                 const QString& resumen)
{
    const QString inicio =
        tieneAntecedentes(antecedentes) ? QStringLiteral(" dió respuesta,(") : QStringLiteral(" dió respuesta, (");
    return lineaNueva(antecedentes, area + inicio + fechaCorta(fecha) + QStringLiteral("): ") + resumen);
}

QString mensajeDeCompuerta(const QString& estatusSegui, const QString& asuntoAceptado)
{
    // A matter waiting for routing that an area already refused is displayed as rejected.
    if (estatusSegui == QLatin1String("PARATURNAR") && asuntoAceptado != QLatin1String("NO"))
        return MensajeNoTurnado;
    if (estatusSegui == QLatin1String("RECHAZADO"))
        return MensajeVolverATurnar;
    return {};
}

CasoArea casoArea(const QString& estatusSegui, const QString& asuntoAceptado, const QString& estatusAsunto)
{
    if (estatusSegui == QLatin1String("CONCLUIDOC") || estatusSegui == QLatin1String("CONCLUIDOA"))
        return CasoArea::Concluido;
    // Two blanks mean the area has neither accepted nor refused yet.
    if (asuntoAceptado == QLatin1String("  "))
        return CasoArea::Indeciso;
    if (asuntoAceptado == QLatin1String("SI")) {
        if (estatusSegui == QLatin1String("ACEPTADO"))
            return CasoArea::Aceptado;
        if (estatusSegui == QLatin1String("CONRESPUESTA"))
            return estatusAsunto == QLatin1String("TRAMITAREA") ? CasoArea::Devuelto : CasoArea::EnEvaluacion;
        return CasoArea::SoloLectura;
    }
    // Any other acceptance value with a status not handled above falls to SoloLectura.
    if (asuntoAceptado == QLatin1String("NO"))
        return CasoArea::Rechazado;
    return CasoArea::SoloLectura;
}

CasoSP casoSP(const QString& estatusSegui)
{
    // CONCLUIDOC counts as concluded here and in casoArea; both presentations offer reactivation
    // only for that code.
    if (estatusSegui == QLatin1String("CONCLUIDOS") || estatusSegui == QLatin1String("CONCLUIDOC"))
        return CasoSP::Concluido;
    if (estatusSegui == QLatin1String("TURNADOS"))
        return CasoSP::Turnado;
    return CasoSP::SoloLectura;
}

bool rutaArea(const QString& turnadoAlSec)
{
    return turnadoAlSec == QLatin1String("NO");
}

PresentacionArea presentacionArea(CasoArea caso, const QString& estatusSegui)
{
    PresentacionArea p;
    // Every flag not set in a case keeps the value the PresentacionArea struct starts with.
    switch (caso) {
    case CasoArea::Concluido:
        p.reactivar = estatusSegui == QLatin1String("CONCLUIDOC");
        p.respuestaVisible = true;
        p.evaluacionVisible = true;
        p.concluirMarcado = true;
        break;
    case CasoArea::Indeciso: p.aceptaHabilitado = true; break;
    case CasoArea::Aceptado: p.respuestaVisible = p.respuestaHabilitada = p.respuestaVacia = true; break;
    case CasoArea::EnEvaluacion:
        p.respuestaVisible = true;
        p.evaluacionVisible = p.evaluacionHabilitada = p.concluirMarcado = true;
        break;
    case CasoArea::Devuelto: p.respuestaVisible = p.respuestaHabilitada = true; break;
    case CasoArea::Rechazado: p.rechazadoSeleccionado = true; break;
    case CasoArea::SoloLectura: break;
    }
    return p;
}

PresentacionSP presentacionSP(CasoSP caso, const QString& estatusSegui)
{
    PresentacionSP p;
    switch (caso) {
    case CasoSP::Concluido:
        p.reactivar = estatusSegui == QLatin1String("CONCLUIDOC");
        p.tituloAccion = QStringLiteral("Estado actual del asunto:");
        p.opcionConcluir = QStringLiteral("Asunto concluído");
        p.opcionReturnar = QStringLiteral("Asunto returnado");
        break;
    case CasoSP::Turnado:
        // Only a matter still routed to the office lets the action frame be used; the other cases
        // just show the state with their titles.
        p.accionHabilitada = true;
        p.tituloAccion = QStringLiteral("Acción de seguimiento para el asunto:");
        p.opcionConcluir = QStringLiteral("Concluir Asunto");
        p.opcionReturnar = QStringLiteral("Returnar Asunto");
        break;
    case CasoSP::SoloLectura:
        p.tituloAccion = QStringLiteral("Estado actual del asunto:");
        p.opcionConcluir = QStringLiteral("Concluir Asunto");
        p.opcionReturnar = QStringLiteral("Returnar Asunto");
        break;
    }
    return p;
}

TipoRespuesta tipoRespuesta(const QString& texto)
{
    // Exact matches only: any other text, an empty one included, gives Ninguna.
    if (texto == QLatin1String("Favorable"))
        return TipoRespuesta::Favorable;
    if (texto == QLatin1String("No Favorable"))
        return TipoRespuesta::NoFavorable;
    return TipoRespuesta::Ninguna;
}

QString folioCompleto(const QString& folio, const QString& anio)
{
    // Folio "15" and year "07" give "15/07/VOQ".
    return folio + QLatin1Char('/') + anio + QStringLiteral("/VOQ");
}

}  // namespace seguimiento
