/*
 * Builds the category-then-type pair on ListaDeDosNiveles. Its second list's query reads a type's
 * key and description for the category key bound to its one '?', sorted by the type's key. It also
 * passes the message shown when that read fails.
 */
#include "controls/CmbCatTipoAsunto.h"

CmbCatTipoAsunto::CmbCatTipoAsunto(QWidget* padre)
    : ListaDeDosNiveles(
          {{QStringLiteral("CmbCategoriaAsuntos"), QStringLiteral("Label2"), QStringLiteral("Categoría:"), 2},
           {QStringLiteral("CmbTipoAsuntos"), QStringLiteral("Label3"), QStringLiteral("Tipo de asunto:"), 2},
           false,
           QStringLiteral("SELECT CveTipoAsunto, Descripcion FROM TipoAsuntos WHERE CveCatAsunto = ? "
                          "ORDER BY CveTipoAsunto"),
           QStringLiteral(
               "No se pudieron leer los tipos de asunto de la categoría elegida: la lista conserva los que tenía. Cuando la base de datos responda, elija de nuevo la categoría."),
           5100 / 15},
          padre)
{
}
