#include "server/AreaDelUsuario.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// The captured columns a correction rewrites, in the order of its inputs
// (after folio and year).
const char* const kCapturadas[] = {
    "CveTipoDocto",      "ReferenciaAsunto",  "CveCatAsunto",      "CveTipoAsunto",      "CveOrigenDocto",
    "FechaEmision",      "FechaRecepcion",    "NombreSuscriptor",  "CargoSuscriptor",    "DependenciaSuscriptor",
    "GeneroSuscriptor",  "CveMuniSuscriptor", "CveLocaSuscriptor", "NombreInteresado",   "CalleYNumInteresado",
    "ColoniaInteresado", "CveMuniInteresado", "CveLocaInteresado", "CveEstadoRepublica", "CPInteresado",
    "ResumenAsunto"};
constexpr int kNumCapturadas = int(std::size(kCapturadas));

// Rewrites the captured data of a matter with the stamp "AA" of the user who
// corrected it, on the matter as the correction loaded it: the routing, the
// follow-up and the statuses stay. A user outside the receiving unit corrects
// only the matters routed to the user's area.
db::Recordset TMQUDatosCapturaInicial(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 2 + kNumCapturadas + 3, QStringLiteral("TMQUDatosCapturaInicial"));
    servidor::EscrituraDelAsunto e;
    for (int i = 0; i < kNumCapturadas; ++i)
        e.valores.append({QString::fromLatin1(kCapturadas[i]), l.entrada(2 + i)});
    const QString usuario = l.texto(2 + kNumCapturadas).trimmed();
    e.valores.append({QStringLiteral("TipoOperacion"), QStringLiteral("AA")});
    e.valores.append({QStringLiteral("CveUsuario"), usuario});
    e.valores.append({QStringLiteral("FechaOperacion"), l.entrada(3 + kNumCapturadas)});
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, usuario);
    servidor::exigeAreaDelAsunto(c, l.texto(0), l.texto(1), area, QStringLiteral("corregirlo"));
    e.condicion = area.sql;
    e.valoresCondicion = area.valores;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosCapturaInicial"), &TMQUDatosCapturaInicial);

}  // namespace
