#include "server/AreaDelUsuario.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace servidor {

CondicionDeArea condicionDeArea(db::Connection& c, const QString& usuario)
{
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT CveArea FROM Usuarios WHERE CveUsuario = ?"), {usuario.trimmed()});
    if (rs.eof())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El usuario '%1' no existe.").arg(usuario.trimmed()));
    const QString area = rs.texto(QStringLiteral("CveArea"));
    if (area == QLatin1String("012"))
        return {QStringLiteral("1=1"), {}};
    return {QStringLiteral("CveArea = ?"), {area}};
}

}  // namespace servidor
