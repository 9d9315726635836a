/*
 * Reads a reference matter and candidate targets, then copies the reference's follow-up onto each
 * target through TMQUClonarSeguimiento in one transaction. LeeReferencia and RevisaDestino serve
 * the screen and are run again in ClonaSeguimiento. There the reference's version is compared with
 * the one the screen loaded, and each target is checked again before it is written. EnvioDelClon
 * builds, per target, the columns and stamp of that write without the database.
 */
#include "corrections/ClonacionDeSeguimiento.h"

#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

std::optional<SeguimientoDeReferencia> LeeReferencia(db::Connection& c, const QString& folio, const QString& anio)
{
    // The inner join on Areas makes a matter whose area key has no row read as absent.
    db::Recordset rs = c.consulta(
        QStringLiteral(
            "SELECT a.*, b.Nombre AS NombreArea FROM DetalleDelAsunto a JOIN Areas b ON a.CveArea = b.CveArea "
            "WHERE a.Folio = ? AND a.Anio = ?"),
        {folio, anio});
    if (rs.eof())
        return std::nullopt;
    const FilaDelAsunto fila = leeFilaDelAsunto(rs);
    // MensajeClon is MensajeSegui with the source folio appended, e.g. "Concluido" and folio 00012
    // give "Concluido (Clon del folio: 00012)". concluido holds only for CONCLUIDO with
    // TurnadoAlSec "NO".
    return SeguimientoDeReferencia{
        fila, rs.texto(QStringLiteral("NombreArea")),
        fila.MensajeSegui + QStringLiteral(" (Clon del folio: ") + fila.Folio + QLatin1Char(')'),
        fila.CveEstatusAsunto == QLatin1String("CONCLUIDO") && fila.TurnadoAlSec == QLatin1String("NO")};
}

Destino RevisaDestino(db::Connection& c, const QString& folio, const QString& anio)
{
    db::Recordset rs = c.consulta(
        QStringLiteral("SELECT a.ResumenAsunto, a.CveEstatusSegui, b.Nombre, a.Version FROM DetalleDelAsunto a "
                       "JOIN Areas b ON a.CveArea = b.CveArea WHERE a.Folio = ? AND a.Anio = ?"),
        {folio, anio});
    // No row leaves the default state, NoExiste, with empty names and version 0.
    if (rs.eof())
        return {};
    // Only the TURNADOA status is clonable; every other status existing in the row gives
    // NoClonable.
    const bool clonable = rs.texto(QStringLiteral("CveEstatusSegui")) == QLatin1String("TURNADOA");
    return {clonable ? EstadoDestino::Clonable : EstadoDestino::NoClonable, rs.texto(QStringLiteral("Nombre")),
            rs.texto(QStringLiteral("ResumenAsunto")), rs.campo(QStringLiteral("Version")).toLongLong()};
}

void ClonaSeguimiento(db::Connection& c, const SeguimientoDeReferencia& r, const QList<FilaDeClon>& filas)
{
    db::Transaction transaccion(c);
    // The reference stays as read until the clone commits: on PostgreSQL a
    // correction of it waits; SQLite already has the one writer's lock.
    if (c.engine() == db::Engine::PostgreSQL)
        c.consulta(QStringLiteral("SELECT 1 FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ? FOR SHARE"),
                   {r.Folio, r.Anio});
    const std::optional<SeguimientoDeReferencia> ahora = LeeReferencia(c, r.Folio, r.Anio);
    // A vanished reference or a changed version throws before any target is written.
    if (!ahora || ahora->Version != r.Version)
        throw db::Error(
            db::ErrorSinCambio,
            QStringLiteral("Otro usuario cambió el folio de referencia mientras usted lo clonaba; vuelva a cargarlo."));
    // The first target that fails its check throws. Targets written before it are in this same
    // transaction, which then never reaches commit.
    for (const FilaDeClon& fila : filas) {
        const Destino destino = RevisaDestino(c, fila.folio, fila.anio);
        if (destino.estado != EstadoDestino::Clonable)
            throw db::Error(
                db::ErrorSinCambio,
                QStringLiteral(
                    "El folio %1/%2 no existe o ya tiene historia en el seguimiento: no es posible clonarlo.")
                    .arg(fila.folio, fila.anio));
        db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUClonarSeguimiento"), fila.folio, fila.anio);
        cmd.appendDate(QStringLiteral("@FechaAceptaRechazaTurno_3"), r.FechaAceptaRechazaTurno);
        cmd.appendVarChar(QStringLiteral("@ComenAceptaRechazaTurno_4"), 150, r.ComenAceptaRechazaTurno);
        cmd.appendDate(QStringLiteral("@FechaActEdoAsunto_5"), r.FechaActEdoAsunto);
        cmd.appendVarChar(QStringLiteral("@ComenActEdoAsunto_6"), 300, r.ComenActEdoAsunto);
        cmd.appendDate(QStringLiteral("@FechaRespuesta_7"), r.FechaRespuesta);
        // The reference and the status sentence are cut to their parameter widths, 50 and 100.
        // EnvioDelClon cuts them the same way.
        cmd.appendChar(QStringLiteral("@ReferDoctoRespuesta_8"), 50, fila.referDoctoRespuesta.left(50));
        cmd.appendVarChar(QStringLiteral("@ResumenRespuesta_9"), 500, r.ResumenRespuesta);
        cmd.appendVarChar(QStringLiteral("@CveEstatusSegui_10"), 15, r.CveEstatusSegui);
        cmd.appendVarChar(QStringLiteral("@CveEstatusAsunto_11"), 10, r.CveEstatusAsunto);
        cmd.appendVarChar(QStringLiteral("@TipoDeRespuesta_12"), 15, r.TipoDeRespuesta);
        cmd.appendVarChar(QStringLiteral("@MensajeSegui_13"), 100, r.MensajeClon.left(100));
        cmd.appendVarChar(QStringLiteral("@CveUsuario_14"), 10, r.CveUsuario);
        cmd.appendVarChar(QStringLiteral("@TipoOperacion_15"), 2, QStringLiteral("CL"));
        cmd.appendDate(QStringLiteral("@FechaOperacion_16"), r.Momento);
        cmd.appendChar(QStringLiteral("@AsuntoAceptado_17"), 2, r.AsuntoAceptado);
        // Uses the version the screen checked when there is one, otherwise the one RevisaDestino
        // just read. For example, a nullopt with a checked Version of 7 names 7.
        llamadas::nombraVersion(cmd, fila.version.value_or(destino.Version));
        cmd.execute();
    }
    transaccion.commit();
}

// A row without a screen version is described with version 0. The user, operation CL and the
// reference's moment go into the stamp, not into the column list.
llamadas::EnvioDelAsunto EnvioDelClon(const SeguimientoDeReferencia& r, const FilaDeClon& fila)
{
    // Its stamp is the reference's, the same at every try: the copy is known by the version it leaves.
    return {fila.folio,
            fila.anio,
            fila.version.value_or(0),
            1,
            {{QStringLiteral("FechaAceptaRechazaTurno"), r.FechaAceptaRechazaTurno},
             {QStringLiteral("ComenAceptaRechazaTurno"), r.ComenAceptaRechazaTurno},
             {QStringLiteral("FechaActEdoAsunto"), r.FechaActEdoAsunto},
             {QStringLiteral("ComenActEdoAsunto"), r.ComenActEdoAsunto},
             {QStringLiteral("FechaRespuesta"), r.FechaRespuesta},
             {QStringLiteral("ReferDoctoRespuesta"), fila.referDoctoRespuesta.left(50)},
             {QStringLiteral("ResumenRespuesta"), r.ResumenRespuesta},
             {QStringLiteral("CveEstatusSegui"), r.CveEstatusSegui},
             {QStringLiteral("CveEstatusAsunto"), r.CveEstatusAsunto},
             {QStringLiteral("TipoDeRespuesta"), r.TipoDeRespuesta},
             {QStringLiteral("MensajeSegui"), r.MensajeClon.left(100)},
             {QStringLiteral("AsuntoAceptado"), r.AsuntoAceptado}},
            llamadas::selloDelAsunto(r.CveUsuario, QStringLiteral("CL"), r.Momento)};
}
