/*
 * Hands a folio and year between screens through one process-wide map keyed by flag name: entrega
 * overwrites, recibe takes and removes, baja removes.
 */
#include "registration/EntregaDeFolio.h"

#include <QHash>

namespace entregaDeFolio {

namespace {
QHash<QString, Asunto>& banderas()
{
    // A function-local static, created on first use and shared by every call.
    static QHash<QString, Asunto> b;
    return b;
}
}  // namespace

void entrega(const QString& bandera, const QString& folio, const QString& anio)
{
    banderas().insert(bandera, Asunto{folio, anio});
}

bool levantada(const QString& bandera)
{
    return banderas().contains(bandera);
}

std::optional<Asunto> recibe(const QString& bandera)
{
    auto it = banderas().find(bandera);
    if (it == banderas().end())
        return std::nullopt;
    Asunto a = it.value();
    banderas().erase(it);
    return a;
}

void baja(const QString& bandera)
{
    banderas().remove(bandera);
}

}  // namespace entregaDeFolio
