/*
 * Builds the municipality-then-locality pair on ListaDeDosNiveles. Localities are read by the
 * municipality key bound to the '?' and sorted by name. LlenaCmbMunicipios appends the whole
 * municipality catalog to the first list.
 */
#include "controls/CmbMuniLoca.h"

#include "platform/db/Dialect.h"

CmbMuniLoca::CmbMuniLoca(QWidget* padre)
    : ListaDeDosNiveles(
          {{QStringLiteral("CmbMunicipios"), QStringLiteral("Label10"), QStringLiteral("Mpio., Edo. o País:"), 3},
           {QStringLiteral("CmbLocalidades"), QStringLiteral("Label11"), QStringLiteral("Localidad:"), 4},
           true,
           QStringLiteral("SELECT CveLocalidad, Nombre FROM Localidades WHERE CveMunicipio = ? ORDER BY "
                          "Nombre") +
               db::dialect::enEspanol(),
           QStringLiteral(
               "No se pudieron leer las localidades del municipio elegido: la lista conserva las que tenía. Cuando la base de datos responda, elija de nuevo el municipio."),
           4590 / 15},
          padre)
{
}

void CmbMuniLoca::LlenaCmbMunicipios()
{
    // The dialect's suffix follows "ORDER BY Nombre", as in the locality query, so both lists sort
    // names the same way.
    llenaPrimera(QStringLiteral("SELECT CveMunicipio, Nombre FROM Municipios ORDER BY Nombre") +
                 db::dialect::enEspanol());
}
