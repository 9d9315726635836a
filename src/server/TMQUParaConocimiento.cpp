#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

namespace {

// Concludes a routed matter whose instruction is for information only. It
// writes the operation code alone: the user and moment of the routing stay.
db::Recordset TMQUParaConocimiento(db::Connection& c, db::Llamada& llamada)
{
    if (llamada.numEntradas() != 7)
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("TMQUParaConocimiento espera 7 parámetros y recibió %1.").arg(llamada.numEntradas()));
    const int filas = c.ejecuta(
        QStringLiteral("UPDATE DetalleDelAsunto SET ResumenRespuesta = ?, CveEstatusSegui = ?, CveEstatusAsunto = ?, "
                       "MensajeSegui = ?, TipoOperacion = ? "
                       "WHERE Folio = ? AND Anio = ? AND CveInstruccionAsunto = 'D' AND CveEstatusSegui IN "
                       "('TURNADOA', 'TURNADOS', 'ACEPTADO', 'RECHAZADO', 'CONRESPUESTA', 'CONCLUIDOA', "
                       "'CONCLUIDOS', 'CONCLUIDOC')"),
        {llamada.texto(2), llamada.texto(3), llamada.texto(4), llamada.texto(5), llamada.texto(6),
         llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
    if (filas == 0)
        throw db::Error(db::ErrorSinCambio,
                        QStringLiteral("El asunto %1/%2 no existe, no ha sido turnado o no es solo para conocimiento.")
                            .arg(llamada.texto(0).trimmed(), llamada.texto(1).trimmed()));
    llamada.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUParaConocimiento"), &TMQUParaConocimiento);

}  // namespace
