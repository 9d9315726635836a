/*
 * Checks password text: only ASCII letters and digits, at most kLargoMaximo characters. valida
 * also refuses the empty text, and descartaTecla applies the same character test to single key
 * presses.
 */
#include "startup/ReglasContrasenia.h"

#include <Qt>

namespace reglasContrasenia {

bool caracterPermitido(QChar c)
{
    // The comparison is on UTF-16 code units, so accented and other non-ASCII letters are refused.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool permitida(const QString& contrasenia)
{
    if (contrasenia.size() > kLargoMaximo)
        return false;
    for (QChar c : contrasenia)
        if (!caracterPermitido(c))
            return false;
    return true;
}

bool valida(const QString& contrasenia)
{
    return !contrasenia.isEmpty() && permitida(contrasenia);
}

bool descartaTecla(int tecla, const QString& texto)
{
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Delete)
        return false;
    if (texto.isEmpty())
        return false;
    // A press whose text has more than one character is dropped even if every character is
    // allowed.
    return !(texto.size() == 1 && caracterPermitido(texto[0]));
}

}  // namespace reglasContrasenia
