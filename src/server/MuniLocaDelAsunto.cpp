/*
 * Runs one fixed query that joins a matter to the municipality and locality catalogs through one
 * person's columns.
 */
#include "server/MuniLocaDelAsunto.h"

namespace servidor {

db::Recordset muniLocaDelAsunto(db::Connection& c, db::Llamada& llamada, const QString& persona,
                                bool sinMunicipioSinFila)
{
    // `persona` is one of this program's own suffixes, never data.
    const QString sql = QStringLiteral("SELECT m.Nombre AS NombreMuni%1, l.Nombre AS NombreLoca%1 "
                                       "FROM DetalleDelAsunto a "
                                       "%2 Municipios m ON m.CveMunicipio = a.CveMuni%1 "
                                       "LEFT JOIN Localidades l ON l.CveMunicipio = a.CveMuni%1 "
                                       "AND l.CveLocalidad = a.CveLoca%1 "
                                       "WHERE a.Folio = ? AND a.Anio = ?")
                            .arg(persona, sinMunicipioSinFila ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"));
    // Folio and year are trimmed and bound as parameters. The locality always joins on both keys
    // with LEFT JOIN, so an unknown locality leaves its name Null without losing the row.
    return c.consulta(sql, {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

}  // namespace servidor
