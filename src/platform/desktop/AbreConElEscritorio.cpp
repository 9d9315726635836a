#include "platform/desktop/AbreConElEscritorio.h"

#include "platform/desktop/SegundoPlano.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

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
// was still running (the application in its place) after the wait. `responde`
// is told as soon as that is known; an opener still running then is waited
// for here, on this thread, until it ends: it belongs to the user, and is never
// killed with the program.
void abreConXdgOpen(const QString& argumento, int esperaMs, const std::function<void(bool)>& responde)
{
    QProcess abridor;
    sinTerminal(abridor);
    abridor.setStandardOutputFile(QProcess::nullDevice());
    abridor.start(QStringLiteral("xdg-open"), {argumento});
    if (!abridor.waitForStarted(kArranqueMs)) {
        responde(false);
        return;
    }
    if (abridor.waitForFinished(esperaMs)) {
        responde(abridor.exitStatus() == QProcess::NormalExit && abridor.exitCode() == 0);
        return;
    }
    responde(true);
    abridor.waitForFinished(-1);
}

// The desktop's tools may take seconds (xdg-mime is a shell script that asks
// the desktop): they run off the window thread, which waits for their answer
// only (segundoPlano::espera).
bool respondeFueraDelHilo(const std::function<void(const std::function<void(bool)>&)>& trabajo)
{
    // The thread may go on after its answer: what it writes then is its own.
    auto abierto = std::make_shared<std::atomic<bool>>(false);
    segundoPlano::espera([trabajo, abierto](const std::function<void()>& listo) {
        // The first answer is the one.
        trabajo([&, dicho = false](bool r) mutable {
            if (dicho)
                return;
            dicho = true;
            *abierto = r;
            listo();
        });
    });
    return *abierto;
}

}  // namespace

bool abreConElEscritorio(const QString& ruta, int esperaMs)
{
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    return respondeFueraDelHilo([absoluta, esperaMs](const std::function<void(bool)>& responde) {
        if (aplicacionPredeterminada(absoluta).isEmpty())
            responde(false);
        else
            abreConXdgOpen(absoluta, esperaMs, responde);
    });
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
    return respondeFueraDelHilo([direccion, esperaMs](const std::function<void(bool)>& responde) {
        if (!hayNavegador(direccion))
            responde(false);
        else
            abreConXdgOpen(direccion, esperaMs, responde);
    });
}

}  // namespace escritorio
