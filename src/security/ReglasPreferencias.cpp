/*
 * Accepts trimmed text of one to three ASCII digits within the bounds, so " 050 " gives 50, while
 * "+5", "0" or "1000" give nothing.
 */
#include "security/ReglasPreferencias.h"

namespace reglasPreferencias {

std::optional<int> RegsARecuperar(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    const int n = t.toInt();
    if (n < kMinimoRegistros || n > kMaximoRegistros)
        return std::nullopt;
    return n;
}

}  // namespace reglasPreferencias
