#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

// A display of the tests' own: an X server in memory (Xvfb) on a display
// number it finds free, with a window manager (openbox) that draws each
// window's frame and its ✕ and asks the window to close as a desktop's does.
// Both end with it, and with the test program if it dies.
class PantallaVirtual {
public:
    PantallaVirtual();
    ~PantallaVirtual();
    PantallaVirtual(const PantallaVirtual&) = delete;
    PantallaVirtual& operator=(const PantallaVirtual&) = delete;

    // ":N" once both are up; empty, with falla() saying why, otherwise.
    const QByteArray& nombre() const { return nombre_; }
    const QString& falla() const { return falla_; }

private:
    QTemporaryDir carpeta_;
    pid_t servidor_ = -1;
    pid_t gestor_ = -1;
    QByteArray nombre_;
    QString falla_;
};
