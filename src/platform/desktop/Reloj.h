#pragma once
#include <QDateTime>

// The client's clock. Tests set it; the program reads the system's.
namespace reloj {

QDateTime ahora();
inline QDate hoy() { return ahora().date(); }
// Fixes the clock at a moment; an invalid moment gives the system clock back.
void fija(const QDateTime& momento);

}  // namespace reloj
