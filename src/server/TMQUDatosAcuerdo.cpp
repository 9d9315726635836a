#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/ClavesDelAsunto.h"

namespace {

// A key the routing cannot go without. Told here first; the update's own
// check holds it when a delete races the routing.
void exigeClave(db::Connection& c, const QString& columna, const QString& clave)
{
    const servidor::ClaveDelAsunto& r = servidor::claveDeLaColumna(columna);
    if (c.consulta(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.catalogo, r.claves.last()), {clave}).vacio())
        throw db::Error(db::ErrorDatoInvalido, servidor::textoDeClaveInexistente(r, {clave}));
}

// Records the routing agreement. Only a matter still waiting to be routed, or
// rejected by its area, may be routed: a matter another user routed meanwhile
// is refused, so two routings of one matter never both succeed.
db::Recordset TMQUDatosAcuerdo(db::Connection& c, db::Llamada& llamada)
{
    if (llamada.numEntradas() != 20)
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("TMQUDatosAcuerdo espera 20 parámetros y recibió %1.").arg(llamada.numEntradas()));
    const QString funcionario = llamada.texto(3).trimmed();
    const QString instruccion = llamada.texto(7).trimmed();
    const QString prioridad = llamada.texto(8).trimmed();
    exigeClave(c, QStringLiteral("CveFuncionario"), funcionario);
    exigeClave(c, QStringLiteral("CveInstruccionAsunto"), instruccion);
    exigeClave(c, QStringLiteral("CvePrioridadAsunto"), prioridad);

    const int filas =
        c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET FechaVencimiento = ?, CveFuncionario = ?, CveCargo = ?, "
                                 "CveArea = ?, CveDependencia = ?, CveInstruccionAsunto = ?, CvePrioridadAsunto = ?, "
                                 "Indicacion = ?, FechaDeAcuerdo = ?, TurnadoAlSec = ?, CveEstatusAsunto = ?, "
                                 "CveEstatusSegui = ?, MensajeSegui = ?, CveUsuario = ?, TipoOperacion = ?, "
                                 "FechaOperacion = ?, AsuntoAceptado = ?, FechaRecordatorio = ? "
                                 "WHERE Folio = ? AND Anio = ? AND CveEstatusSegui IN ('PARATURNAR', 'RECHAZADO')"),
                  {llamada.entrada(2),
                   funcionario,
                   llamada.texto(4).trimmed(),
                   llamada.texto(5).trimmed(),
                   llamada.texto(6).trimmed(),
                   instruccion,
                   prioridad,
                   llamada.texto(9),
                   llamada.entrada(10),
                   llamada.texto(11),
                   llamada.texto(12),
                   llamada.texto(13),
                   llamada.texto(14),
                   llamada.texto(15),
                   llamada.texto(16),
                   llamada.entrada(17),
                   llamada.texto(18),
                   llamada.entrada(19),
                   llamada.texto(0).trimmed(),
                   llamada.texto(1).trimmed()});
    if (filas == 0)
        throw db::Error(db::ErrorSinCambio,
                        QStringLiteral("El asunto %1/%2 no existe o ya no está en espera de ser turnado.")
                            .arg(llamada.texto(0).trimmed(), llamada.texto(1).trimmed()));
    llamada.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosAcuerdo"), &TMQUDatosAcuerdo);

}  // namespace
