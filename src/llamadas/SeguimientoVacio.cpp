/*
 * Appends the parameters of a follow-up that holds nothing yet. First comes a destination with no
 * one (agregaDestino with an empty value), then each follow-up column's blank value, all in one
 * running sequence of numbers. Text columns get kTextoVacio and dates db::FechaNula; only the two
 * statuses, the message and the attachment flag get fixed values.
 */
#include "llamadas/SeguimientoVacio.h"

#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Dates.h"

namespace llamadas {

void agregaSeguimientoVacio(db::Command& cmd, int numero)
{
    agregaDestino(cmd, {}, numero);
    // Numbering picks up just past the destination's parameters. The lambda hands out n and then
    // increments it, so the order of the appends below fixes each column's number: if n starts at
    // 10, Indicacion is 10 and TieneArchivoAdjunto 28.
    int n = numero + kParametrosDelDestino;
    const auto nombre = [&n](const char* columna) { return nombreDeParametro(columna, n++); };
    const QDateTime nula = db::FechaNula();
    cmd.appendVarChar(nombre("Indicacion"), 150, kTextoVacio);
    cmd.appendDate(nombre("FechaEntregaFisica"), nula);
    cmd.appendDate(nombre("FechaDeAcuerdo"), nula);
    cmd.appendDate(nombre("FechaAceptaRechazaTurno"), nula);
    cmd.appendVarChar(nombre("ComenAceptaRechazaTurno"), 150, kTextoVacio);
    cmd.appendDate(nombre("FechaActEdoAsunto"), nula);
    cmd.appendVarChar(nombre("ComenActEdoAsunto"), 150, kTextoVacio);
    cmd.appendChar(nombre("ReferDoctoSecretaria"), 50, kTextoVacio);
    cmd.appendDate(nombre("FechaRespuesta"), nula);
    cmd.appendChar(nombre("ReferDoctoRespuesta"), 50, kTextoVacio);
    cmd.appendVarChar(nombre("ResumenRespuesta"), 500, kTextoVacio);
    cmd.appendChar(nombre("TurnadoAlSec"), 2, kTextoVacio);
    cmd.appendDate(nombre("FechaReturno"), nula);
    cmd.appendVarChar(nombre("InstrucComenSec"), 250, kTextoVacio);
    cmd.appendVarChar(nombre("CveEstatusSegui"), 15, QStringLiteral("PARATURNAR"));
    cmd.appendVarChar(nombre("CveEstatusAsunto"), 10, QStringLiteral("CAPTURADO"));
    cmd.appendVarChar(nombre("TipoDeRespuesta"), 15, kTextoVacio);
    cmd.appendVarChar(nombre("MensajeSegui"), 100, kMensajeCaptura);
    cmd.appendChar(nombre("TieneArchivoAdjunto"), 2, QStringLiteral("NO"));
}

}  // namespace llamadas
