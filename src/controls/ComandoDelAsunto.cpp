#include "controls/ComandoDelAsunto.h"

db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio, const QString& anio)
{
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
