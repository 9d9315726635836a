#include "server/EscrituraDelAsunto.h"

namespace {

// The day the paper document of a matter was delivered, as the clerk states
// it: written over whatever date was there, in any status, with the status and
// the stamp of the last change as they were. Returns 1, or 0 when no matter
// has that folio and year.
db::Recordset TMQUFechaEntregaFisica(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 3, QStringLiteral("TMQUFechaEntregaFisica"));
    // Nothing a screen loaded goes into it: the delivery screen shows no matter.
    l.retorno(servidor::escribeAsuntoSinCopia(c, l.texto(0), l.texto(1),
                                              {{QStringLiteral("FechaEntregaFisica"), l.fecha(2)}}));
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUFechaEntregaFisica"), &TMQUFechaEntregaFisica);

}  // namespace
