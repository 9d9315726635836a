/*
 * Builds, for one user, the SQL condition that marks the matters they may correct, and enforces it
 * for a single matter. Users whose area key is "012" get a condition that always holds; all others
 * get their own area, bound as a value.
 */
#include "server/AreaDelUsuario.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace servidor {

CondicionDeArea condicionDeArea(db::Connection& c, const QString& usuario)
{
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT CveArea FROM Usuarios WHERE CveUsuario = ?"), {usuario.trimmed()});
    // An unknown user raises an error instead of getting an empty condition.
    if (rs.eof())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El usuario '%1' no existe.").arg(usuario.trimmed()));
    const QString area = rs.texto(QStringLiteral("CveArea"));
    if (area == QLatin1String("012"))
        return {QStringLiteral("1=1"), {}};
    return {QStringLiteral("CveArea = ?"), {area}};
}

void exigeAreaDelAsunto(db::Connection& c, const QString& folio, const QString& anio, const CondicionDeArea& area,
                        const QString& accion)
{
    QVariantList valores{folio.trimmed(), anio.trimmed()};
    valores << area.valores;
    // COALESCE turns a condition that yields NULL, as with a NULL area, into false, so such a
    // matter counts as outside. The count covers only matters that exist and fail the condition: 0
    // means missing or inside the area, and both pass here.
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ? AND NOT "
                                  "COALESCE(%1, 1 = 0)")
                       .arg(area.sql),
                   valores);
    if (rs.campo(0).toInt() == 1)
        throw db::Error(
            db::ErrorSinCambio,
            QStringLiteral(
                "El asunto %1/%2 no está turnado a su área: solo la QEM o el área a la que está turnado pueden %3.")
                .arg(folio.trimmed(), anio.trimmed(), accion));
}

}  // namespace servidor
