#include "startup/ReglasContrasenia.h"

namespace reglasContrasenia {

bool caracterPermitido(QChar c)
{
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

}  // namespace reglasContrasenia
