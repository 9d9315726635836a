#include "server/Conclusion.h"

namespace {

// The receiving unit concludes a matter whose answer awaits its evaluation,
// on the answer its screen loaded.
db::Recordset TMQUDatosConclusion(db::Connection& c, db::Llamada& l)
{
    servidor::concluye(c, l, QStringLiteral("TMQUDatosConclusion"), QStringLiteral("ComenActEdoAsunto"), {},
                       QStringLiteral("CveEstatusSegui = ? AND CveEstatusAsunto <> ?"),
                       {QStringLiteral("CONRESPUESTA"), QStringLiteral("TRAMITAREA")});
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusion"), &TMQUDatosConclusion);

}  // namespace
