#include "server/MuniLocaDelAsunto.h"

namespace {

// The names of the signer's municipality and locality (Null when the matter
// names none or the catalog lacks it).
db::Recordset TMQSMuniLocaSuscriptor(db::Connection& c, db::Llamada& llamada)
{
    return servidor::muniLocaDelAsunto(c, llamada, QStringLiteral("Suscriptor"), false);
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSMuniLocaSuscriptor"), &TMQSMuniLocaSuscriptor, db::Acceso::Lectura);

}  // namespace
