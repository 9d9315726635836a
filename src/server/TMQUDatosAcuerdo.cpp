#include "platform/db/Error.h"
#include "server/ClavesDelAsunto.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// A key the routing cannot go without. Told here first; the update's own
// check holds it when a delete races the routing.
void exigeClave(db::Connection& c, const QString& columna, const QString& clave)
{
    const servidor::ClaveDelAsunto& r = servidor::claveDeLaColumna(columna);
    if (c.consulta(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.catalogo, r.claves.last()), {clave}).vacio())
        throw db::Error(db::ErrorDatoInvalido, servidor::textoDeClaveInexistente(r, {clave}));
}

// Records the routing agreement on the matter as the routing screen loaded
// it. Only a matter still waiting to be routed, or rejected by its area, may
// be routed: a matter another user routed meanwhile is refused, so two
// routings of one matter never both succeed.
db::Recordset TMQUDatosAcuerdo(db::Connection& c, db::Llamada& llamada)
{
    servidor::exigeEntradas(llamada, 21, QStringLiteral("TMQUDatosAcuerdo"));
    const DestinoDelTurno destino = llamadas::leeDestino(llamada, 2);
    exigeClave(c, QStringLiteral("CveFuncionario"), destino.CveFuncionario);
    exigeClave(c, QStringLiteral("CveInstruccionAsunto"), destino.CveInstruccionAsunto);
    exigeClave(c, QStringLiteral("CvePrioridadAsunto"), destino.CvePrioridadAsunto);

    servidor::EscrituraDelAsunto e;
    e.valores = servidor::valoresDelDestino(destino);
    e.valores << QList<servidor::ValorColumna>{{QStringLiteral("Indicacion"), llamada.texto(9)},
                                               {QStringLiteral("FechaDeAcuerdo"), llamada.entrada(10)},
                                               {QStringLiteral("TurnadoAlSec"), llamada.texto(11)},
                                               {QStringLiteral("CveEstatusAsunto"), llamada.texto(12)},
                                               {QStringLiteral("CveEstatusSegui"), llamada.texto(13)},
                                               {QStringLiteral("MensajeSegui"), llamada.texto(14)},
                                               {QStringLiteral("CveUsuario"), llamada.texto(15)},
                                               {QStringLiteral("TipoOperacion"), llamada.texto(16)},
                                               {QStringLiteral("FechaOperacion"), llamada.entrada(17)},
                                               {QStringLiteral("AsuntoAceptado"), llamada.texto(18)},
                                               {QStringLiteral("FechaRecordatorio"), llamada.entrada(19)}};
    e.condicion = QStringLiteral("CveEstatusSegui IN (?, ?)");
    e.valoresCondicion = {QStringLiteral("PARATURNAR"), QStringLiteral("RECHAZADO")};
    e.accion = QStringLiteral("turnarlo");
    e.cambiado = servidor::kCambioMientrasLoTurnaba;
    servidor::escribeAsunto(c, llamada, e);
    llamada.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosAcuerdo"), &TMQUDatosAcuerdo);

}  // namespace
