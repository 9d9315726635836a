/*
 * Builds and guards the stored-procedure calls about one matter, and describes a matter's store
 * for the lost-answer records of GuardadoIncierto. Every call starts with comandoDelAsunto (return
 * value, folio, year). A call that writes then gets nombraVersion, which first asks averigua about
 * an earlier lost store of the same loaded version; after execution versionEscrita reads the new
 * version back from the same parameter. The stores are keyed on DetalleDelAsunto by trimmed folio
 * and year, starting from the loaded version; on failure anotaSiFueIncierto or conservaLoTecleado
 * record them.
 */
#include "llamadas/ComandoDelAsunto.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"

namespace llamadas {

db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio, const QString& anio)
{
    // A year with a blank around it is told by the year's rule, not as a text too long.
    if (!db::esAnioDeCuatroCifras(anio))
        throw db::Error(db::ErrorDatoInvalido, db::textoAnioNoValido());
    db::Command cmd(c);
    cmd.setProcedure(procedimiento);
    cmd.appendReturnValue();
    // Folio and year are sent as given; guardadoDelAsunto and nombraVersion trim them, so a padded
    // folio still names the same remembered store.
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    return cmd;
}

Guardado guardadoDelAsunto(const QString& folio, const QString& anio, qint64 cargada, const Columnas& deja)
{
    return {QStringLiteral("DetalleDelAsunto"),
            {{QStringLiteral("Folio"), folio.trimmed()}, {QStringLiteral("Anio"), anio.trimmed()}},
            {{QStringLiteral("Version"), cargada}},
            deja};
}

Guardado EnvioDelAsunto::guardado() const
{
    // The version the row ends with comes first: loaded 41 with 2 writes gives Version 43, then
    // the written columns, then the stamp.
    Columnas fila{{QStringLiteral("Version"), deja()}};
    fila << escribe << sello;
    return guardadoDelAsunto(folio, anio, cargada, fila);
}

bool EnvioDelAsunto::mismaCarga(const EnvioDelAsunto& otro) const
{
    // Only the key and the loaded version are compared; the writes and the stamp may differ.
    return folio.trimmed() == otro.folio.trimmed() && anio.trimmed() == otro.anio.trimmed() && cargada == otro.cargada;
}

Columnas selloDelAsunto(const QString& usuario, const QString& operacion, const QDateTime& momento)
{
    return {{QStringLiteral("CveUsuario"), usuario.trimmed()},
            {QStringLiteral("TipoOperacion"), operacion},
            {QStringLiteral("FechaOperacion"), momento}};
}

void nombraVersion(db::Command& cmd, qint64 cargada)
{
    // The key is read back from the command itself, so it matches what comandoDelAsunto bound.
    const QString folio = cmd.valor(QStringLiteral("@Folio_1")).toString().trimmed();
    const QString anio = cmd.valor(QStringLiteral("@Anio_2")).toString().trimmed();
    // Landed, it is refused all the same: the screen that sent it looks first (EnviosDelAsunto), another
    // store from the same version is not it.
    const Desenlace anterior = averigua(cmd.conexion(), guardadoDelAsunto(folio, anio, cargada));
    if (anterior == Desenlace::SeGuardo || anterior == Desenlace::Cambio)
        throw db::Error(
            db::ErrorSinCambio,
            QStringLiteral(
                "Su operación anterior sobre el asunto %1/%2 %3 (la conexión con la base de datos se perdió antes de saberlo), y el asunto ya no está como usted lo cargó. Vuelva a cargarlo para ver cómo quedó.")
                .arg(folio, anio,
                     anterior == Desenlace::SeGuardo ? QStringLiteral("sí quedó guardada")
                                                     : QStringLiteral("pudo haber quedado guardada")));
    // InputOutput: the procedure overwrites this parameter with the row's version after the write,
    // which versionEscrita reads.
    cmd.append(QStringLiteral("@Version"), db::ParamType::Integer, db::Direction::InputOutput, 0, cargada);
}

qint64 versionEscrita(db::Command& cmd)
{
    // Meaningful only after the command has run.
    return cmd.valor(QStringLiteral("@Version")).toLongLong();
}

void anotaSiFueIncierto(const db::Error& falla, const QString& folio, const QString& anio, qint64 cargada)
{
    anotaSiFueIncierto(falla, guardadoDelAsunto(folio, anio, cargada));
}

bool conservaLoTecleado(const db::Error& falla, const Guardado& guardado, bool huboTecleado)
{
    anotaSiFueIncierto(falla, guardado);
    // ErrorSinCambio is also what nombraVersion throws, so typing is kept after that refusal as
    // well as after a version conflict.
    return huboTecleado && falla.number() == db::ErrorSinCambio;
}

}  // namespace llamadas
