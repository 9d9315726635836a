#include "platform/db/Procedures.h"

namespace {

// The names of the interested party's municipality and locality; no row when
// the matter names no municipality for the party.
db::Recordset TMQSMuniLocaInteresado(db::Connection& c, db::Llamada& llamada)
{
    return c.consulta(QStringLiteral("SELECT m.Nombre AS NombreMuniInteresado, l.Nombre AS NombreLocaInteresado "
                                     "FROM DetalleDelAsunto a "
                                     "JOIN Municipios m ON m.CveMunicipio = a.CveMuniInteresado "
                                     "LEFT JOIN Localidades l ON l.CveMunicipio = a.CveMuniInteresado "
                                     "AND l.CveLocalidad = a.CveLocaInteresado "
                                     "WHERE a.Folio = ? AND a.Anio = ?"),
                      {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSMuniLocaInteresado"), &TMQSMuniLocaInteresado, db::Acceso::Lectura);

}  // namespace
