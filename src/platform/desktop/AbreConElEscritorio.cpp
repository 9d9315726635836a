#include "platform/desktop/AbreConElEscritorio.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace escritorio {

namespace {

constexpr int kArranqueMs = 5000;
constexpr int kConsultaMs = 10000;

void sinTerminal(QProcess& p)
{
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
}

// The first line a desktop tool prints, or empty text when it cannot be run,
// takes too long or fails.
QString respuestaDe(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    sinTerminal(p);
    p.start(programa, argumentos);
    if (!p.waitForStarted(kArranqueMs))
        return {};
    if (!p.waitForFinished(kConsultaMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

QString aplicacionPredeterminada(const QString& ruta)
{
    // The type as the opener itself will see it ("type; charset=..." on some desktops).
    const QString tipo =
        respuestaDe(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), ruta})
            .section(QLatin1Char(';'), 0, 0)
            .trimmed();
    if (tipo.isEmpty())
        return {};
    return respuestaDe(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipo});
}

namespace {

// The desktop's opener with one argument: whether it reported success, or
// was still running (the application in its place) after the wait.
bool abreConXdgOpen(const QString& argumento, int esperaMs)
{
    auto* abridor = new QProcess;
    sinTerminal(*abridor);
    abridor->setStandardOutputFile(QProcess::nullDevice());
    abridor->start(QStringLiteral("xdg-open"), {argumento});
    if (!abridor->waitForStarted(kArranqueMs)) {
        delete abridor;
        return false;
    }
    if (abridor->waitForFinished(esperaMs)) {
        const bool abierto = abridor->exitStatus() == QProcess::NormalExit && abridor->exitCode() == 0;
        delete abridor;
        return abierto;
    }
    // The application runs in the opener's place. It belongs to the user now:
    // the process is released when it ends and never killed with the program.
    QObject::connect(abridor, &QProcess::finished, abridor, &QObject::deleteLater);
    return true;
}

}  // namespace

bool abreConElEscritorio(const QString& ruta, int esperaMs)
{
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    if (aplicacionPredeterminada(absoluta).isEmpty())
        return false;
    return abreConXdgOpen(absoluta, esperaMs);
}

bool hayNavegador(const QString& direccion)
{
    // The desktop's default for the address's scheme, or the browser the
    // system names (Debian's alternatives, set by any browser installed).
    const QString esquema = QUrl(direccion).scheme();
    if (!respuestaDe(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                  QStringLiteral("x-scheme-handler/") + esquema})
             .isEmpty())
        return true;
    return !QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty() ||
           !QStandardPaths::findExecutable(QStringLiteral("www-browser")).isEmpty();
}

bool abrePaginaConElEscritorio(const QString& direccion, int esperaMs)
{
    return hayNavegador(direccion) && abreConXdgOpen(direccion, esperaMs);
}

}  // namespace escritorio
