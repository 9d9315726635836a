#include "platform/desktop/Memoria.h"

#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace memoria {

void devuelve()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

long long residente()
{
    // The second field of statm: resident pages.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace memoria
