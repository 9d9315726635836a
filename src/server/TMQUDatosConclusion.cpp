#include "server/Conclusion.h"

namespace {

// The receiving unit concludes a matter whose answer awaits its evaluation.
db::Recordset TMQUDatosConclusion(db::Connection& c, db::Llamada& l)
{
    servidor::concluye(c, l, QStringLiteral("TMQUDatosConclusion"), QStringLiteral("ComenActEdoAsunto"), {},
                       QStringLiteral("CveEstatusSegui IN (?) AND CveEstatusAsunto <> ?"),
                       {QStringLiteral("CONRESPUESTA"), QStringLiteral("TRAMITAREA")});
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusion"), &TMQUDatosConclusion);

}  // namespace
