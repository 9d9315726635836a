#include "platform/db/Dates.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// The area's decision on a matter routed to it and still undecided, as the
// area's screen loaded it. A history of a single blank (what an acceptance
// sends) leaves the stored one alone.
db::Recordset TMQUAceptaRechaza(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 14, QStringLiteral("TMQUAceptaRechaza"));
    const QString estatus = l.texto(4);
    servidor::exigeValor(estatus, {QStringLiteral("ACEPTADO"), QStringLiteral("RECHAZADO")},
                         QStringLiteral("@CveEstatusSegui_5"));
    servidor::exigeValor(l.texto(10),
                         {estatus == QLatin1String("ACEPTADO") ? QStringLiteral("SI") : QStringLiteral("NO")},
                         QStringLiteral("@AsuntoAceptado_11"));
    servidor::EscrituraDelAsunto e;
    e.valores = {
        {QStringLiteral("FechaAceptaRechazaTurno"), l.fecha(2)},
        {QStringLiteral("ComenAceptaRechazaTurno"), l.texto(3)},
        {QStringLiteral("CveEstatusSegui"), estatus},
        {QStringLiteral("CveEstatusAsunto"), l.texto(5)},
        {QStringLiteral("MensajeSegui"), l.texto(6)},
        {QStringLiteral("AsuntoAceptado"), l.texto(10)},
    };
    e.valores << servidor::sello(l, 7);
    // Acceptance marks the paper as not yet delivered, unless the receiving
    // unit already recorded its delivery.
    if (estatus == QLatin1String("ACEPTADO"))
        e.valores << servidor::ValorColumna{QStringLiteral("FechaEntregaFisica"), l.fecha(11), db::FechaNula()};
    else
        e.valores << servidor::ValorColumna{QStringLiteral("FechaEntregaFisica"), l.fecha(11)};
    if (l.texto(12) != QLatin1String(" "))
        e.valores << servidor::ValorColumna{QStringLiteral("Antecedentes"), l.texto(12)};
    e.condicion = QStringLiteral("CveEstatusSegui IN (?) AND AsuntoAceptado = ? AND TurnadoAlSec = ?");
    e.valoresCondicion = {QStringLiteral("TURNADOA"), QStringLiteral("  "), QStringLiteral("NO")};
    e.accion = QStringLiteral("aceptarlo o rechazarlo");
    e.cambiado = servidor::kCambioMientrasLoAtendia;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUAceptaRechaza"), &TMQUAceptaRechaza);

}  // namespace
