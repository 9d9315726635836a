#pragma once
#include <QDate>
#include <QString>

// The rules of the follow-up of a matter that need no window: the status
// sentences, the history lines and how each state of a matter is laid out.
namespace seguimiento {

// Status sentences stored with each change.
inline const QString MensajeAceptado = QStringLiteral("El asunto ha sido aceptado por el área y esta en atención.");
inline const QString MensajeRechazado =
    QStringLiteral("El asunto ha sido rechazado y en espera de ser turnado nuevamente.");
inline const QString MensajeRespuesta =
    QStringLiteral("El asunto tiene una respuesta por parte del área y esta en evaluación por la QEM.");
inline const QString MensajeConcluido = QStringLiteral("El asunto ha sido concluído.");
inline const QString MensajeTramite =
    QStringLiteral("El asunto está inconcluso y es necesario que se complemente la respuesta.");
inline const QString MensajeConcluidoSP = QStringLiteral("El asunto ha sido concluido por la Secretaría Particular.");
inline const QString MensajeReturno =
    QStringLiteral("La Secretaría Particular le ha turnado el asunto para su atención.");

// Messages of the screens.
inline const QString MensajeNoTurnado = QStringLiteral("El asunto aún no ha sido turnado. Verifique. :(");
inline const QString MensajeVolverATurnar =
    QStringLiteral("El asunto ha sido rechazado y es necesario volverlo a turnar.");
inline const QString MensajeAlmacenado = QStringLiteral("El registro se almacenó correctamente. ;)");
inline const QString MensajeReactivado = QStringLiteral("El asunto ha sido reactivado correctamente. ;)");
inline const QString LeyendaInicial = QStringLiteral("Leyenda en tiempo de diseño");

// The confirmation asked before every change of state.
QString mensajeConfirmacion(const QString& saludo);
// The prefix of every check message of an action.
QString prefijoValidacion(const QString& saludo);

// The whole history with one more line. A history of a single blank is none.
QString antecedentesConRechazo(const QString& antecedentes, const QString& area, const QDate& fecha,
                               const QString& comentario);
QString antecedentesConRespuesta(const QString& antecedentes, const QString& area, const QDate& fecha,
                                 const QString& resumen);
bool tieneAntecedentes(const QString& antecedentes);

// The gate before a matter is laid out; empty when it may be displayed.
QString mensajeDeCompuerta(const QString& estatusSegui, const QString& asuntoAceptado);

// The states of a matter on the area path, tested in this order.
enum class CasoArea { Concluido, Indeciso, Aceptado, EnEvaluacion, Devuelto, Rechazado, SoloLectura };
CasoArea casoArea(const QString& estatusSegui, const QString& asuntoAceptado, const QString& estatusAsunto);

// The states of a matter on the SP path.
enum class CasoSP { Concluido, Turnado, SoloLectura };
CasoSP casoSP(const QString& estatusSegui);

// The area path is taken only when the matter went to an area; anything else is the SP's.
bool rutaArea(const QString& turnadoAlSec);

// How the area tab is laid out for each state.
struct PresentacionArea {
    bool reactivar = false;         // CmdReactivarAsunto(0)
    bool aceptaHabilitado = false;  // FraAceptaRechaza and its Notificar
    bool rechazadoSeleccionado = false;
    bool respuestaVisible = false;     // FraRespuesta
    bool respuestaHabilitada = false;  // FraRespuesta and its Notificar
    bool respuestaVacia = false;       // an accepted matter answers on an empty frame
    bool evaluacionVisible = false;    // FraEstadoAsunto
    bool evaluacionHabilitada = false;
    bool concluirMarcado = false;  // ChkConcluir
};
PresentacionArea presentacionArea(CasoArea caso, const QString& estatusSegui);

// How the SP tab is laid out for each state.
struct PresentacionSP {
    bool reactivar = false;         // CmdReactivarAsunto(1)
    bool accionHabilitada = false;  // FraConcluirReturnar, the boxes unlocked, CmdAceptar shown
    QString tituloAccion;
    QString opcionConcluir;
    QString opcionReturnar;
};
PresentacionSP presentacionSP(CasoSP caso, const QString& estatusSegui);

// "Favorable" or "No Favorable" select their option; anything else neither.
enum class TipoRespuesta { Ninguna, Favorable, NoFavorable };
TipoRespuesta tipoRespuesta(const QString& texto);

// FolioCompleto: the matter written for people.
QString folioCompleto(const QString& folio, const QString& anio);

}  // namespace seguimiento
