#include "server/CambioDeEstatus.h"

#include "platform/db/Dates.h"

namespace {

// The area's decision on a matter routed to it and still undecided. A history
// of a single blank (what an acceptance sends) leaves the stored one alone;
// any other is written only over the history it was built on.
db::Recordset TMQUAceptaRechaza(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 13, QStringLiteral("TMQUAceptaRechaza"));
    const QString estatus = l.texto(4);
    servidor::exigeValor(estatus, {QStringLiteral("ACEPTADO"), QStringLiteral("RECHAZADO")},
                         QStringLiteral("@CveEstatusSegui_5"));
    servidor::exigeValor(l.texto(10),
                         {estatus == QLatin1String("ACEPTADO") ? QStringLiteral("SI") : QStringLiteral("NO")},
                         QStringLiteral("@AsuntoAceptado_11"));
    QList<servidor::ValorColumna> v{
        {QStringLiteral("FechaAceptaRechazaTurno"), l.fecha(2)},
        {QStringLiteral("ComenAceptaRechazaTurno"), l.texto(3)},
        {QStringLiteral("CveEstatusSegui"), estatus},
        {QStringLiteral("CveEstatusAsunto"), l.texto(5)},
        {QStringLiteral("MensajeSegui"), l.texto(6)},
        {QStringLiteral("AsuntoAceptado"), l.texto(10)},
    };
    v << servidor::sello(l, 7);
    // Acceptance marks the paper as not yet delivered, unless the receiving
    // unit already recorded its delivery.
    if (estatus == QLatin1String("ACEPTADO"))
        v << servidor::ValorColumna{QStringLiteral("FechaEntregaFisica"), l.fecha(11), db::FechaNula()};
    else
        v << servidor::ValorColumna{QStringLiteral("FechaEntregaFisica"), l.fecha(11)};
    QString condicion = QStringLiteral("CveEstatusSegui IN (?) AND AsuntoAceptado = ? AND TurnadoAlSec = ?");
    QVariantList valores{QStringLiteral("TURNADOA"), QStringLiteral("  "), QStringLiteral("NO")};
    if (l.texto(12) != QLatin1String(" ")) {
        v << servidor::ValorColumna{QStringLiteral("Antecedentes"), l.texto(12)};
        condicion += QStringLiteral(" AND ") + servidor::historiaConservada(l.texto(12), valores);
    }
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1), v, condicion, valores, QStringLiteral("aceptarlo o rechazarlo"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUAceptaRechaza"), &TMQUAceptaRechaza);

}  // namespace
