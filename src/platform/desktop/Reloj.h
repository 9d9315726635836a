#pragma once
#include <QDateTime>

// The client's clock. Tests set it; the program reads the system's.
namespace reloj {

QDateTime ahora();
inline QDate hoy()
{
    return ahora().date();
}
// Fixes the clock at a moment; an invalid moment gives the system clock back.
void fija(const QDateTime& momento);

// Names the system's zone for the process when TZ names none, before any thread
// starts. Unnamed, glibc looks the zone file up again for every local time it
// converts, a file-system call per date read from the server.
void fijaZonaDelProceso();

}  // namespace reloj
