/*
 * Checks a proposed scanned-file name character by character and by its extension.
 */
#include "server/NombreDeAdjunto.h"

namespace servidor {

bool esNombreDeAdjunto(const QString& nombre)
{
    // Leading or trailing spaces are refused.
    if (nombre.isEmpty() || nombre.size() > 255 || nombre.trimmed() != nombre)
        return false;
    for (const QChar ch : nombre)
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch.category() == QChar::Other_Control)
            return false;
    const QString minusculas = nombre.toLower();
    // Case is ignored, so "SCAN.JPG" passes, while ".jpg" alone fails.
    for (const QString& ext : {QStringLiteral(".jpg"), QStringLiteral(".jpeg")})
        if (minusculas.endsWith(ext) && minusculas.size() > ext.size())
            return true;
    return false;
}

}  // namespace servidor
