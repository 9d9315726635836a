/*
 * Takes an exclusive flock on a folder or file, retrying without blocking every 2 ms until it is
 * held or the wait runs out. The destructor closes the descriptor, which lets the lock go.
 */
#include "platform/archivos/Candado.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Candado::Candado(const QString& ruta, int esperaMs)
{
    // A folder is locked as it is; a file is created, for its owner only, when missing.
    const QByteArray nombre = QFile::encodeName(ruta);
    int archivo = ::open(nombre.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A path that is not a folder fails the O_DIRECTORY open and is opened again as a file.
    if (archivo < 0)
        archivo = ::open(nombre.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (archivo < 0)
        return;
    const QDeadlineTimer limite(esperaMs);
    for (;;) {
        if (::flock(archivo, LOCK_EX | LOCK_NB) == 0) {
            archivo_ = archivo;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || limite.hasExpired())
            break;
        QThread::msleep(2);
    }
    // deOtro_ is set only when the last attempt found the lock held elsewhere.
    deOtro_ = errno == EWOULDBLOCK;
    ::close(archivo);
}

Candado::~Candado()
{
    if (archivo_ >= 0)
        ::close(archivo_);
}
