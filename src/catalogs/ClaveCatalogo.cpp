/*
 * Turns a typed catalog key into its stored form by upper-casing, trimming and padding according
 * to the key's Normalizacion. It also translates the key box's mask into a Qt input mask. Search
 * answers go through the same rule, except that a key kept as typed is not held to its width.
 */
#include "catalogs/ClaveCatalogo.h"

namespace catalogos {

namespace {

// Puts n fill characters in front and keeps the last n, so a text longer than n loses its leftmost
// characters. With n=2: "5" gives "005", then "05"; "123" gives "00123", then "23".
QString rellenaIzquierda(const QString& texto, int n, QChar relleno)
{
    const QString lleno = QString(n, relleno) + texto;
    return lleno.right(n);
}

// Appends n fill characters and keeps the first n. With n=2: "A" gives "A "; "ABC" gives "AB".
QString rellenaDerecha(const QString& texto, int n, QChar relleno)
{
    return (texto + QString(n, relleno)).left(n);
}

}  // namespace

QString normaliza(const Clave& clave, const QString& texto)
{
    const QString t = clave.mayusculas ? texto.toUpper() : texto;
    const int n = clave.largo;
    switch (clave.normalizacion) {
    case Normalizacion::Ceros: return rellenaIzquierda(t.trimmed(), n, QLatin1Char('0'));
    case Normalizacion::CerosSinRecortar: return rellenaIzquierda(t, n, QLatin1Char('0'));
    case Normalizacion::BlancosIzquierda: return rellenaIzquierda(t.trimmed(), n, QLatin1Char(' '));
    case Normalizacion::BlancosDerecha: return rellenaDerecha(t.trimmed(), n, QLatin1Char(' '));
    case Normalizacion::TalCual: return t.left(n);
    case Normalizacion::Recortada: return t.trimmed().left(n);
    }
    // Reached only for a value outside the listed ones; the text is returned unpadded.
    return t;
}

QString normalizaBusqueda(const Clave& clave, const QString& respuesta)
{
    // Only a box's width holds a typed key to its length: an answer kept as
    // typed is looked for whole, so "03" never finds "0".
    if (clave.normalizacion == Normalizacion::TalCual)
        return clave.mayusculas ? respuesta.toUpper() : respuesta;
    return normaliza(clave, respuesta);
}

bool sinClave(const QString& texto, bool blancosSonClave)
{
    // With blancosSonClave, a box of blanks holds a key and only an empty box does not; otherwise
    // blanks alone count as no key.
    return blancosSonClave ? texto.isEmpty() : texto.trimmed().isEmpty();
}

QString mascaraQt(const QString& mascara)
{
    if (mascara.isEmpty())
        return {};
    QString qt;
    for (const QChar c : mascara) {
        if (c == QLatin1Char('9'))
            qt += QLatin1Char('0');
        else if (c == QLatin1Char('?'))
            qt += QLatin1Char('a');
        else if (c == QLatin1Char('A'))
            qt += QLatin1Char('n');
        else if (c == QLatin1Char('>') || c == QLatin1Char('<'))
            qt += c;
        else
            qt += QLatin1Char('\\') + QString(c);
    }
    // Any other character is escaped as a literal, so "9-9" becomes "0\-0; ". The trailing "; "
    // makes a blank the prompt character, which normaliza then trims or keeps as a blank.
    return qt + QStringLiteral("; ");
}

}  // namespace catalogos
