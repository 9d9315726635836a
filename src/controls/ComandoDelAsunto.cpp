#include "controls/ComandoDelAsunto.h"

#include "nucleo/Generales.h"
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

namespace {

// A store from a version whose last store's outcome is unknown goes on only
// while the matter keeps that version: the earlier store did not land.
void revisaGuardadoIncierto(db::Command& cmd, qint64 cargada)
{
    auto& inciertos = Generales::sesion().GuardadosInciertos;
    const QString folio = cmd.valor(QStringLiteral("@Folio_1")).toString().trimmed();
    const QString anio = cmd.valor(QStringLiteral("@Anio_2")).toString().trimmed();
    const auto guardado = inciertos.find({folio, anio, cargada});
    if (guardado == inciertos.end())
        return;
    const db::Recordset rs = cmd.conexion().consulta(
        QStringLiteral("SELECT Version FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio});
    if (!rs.vacio() && rs.campo(0).toLongLong() == cargada) {
        inciertos.erase(guardado);
        return;
    }
    throw db::Error(db::ErrorSinCambio,
                    QStringLiteral("Su operación anterior sobre el asunto %1/%2 pudo haber quedado guardada: la "
                                   "conexión con la base de datos se perdió antes de saberlo, y el asunto ya no está "
                                   "como usted lo cargó. Vuelva a cargarlo para ver cómo quedó.")
                        .arg(folio, anio));
}

}  // namespace

void nombraVersion(db::Command& cmd, qint64 cargada)
{
    revisaGuardadoIncierto(cmd, cargada);
    cmd.append(QStringLiteral("@Version"), db::ParamType::Integer, db::Direction::InputOutput, 0, cargada);
}

qint64 versionEscrita(db::Command& cmd)
{
    return cmd.valor(QStringLiteral("@Version")).toLongLong();
}

void anotaSiFueIncierto(const db::Error& falla, const QString& folio, const QString& anio, qint64 cargada)
{
    if (falla.desenlaceIncierto())
        Generales::sesion().GuardadosInciertos.insert({folio.trimmed(), anio.trimmed(), cargada});
}
