/*
 * Reads the one access and version record through sp_ZUNConfiguracion and decides whether start-up
 * may go on. PasaCompuerta reads first and reports a failed read itself. AplicaCompuerta then
 * checks, in this order, the access flag, the version date and the criticality, and shows the
 * message of whichever case stops or asks.
 */
#include "startup/Compuerta.h"

#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Error.h"

namespace compuerta {

using Generales::DosEnter;
using Generales::UnEnter;

Configuracion LeeConfiguracion(db::Connection& c)
{
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("sp_ZUNConfiguracion"));
    db::Recordset rs = cmd.execute();
    // An empty result becomes an error, so PasaCompuerta reports it the same way as a failed read.
    if (rs.eof())
        throw db::Error(db::ErrorConsulta, QStringLiteral("No existe el registro de configuración de acceso."));
    Configuracion r;
    r.Acceso = rs.campo(QStringLiteral("Acceso"));
    r.FechaUltimaVersion = rs.fecha(QStringLiteral("FechaUltimaVersion"));
    r.Criticidad = rs.campo(QStringLiteral("Criticidad"));
    return r;
}

bool AplicaCompuerta(const Configuracion& cfg, const QDate& fechaVersion)
{
    // Only an explicit false closes access; a Null flag lets everyone in, and a closed flag stops
    // start-up even when the version matches.
    if (!cfg.Acceso.isNull() && !cfg.Acceso.toBool()) {
        Generales::MensajeInformativo(QStringLiteral("No es posible acceder a Tramiq en estos momentos.") + DosEnter +
                                      QStringLiteral("El sistema o la base de datos esta en matenimiento.") + DosEnter +
                                      QStringLiteral("Pongase en contacto con la persona responsable del sistema."));
        return false;
    }
    // Only the day counts: a time of day on the published date changes nothing.
    if (!cfg.FechaUltimaVersion.isValid() || cfg.FechaUltimaVersion.date() == fechaVersion)
        return true;
    // A Null criticality counts as 0; with any value other than 1 or 2, a newer date passes with
    // no message, e.g. criticality 3.
    const int criticidad = cfg.Criticidad.isNull() ? 0 : cfg.Criticidad.toInt();
    if (criticidad == 1) {
        Generales::MensajeInformativo(
            QStringLiteral("Existe una nueva versión de Tramiq y debe instalarla antes de continuar.") + DosEnter +
            QStringLiteral("1. Siga el procedimiento que se le indicó para instalar la nueva versión.") + UnEnter +
            QStringLiteral(
                "2. Una ves que haya instalado la últma versión, consulte y verifique el último asunto o modificación que realizó para continuar normalmente."));
        return false;
    }
    if (criticidad == 2) {
        const QString respuesta = Generales::PreguntaSiNo(
            QStringLiteral(
                "!Advertencia:! Existe una nueva versión de Tramiq con cambios menores y aunque puede continuar sin problemas se sugiere instalarla lo antes posible.") +
            DosEnter + QStringLiteral("Para instalarla: ") + DosEnter +
            QStringLiteral("1. Siga el procedimiento que se le indicó.") + UnEnter +
            QStringLiteral(
                "2. Una ves que haya instalado la últma versión, consulte y verifique el último asunto o modificación que realizó para continuar normalmente.") +
            DosEnter + QStringLiteral("¿Desea continuar?"));
        // Start-up goes on only when the answer is yes; any other answer stops it.
        return respuesta == QLatin1String("SI");
    }
    return true;
}

bool PasaCompuerta(db::Connection& c, const QDate& fechaVersion)
{
    Configuracion cfg;
    try {
        cfg = LeeConfiguracion(c);
    } catch (const db::Error& e) {
        // False after the message, so a missing or unreadable record stops start-up just as a
        // closed gate does.
        Generales::MensajeErrorBD(e, QStringLiteral("No fue posible leer la configuración de acceso a Tramiq."));
        return false;
    }
    return AplicaCompuerta(cfg, fechaVersion);
}

}  // namespace compuerta
