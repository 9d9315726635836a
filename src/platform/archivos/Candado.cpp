#include "platform/archivos/Candado.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Candado::Candado(const QString& ruta)
{
    const int archivo = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (archivo < 0)
        return;
    if (::flock(archivo, LOCK_EX | LOCK_NB) == 0) {
        archivo_ = archivo;
        return;
    }
    deOtro_ = errno == EWOULDBLOCK;
    ::close(archivo);
}

Candado::~Candado()
{
    if (archivo_ >= 0)
        ::close(archivo_);
}
