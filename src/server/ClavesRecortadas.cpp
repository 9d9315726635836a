#include "server/Esquema.h"

#include <QStringList>

namespace servidor {

namespace {

// A key column of the matter and the catalog it names. With a parent the key
// is looked up among the rows of the matter's parent key (a type within its
// category, a locality within its municipality).
struct ClaveDelAsunto {
    const char* catalogo;
    const char* clave;
    const char* columna;
    const char* clavePadre = nullptr;
    const char* columnaPadre = nullptr;
};

// The matter's key becomes the one catalog key it is once its blanks are
// taken off, where it names no key as it stands; with none or several such
// keys it is left as it is.
void completaClave(db::Connection& c, const ClaveDelAsunto& k)
{
    const QString columna = QString::fromLatin1(k.columna);
    QString candidatas = QStringLiteral("FROM %1 k WHERE TRIM(k.%2) = DetalleDelAsunto.%3")
                             .arg(QString::fromLatin1(k.catalogo), QString::fromLatin1(k.clave), columna);
    QString exacta = QStringLiteral("FROM %1 k WHERE k.%2 = DetalleDelAsunto.%3")
                         .arg(QString::fromLatin1(k.catalogo), QString::fromLatin1(k.clave), columna);
    if (k.clavePadre) {
        const QString padre = QStringLiteral(" AND k.%1 = DetalleDelAsunto.%2")
                                  .arg(QString::fromLatin1(k.clavePadre), QString::fromLatin1(k.columnaPadre));
        candidatas += padre;
        exacta += padre;
    }
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 = (SELECT k.%2 %3) "
                             "WHERE %1 <> '' AND NOT EXISTS (SELECT 1 %4) AND (SELECT COUNT(*) %3) = 1")
                  .arg(columna, QString::fromLatin1(k.clave), candidatas, exacta));
}

}  // namespace

// Matters captured or corrected while the screens cut a chosen key out of its
// list's text and trimmed it ("Z" for the type "Z ", "Q" for the state " Q")
// get their catalog's key back. A category comes before its types and a
// municipality before its localities.
void clavesRecortadas(db::Connection& c)
{
    const ClaveDelAsunto claves[] = {
        {"CategoriaAsuntos", "CveCatAsunto", "CveCatAsunto"},
        {"TipoAsuntos", "CveTipoAsunto", "CveTipoAsunto", "CveCatAsunto", "CveCatAsunto"},
        {"TipoDocto", "CveTipoDocto", "CveTipoDocto"},
        {"OrigenDocto", "CveOrigenDocto", "CveOrigenDocto"},
        {"EstadosRepublica", "CveEstadoRepublica", "CveEstadoRepublica"},
        {"Municipios", "CveMunicipio", "CveMuniSuscriptor"},
        {"Localidades", "CveLocalidad", "CveLocaSuscriptor", "CveMunicipio", "CveMuniSuscriptor"},
        {"Municipios", "CveMunicipio", "CveMuniInteresado"},
        {"Localidades", "CveLocalidad", "CveLocaInteresado", "CveMunicipio", "CveMuniInteresado"},
        {"Funcionarios", "CveFuncionario", "CveFuncionario"},
        {"Cargos", "CveCargo", "CveCargo"},
        {"Areas", "CveArea", "CveArea"},
        {"Dependencias", "CveDependencia", "CveDependencia"},
    };
    for (const ClaveDelAsunto& k : claves)
        completaClave(c, k);
}

}  // namespace servidor
