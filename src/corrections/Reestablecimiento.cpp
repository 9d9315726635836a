#include "corrections/Reestablecimiento.h"

#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"

void ReestableceAsunto(db::Connection& c, const QString& folio, const QString& anio, qint64 version,
                       const QString& usuario, const QDateTime& momento)
{
    const QDateTime nula = db::FechaNula();
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("TMQUReestablecerAsunto"));
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
    // Routed to nobody.
    llamadas::agregaDestino(cmd, {}, 3);
    cmd.appendVarChar(QStringLiteral("@Indicacion_10"), 150, kTextoVacio);
    cmd.appendDate(QStringLiteral("@FechaEntregaFisica_11"), nula);
    cmd.appendDate(QStringLiteral("@FechaDeAcuerdo_12"), nula);
    cmd.appendDate(QStringLiteral("@FechaAceptaRechazaTurno_13"), nula);
    cmd.appendVarChar(QStringLiteral("@ComenAceptaRechazaTurno_14"), 150, kTextoVacio);
    cmd.appendDate(QStringLiteral("@FechaActEdoAsunto_15"), nula);
    cmd.appendVarChar(QStringLiteral("@ComenActEdoAsunto_16"), 150, kTextoVacio);
    cmd.appendChar(QStringLiteral("@ReferDoctoSecretaria_17"), 50, kTextoVacio);
    cmd.appendDate(QStringLiteral("@FechaRespuesta_18"), nula);
    cmd.appendChar(QStringLiteral("@ReferDoctoRespuesta_19"), 50, kTextoVacio);
    cmd.appendVarChar(QStringLiteral("@ResumenRespuesta_20"), 500, kTextoVacio);
    cmd.appendChar(QStringLiteral("@TurnadoAlSec_21"), 2, kTextoVacio);
    cmd.appendDate(QStringLiteral("@FechaReturno_22"), nula);
    cmd.appendVarChar(QStringLiteral("@InstrucComenSec_23"), 250, kTextoVacio);
    cmd.appendVarChar(QStringLiteral("@CveEstatusSegui_24"), 15, QStringLiteral("PARATURNAR"));
    cmd.appendVarChar(QStringLiteral("@CveEstatusAsunto_25"), 10, QStringLiteral("CAPTURADO"));
    cmd.appendVarChar(QStringLiteral("@TipoDeRespuesta_26"), 15, kTextoVacio);
    cmd.appendVarChar(QStringLiteral("@MensajeSegui_27"), 100, kMensajeCaptura);
    cmd.appendChar(QStringLiteral("@TieneArchivoAdjunto_28"), 2, QStringLiteral("NO"));
    cmd.appendVarChar(QStringLiteral("@CveUsuario_29"), 10, usuario);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_30"), 2, QStringLiteral("RA"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_31"), momento);
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_32"), 2, QStringLiteral("  "));
    llamadas::nombraVersion(cmd, version);
    cmd.execute();
}
