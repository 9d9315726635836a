#include "platform/db/Procedures.h"

namespace {

// The matter of a folio and year, when it exists; returns 1 then, 0 otherwise.
db::Recordset TMQSBuscaFolio(db::Connection& c, db::Llamada& llamada)
{
    db::Recordset rs =
        c.consulta(QStringLiteral("SELECT Folio, Anio FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                   {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
    llamada.retorno(rs.vacio() ? 0 : 1);
    return rs;
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSBuscaFolio"), &TMQSBuscaFolio, db::Acceso::Lectura);

}  // namespace
