/*
 * Builds both the reset's stored-procedure call and the row that reset leaves, each from the same
 * folio, year, version, user and moment.
 */
#include "corrections/Reestablecimiento.h"

#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/SeguimientoVacio.h"

void ReestableceAsunto(db::Connection& c, const QString& folio, const QString& anio, qint64 version,
                       const QString& usuario, const QDateTime& momento)
{
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("TMQUReestablecerAsunto"));
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    // The empty follow-up parameters start at position 3, which is why the named parameters after
    // them resume at _29.
    llamadas::agregaSeguimientoVacio(cmd, 3);
    cmd.appendVarChar(QStringLiteral("@CveUsuario_29"), 10, usuario);
    // "RA" is also the operation code in the stamp built by EnvioDelReestablecimiento; the two
    // must change together.
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_30"), 2, QStringLiteral("RA"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_31"), momento);
    // Two blanks, the same AsuntoAceptado value that the expected row lists.
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_32"), 2, QStringLiteral("  "));
    llamadas::nombraVersion(cmd, version);
    cmd.execute();
}

llamadas::EnvioDelAsunto EnvioDelReestablecimiento(const QString& folio, const QString& anio, qint64 version,
                                                   const QString& usuario, const QDateTime& momento)
{
    return {folio,
            anio,
            version,
            1,
            {{QStringLiteral("CveEstatusSegui"), QStringLiteral("PARATURNAR")},
             {QStringLiteral("CveEstatusAsunto"), QStringLiteral("CAPTURADO")},
             {QStringLiteral("MensajeSegui"), kMensajeCaptura},
             {QStringLiteral("AsuntoAceptado"), QStringLiteral("  ")}},
            llamadas::selloDelAsunto(usuario, QStringLiteral("RA"), momento)};
}
