#include "controls/ComandoDelAsunto.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"

db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio, const QString& anio)
{
    // A year with a blank around it is told by the year's rule, not as a text too long.
    if (!db::esAnioDeCuatroCifras(anio))
        throw db::Error(db::ErrorDatoInvalido, db::textoAnioNoValido());
    db::Command cmd(c);
    cmd.setProcedure(procedimiento);
    cmd.appendReturnValue();
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    return cmd;
}

void nombraVersion(db::Command& cmd, qint64 cargada)
{
    cmd.append(QStringLiteral("@Version"), db::ParamType::Integer, db::Direction::InputOutput, 0, cargada);
}

qint64 versionEscrita(db::Command& cmd)
{
    return cmd.valor(QStringLiteral("@Version")).toLongLong();
}
