#include "platform/desktop/Reloj.h"

#include <ctime>

namespace reloj {

namespace {
QDateTime& fijado()
{
    static QDateTime m;
    return m;
}
}  // namespace

QDateTime ahora()
{
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

void fija(const QDateTime& momento)
{
    fijado() = momento;
}

void fijaZonaDelProceso()
{
    // ":/etc/localtime" is the same system zone, read once (Qt takes it as
    // the system's too).
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

}  // namespace reloj
