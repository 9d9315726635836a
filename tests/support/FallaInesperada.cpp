/*
 * Checks a message's shape in three steps: its fixed start, no engine words before the
 * administrator's detail, and the engine's words on one line after it.
 */
#include "support/FallaInesperada.h"

#include <QStringList>
#include <algorithm>

::testing::AssertionResult diceQueNoSeHizo(const QString& mensaje, const QString& queNoSeHizo)
{
    const QString detalle = QStringLiteral("Detalle para el administrador: ");
    // For example, with queNoSeHizo "No se guardó", the message must begin "No se guardó\r\rLa
    // base de datos respondió…\r\rDetalle para el administrador: error ".
    const QString esperado =
        queNoSeHizo +
        QStringLiteral(
            "\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, avise al administrador del sistema.\r\r") +
        detalle + QStringLiteral("error ");
    if (!mensaje.startsWith(esperado))
        return ::testing::AssertionFailure()
               << "no empieza con «" << esperado.toStdString() << "»: " << mensaje.toStdString();
    // Either engine's words for a table that is not there.
    const QStringList delMotor{QStringLiteral("does not exist"), QStringLiteral("no such table")};
    // Part 0 is everything before the first detail label. Part 1 onward is everything after it.
    const QString paraElOficinista = mensaje.section(detalle, 0, 0);
    const QString paraElAdministrador = mensaje.section(detalle, 1);
    for (const QString& palabras : delMotor)
        if (paraElOficinista.contains(palabras, Qt::CaseInsensitive))
            return ::testing::AssertionFailure()
                   << "las palabras del motor fuera del detalle: " << mensaje.toStdString();
    // The detail must hold no '\r' and must contain at least one of the phrases, in any letter
    // case.
    if (paraElAdministrador.count(QLatin1Char('\r')) > 0 ||
        std::none_of(delMotor.begin(), delMotor.end(),
                     [&](const QString& p) { return paraElAdministrador.contains(p, Qt::CaseInsensitive); }))
        return ::testing::AssertionFailure()
               << "el detalle no da las palabras del motor en una línea: " << mensaje.toStdString();
    return ::testing::AssertionSuccess();
}
