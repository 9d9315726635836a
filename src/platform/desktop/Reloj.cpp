#include "platform/desktop/Reloj.h"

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

}  // namespace reloj
