#include "server/MuniLocaDelAsunto.h"

namespace {

// The names of the interested party's municipality and locality; no row when
// the matter names no municipality for the party.
db::Recordset TMQSMuniLocaInteresado(db::Connection& c, db::Llamada& llamada)
{
    return servidor::muniLocaDelAsunto(c, llamada, QStringLiteral("Interesado"), true);
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSMuniLocaInteresado"), &TMQSMuniLocaInteresado, db::Acceso::Lectura);

}  // namespace
