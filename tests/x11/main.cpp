#include "support/CorrePruebas.h"
#include "x11/PantallaVirtual.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstring>

// The tests of what the clerk does through the window system itself: real X
// input (XTest, by xdotool) to real windows under a window manager, on a
// display of their own.
int main(int argc, char** argv)
{
    // Listing the tests needs no display.
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--gtest_list_tests") == 0; })) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return correPruebas(argc, argv);
    }
    const PantallaVirtual pantalla;
    if (pantalla.nombre().isEmpty()) {
        std::fprintf(stderr, "%s\n", pantalla.falla().toLocal8Bit().constData());
        return 1;
    }
    qputenv("DISPLAY", pantalla.nombre());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return correPruebas(argc, argv);
}
