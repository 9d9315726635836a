#include "x11/PantallaVirtual.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Only how long to wait before saying that one did not start: a busy machine
// may take its time, and each wait ends as soon as its condition holds.
constexpr int kArranqueMs = 60000;

// Starts `argumentos` with DISPLAY set to `pantalla` (when given), its output
// in `registro`, keeping open only `heredado` of this process's descriptors
// (beyond the standard ones). It gets SIGTERM if this process dies.
pid_t lanza(const std::vector<std::string>& argumentos, const QByteArray& pantalla, const QString& registro,
            int heredado = -1)
{
    std::vector<char*> argv;
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const QByteArray salida = QFile::encodeName(registro);
    const pid_t padre = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != padre)
        _exit(127);
    const int fd = open(salida.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    const int nulo = open("/dev/null", O_RDONLY);
    if (nulo >= 0)
        dup2(nulo, STDIN_FILENO);
    for (int d = STDERR_FILENO + 1; d < 1024; ++d)
        if (d != heredado)
            close(d);
    if (!pantalla.isEmpty())
        setenv("DISPLAY", pantalla.constData(), 1);
    execvp(argv[0], argv.data());
    dprintf(STDERR_FILENO, "%s: %s\n", argv[0], strerror(errno));
    _exit(127);
}

void termina(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

QString leeRegistro(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
}

}  // namespace

PantallaVirtual::PantallaVirtual()
{
    if (!carpeta_.isValid()) {
        falla_ = QStringLiteral("No hay carpeta temporal para la pantalla virtual.");
        return;
    }
    const QDir dir(carpeta_.path());
    // Xvfb writes the display number it took on this pipe once it accepts clients.
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) {
        falla_ = QStringLiteral("pipe2: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    // The descriptor handed over must survive the exec.
    fcntl(tubo[1], F_SETFD, 0);
    const QString registroX = dir.filePath(QStringLiteral("xvfb.log"));
    servidor_ =
        lanza({"Xvfb", "-displayfd", std::to_string(tubo[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {},
              registroX, tubo[1]);
    close(tubo[1]);
    QByteArray numero;
    pollfd espera{tubo[0], POLLIN, 0};
    QElapsedTimer reloj;
    reloj.start();
    while (!numero.endsWith('\n') && reloj.elapsed() < kArranqueMs) {
        if (poll(&espera, 1, int(kArranqueMs - reloj.elapsed())) <= 0)
            break;
        char c;
        if (read(tubo[0], &c, 1) != 1)
            break;
        numero.append(c);
    }
    close(tubo[0]);
    if (!numero.endsWith('\n')) {
        falla_ = QStringLiteral("Xvfb no arrancó: %1").arg(leeRegistro(registroX));
        termina(servidor_);
        return;
    }
    const QByteArray pantalla = ':' + numero.trimmed();

    // openbox runs its start-up command once it manages the screen.
    const QString listo = dir.filePath(QStringLiteral("openbox-listo"));
    const QString registroGestor = dir.filePath(QStringLiteral("openbox.log"));
    gestor_ = lanza({"openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml", "--startup",
                     "touch " + QFile::encodeName(listo).toStdString()},
                    pantalla, registroGestor);
    reloj.restart();
    while (!QFile::exists(listo) && reloj.elapsed() < kArranqueMs) {
        if (waitpid(gestor_, nullptr, WNOHANG) == gestor_) {
            gestor_ = -1;
            break;
        }
        QThread::msleep(20);  // the file is the only sign openbox gives
    }
    if (!QFile::exists(listo)) {
        falla_ = QStringLiteral("openbox no arrancó: %1").arg(leeRegistro(registroGestor));
        termina(gestor_);
        termina(servidor_);
        return;
    }
    nombre_ = pantalla;
}

PantallaVirtual::~PantallaVirtual()
{
    termina(gestor_);
    termina(servidor_);
}
