/*
 * Runs one program with its output and errors merged, writes all of the input and closes its stdin
 * so it sees end of input, then waits at most the given seconds.
 */
#include "support/Procesos.h"

#include <QProcess>
#include <gtest/gtest.h>

Salida corre(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno,
             const QByteArray& entrada, const QString& carpeta, int segundos)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    // A hang is killed and reaped; the test gets a nonfatal failure and the default Salida, codigo
    // -1.
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        ADD_FAILURE() << programa.toStdString() << " no terminó en " << segundos << " s";
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}
