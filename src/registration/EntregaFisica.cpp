/*
 * Writes a matter's physical delivery date through the matter's procedure command, and describes
 * the same store for checking one whose answer was lost.
 */
#include "registration/EntregaFisica.h"

#include "llamadas/ComandoDelAsunto.h"

int ActualizaFechaEntregaFisica(db::Connection& c, const QString& folio, const QString& anio, const QDate& fecha)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUFechaEntregaFisica"), folio, anio);
    // The day is sent as midnight of that date.
    cmd.appendDate(QStringLiteral("@FechaEntregaFisica"), QDateTime(fecha, QTime(0, 0)));
    cmd.execute();
    return cmd.valor(QStringLiteral("ValorDeRetorno")).toInt();
}

llamadas::Guardado GuardadoDeLaEntrega(const QString& folio, const QString& anio, const QDate& fecha)
{
    // Identifies the row by trimmed folio and year, and expects only the delivery date, at
    // midnight, to have changed.
    return {QStringLiteral("DetalleDelAsunto"),
            {{QStringLiteral("Folio"), folio.trimmed()}, {QStringLiteral("Anio"), anio.trimmed()}},
            {},
            {{QStringLiteral("FechaEntregaFisica"), QDateTime(fecha, QTime(0, 0))}},
            false};
}
