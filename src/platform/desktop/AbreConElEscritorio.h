#pragma once
#include <QString>

// Opening a file with the desktop's application for its type, through the
// freedesktop tools (xdg-mime, xdg-open) run with their arguments as a list.
// Starting the opener is not opening the file: a desktop with no application
// for the type, or an opener that reports failure, answers false.
// The tools may take seconds: the openers run them on a thread of their own,
// and meanwhile the window thread turns its event loop (the windows repaint,
// the clerk's clicks and keys wait for the answer).
namespace escritorio {

// How long the opener is given to report a failure. A desktop that runs the
// application in the opener's place is still running after it: that counts
// as opened.
inline constexpr int kEsperaDelAbridorMs = 2000;

// The desktop's default application (its .desktop entry) for the type of the
// file; empty when the desktop has none or its tools cannot be run. Waits for
// the tools on the calling thread.
QString aplicacionPredeterminada(const QString& ruta);

// Opens the file; false when there is no application for its type or the
// opener failed within the wait.
bool abreConElEscritorio(const QString& ruta, int esperaMs = kEsperaDelAbridorMs);

// Whether the desktop has a browser for the page's address. Waits for the
// tools on the calling thread.
bool hayNavegador(const QString& direccion);

// Opens a web page with the desktop's browser; false when there is none or
// it failed within the wait.
bool abrePaginaConElEscritorio(const QString& direccion, int esperaMs = kEsperaDelAbridorMs);

}  // namespace escritorio
