/*
 * Sets the process time zone, builds the application object, names it, applies the program's
 * language, then runs Main.
 */
#include "nucleo/Aplicacion.h"
#include "platform/desktop/Reloj.h"
#include "startup/Arranque.h"
#include "startup/Idioma.h"

int main(int argc, char** argv)
{
    reloj::fijaZonaDelProceso();
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramiq"));
    arranque::usaElIdiomaDelPrograma();
    return Main();
}
