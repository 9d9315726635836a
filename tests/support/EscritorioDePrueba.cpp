/*
 * Builds a throwaway freedesktop environment under a temporary folder. The constructor points the
 * home and XDG variables at it, clears the variables that name a desktop session, and remembers
 * each earlier value so the destructor can restore it. instalaAplicacion writes a shell script, a
 * .desktop entry and a mimeapps.list that make the script the default application for a type. The
 * script reports through files the test polls. retieneHerramientas puts a waiting xdg-mime first
 * on PATH. Held scripts are released by a file appearing or by the temporary folder being removed.
 */
#include "support/EscritorioDePrueba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace {

void escribe(const QString& ruta, const QByteArray& texto)
{
    // Creates the parent folders first. For example, "/t/share/applications/x.desktop" gives
    // "/t/share/applications". A file that cannot be opened is left unwritten.
    QDir().mkpath(ruta.section(QLatin1Char('/'), 0, -2));
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(texto);
}

}  // namespace

EscritorioDePrueba::EscritorioDePrueba()
{
    const QString r = raiz_.path();
    const QList<QPair<QByteArray, QString>> variables{
        {"HOME", r + QStringLiteral("/home")},
        {"XDG_CONFIG_HOME", r + QStringLiteral("/config")},
        {"XDG_CONFIG_DIRS", r + QStringLiteral("/etc")},
        {"XDG_DATA_HOME", r + QStringLiteral("/data")},
        {"XDG_DATA_DIRS", r + QStringLiteral("/share")},
        // A plain desktop with a display: the opener asks the default application.
        {"XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic")},
        {"DISPLAY", QStringLiteral(":0")},
        {"BROWSER", QStringLiteral("false")},
    };
    // The earlier value, or the fact that there was none, is recorded before the variable is
    // overwritten, so the destructor can undo each change.
    for (const auto& [nombre, valor] : variables) {
        if (qEnvironmentVariableIsSet(nombre.constData()))
            anteriores_ << qMakePair(nombre, qgetenv(nombre.constData()));
        else
            ausentes_ << nombre;
        qputenv(nombre.constData(), valor.toLocal8Bit());
    }
    // These are only removed. Ones that were not set need no record because they stay unset.
    for (const QByteArray& nombre :
         {QByteArray("KDE_FULL_SESSION"), QByteArray("GNOME_DESKTOP_SESSION_ID"), QByteArray("MATE_DESKTOP_SESSION_ID"),
          QByteArray("DESKTOP_SESSION"), QByteArray("WAYLAND_DISPLAY")}) {
        if (qEnvironmentVariableIsSet(nombre.constData())) {
            anteriores_ << qMakePair(nombre, qgetenv(nombre.constData()));
            qunsetenv(nombre.constData());
        }
    }
    // The folders exist from the start, so tools that scan them find empty trees rather than
    // missing ones.
    for (const char* carpeta : {"home", "config", "etc", "data", "share"})
        QDir(r).mkpath(QString::fromLatin1(carpeta));
}

EscritorioDePrueba::~EscritorioDePrueba()
{
    // Variables that did not exist are unset, and the others get their earlier values back.
    for (const QByteArray& nombre : ausentes_)
        qunsetenv(nombre.constData());
    for (const auto& [nombre, valor] : anteriores_)
        qputenv(nombre.constData(), valor);
}

QString EscritorioDePrueba::marca() const
{
    return raiz_.filePath(QStringLiteral("abierto.txt"));
}

QString EscritorioDePrueba::fin() const
{
    return raiz_.filePath(QStringLiteral("terminado"));
}

QString EscritorioDePrueba::soltada() const
{
    return raiz_.filePath(QStringLiteral("soltada"));
}

void EscritorioDePrueba::suelta() const
{
    escribe(soltada(), {});
}

void EscritorioDePrueba::instalaAplicacion(const QString& tipo, int codigoDeSalida, Termina termina)
{
    const QString programa = raiz_.filePath(QStringLiteral("aplicacion"));
    // Written aside and renamed, so that the test never reads half of it; a
    // held application waits for its release (or for its desktop to go).
    QString guion = QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(marca());
    // The loop polls every 0.05 s. It ends when suelta creates the release file, or when the
    // QTemporaryDir removes the root, so a held script never outlives the desktop.
    if (termina == Termina::AlSoltarla)
        guion +=
            QStringLiteral("while [ -d '%1' ] && [ ! -e '%2' ]; do sleep 0.05; done\n").arg(raiz_.path(), soltada());
    // fin is touched only after any wait, then the script exits with the code; for example,
    // codigoDeSalida 3 gives "exit 3".
    guion += QStringLiteral("touch '%1'\nexit %2\n").arg(fin()).arg(codigoDeSalida);
    escribe(programa, guion.toLocal8Bit());
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // %f passes the opened file's path as the script's $1.
    escribe(raiz_.filePath(QStringLiteral("share/applications/tramiq-prueba.desktop")),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Prueba\nExec=%1 %f\nMimeType=%2;\n")
                .arg(programa, tipo)
                .toLocal8Bit());
    // A mimeapps.list in XDG_CONFIG_HOME makes the entry the default for the type.
    escribe(raiz_.filePath(QStringLiteral("config/mimeapps.list")),
            QStringLiteral("[Default Applications]\n%1=tramiq-prueba.desktop\n").arg(tipo).toLocal8Bit());
}

QString EscritorioDePrueba::herramientasSueltas() const
{
    return raiz_.filePath(QStringLiteral("herramientas-sueltas"));
}

void EscritorioDePrueba::retieneHerramientas()
{
    // The real xdg-mime is looked up before PATH changes, so the wrapper runs it and not itself.
    const QString real = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QString programa = raiz_.filePath(QStringLiteral("bin/xdg-mime"));
    escribe(programa,
            QStringLiteral("#!/bin/sh\nwhile [ -d '%1' ] && [ ! -e '%2' ]; do sleep 0.05; done\nexec '%3' \"$@\"\n")
                .arg(raiz_.path(), herramientasSueltas(), real)
                .toLocal8Bit());
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH is given back with the other variables when the desktop ends.
    if (!ausentes_.contains("PATH") &&
        std::none_of(anteriores_.cbegin(), anteriores_.cend(), [](const auto& v) { return v.first == "PATH"; })) {
        if (qEnvironmentVariableIsSet("PATH"))
            anteriores_ << qMakePair(QByteArray("PATH"), qgetenv("PATH"));
        else
            ausentes_ << QByteArray("PATH");
    }
    // Prefixing the bin folder puts the wrapper ahead of every other xdg-mime.
    qputenv("PATH", (raiz_.filePath(QStringLiteral("bin")) + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
}

void EscritorioDePrueba::sueltaHerramientas() const
{
    escribe(herramientasSueltas(), {});
}

QString EscritorioDePrueba::abiertoPorLaAplicacion() const
{
    // A deadline far beyond a busy machine's pace; the file appears whole.
    const QDeadlineTimer limite(20000);
    // The loop tries every 20 ms, about 1000 tries within the 20 s limit, and returns an empty
    // string when time runs out.
    while (!limite.hasExpired()) {
        QFile f(marca());
        if (f.open(QIODevice::ReadOnly))
            return QString::fromLocal8Bit(f.readAll());
        QThread::msleep(20);
    }
    return {};
}
