#include "server/Conclusion.h"

namespace {

// The secretary's private office concludes a matter routed to it.
db::Recordset TMQUDatosConclusionKOR(db::Connection& c, db::Llamada& l)
{
    servidor::concluye(c, l, QStringLiteral("TMQUDatosConclusionKOR"), QStringLiteral("ResumenRespuesta"),
                       {QStringLiteral("ReferDoctoSecretaria")}, QStringLiteral("CveEstatusSegui IN (?)"),
                       {QStringLiteral("TURNADOS")});
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusionKOR"), &TMQUDatosConclusionKOR);

}  // namespace
