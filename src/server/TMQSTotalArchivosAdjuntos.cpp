#include "platform/db/Procedures.h"

namespace {

// How many files are attached to the matter of this folio and year.
db::Recordset TMQSTotalArchivosAdjuntos(db::Connection& c, db::Llamada& llamada)
{
    return c.consulta(
        QStringLiteral("SELECT COUNT(*) AS TotalArchivos FROM ArchivosAdjuntos WHERE Folio = ? AND Anio = ?"),
        {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSTotalArchivosAdjuntos"),
                                                  &TMQSTotalArchivosAdjuntos, db::Acceso::Lectura);

}  // namespace
