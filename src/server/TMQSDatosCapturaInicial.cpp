#include "platform/db/Procedures.h"
#include "server/SentenciasDeCaptura.h"

QString servidor::datosCapturaInicial(bool todasLasAreas)
{
    return QStringLiteral(
               "SELECT a.*, b.Descripcion AS DescripTipoAsunto, ca.Descripcion AS DescripCatAsunto, "
               "d.Descripcion AS DescripTipoDocto, d.GeneroDocto AS GeneroDocto, "
               "e.Descripcion AS DescripOrigenDocto, g.Nombre AS NombreEstadoRep, h.Descripcion AS DescripGenero "
               "FROM DetalleDelAsunto a "
               "LEFT JOIN TipoAsuntos b ON b.CveCatAsunto = a.CveCatAsunto AND b.CveTipoAsunto = a.CveTipoAsunto "
               "LEFT JOIN CategoriaAsuntos ca ON ca.CveCatAsunto = a.CveCatAsunto "
               "LEFT JOIN TipoDocto d ON d.CveTipoDocto = a.CveTipoDocto "
               "LEFT JOIN OrigenDocto e ON e.CveOrigenDocto = a.CveOrigenDocto "
               "LEFT JOIN EstadosRepublica g ON g.CveEstadoRepublica = a.CveEstadoRepublica "
               "LEFT JOIN Genero h ON h.CveGenero = a.GeneroSuscriptor "
               "WHERE a.Folio = ? AND a.Anio = ?") +
           (todasLasAreas ? QString() : QStringLiteral(" AND a.CveArea = ?"));
}

namespace {

// The area that may load and correct any matter.
const QString kAreaPrivilegiada = QStringLiteral("012");

// A matter's captured data with its catalog descriptions. Area "012" may load
// any matter; any other area only the matters routed to it. A missing catalog
// row leaves its description Null instead of hiding the matter.
db::Recordset TMQSDatosCapturaInicial(db::Connection& c, db::Llamada& llamada)
{
    const QString area = llamada.texto(2).trimmed();
    const bool todas = area == kAreaPrivilegiada;
    QVariantList valores{llamada.texto(0).trimmed(), llamada.texto(1).trimmed()};
    if (!todas)
        valores << area;
    return c.consulta(servidor::datosCapturaInicial(todas), valores);
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSDatosCapturaInicial"), &TMQSDatosCapturaInicial, db::Acceso::Lectura);

}  // namespace
