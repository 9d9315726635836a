#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Checks of a shown window as a clerk sees it on a 1280x800 screen. Each
// problem is one line naming the window and the widget (its objectName, or
// its class and text when it has none), so that whoever owns the screen can
// find it.
namespace geometria {

constexpr int kAnchoPantalla = 1280;
constexpr int kAltoPantalla = 800;
// What the window manager adds above a window: its title bar.
constexpr int kBarraDeTitulo = 30;

// The window fits the screen, no visible button, label, group title or grid
// header is narrower (or, for labels, lower) than its text, every list shows
// its current entry whole, grids and lists show their keys and short names
// (up to 20 characters) whole, and every date box shows a four-digit year.
QStringList problemas(const QWidget& ventana);

// Long texts put into the window's message bars (labels named "LblMensaje...")
// leave the window's size as it was: a message wraps or is cut inside its bar.
QStringList cambiosDeTamanio(QWidget& ventana);

}  // namespace geometria
