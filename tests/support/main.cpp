#include "support/CorrePruebas.h"

#include <QByteArray>

int main(int argc, char** argv)
{
    // These tests never show a real window: those that need the window
    // system's own input are a program of their own (tests/x11).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return correPruebas(argc, argv);
}
