#include "platform/db/Procedures.h"

namespace {

// The names of the signer's municipality and locality (Null when the matter
// names none or the catalog lacks it).
db::Recordset TMQSMuniLocaSuscriptor(db::Connection& c, db::Llamada& llamada)
{
    return c.consulta(QStringLiteral("SELECT m.Nombre AS NombreMuniSuscriptor, l.Nombre AS NombreLocaSuscriptor "
                                     "FROM DetalleDelAsunto a "
                                     "LEFT JOIN Municipios m ON m.CveMunicipio = a.CveMuniSuscriptor "
                                     "LEFT JOIN Localidades l ON l.CveMunicipio = a.CveMuniSuscriptor "
                                     "AND l.CveLocalidad = a.CveLocaSuscriptor "
                                     "WHERE a.Folio = ? AND a.Anio = ?"),
                      {llamada.texto(0).trimmed(), llamada.texto(1).trimmed()});
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSMuniLocaSuscriptor"), &TMQSMuniLocaSuscriptor, db::Acceso::Lectura);

}  // namespace
