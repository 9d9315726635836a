#include "platform/desktop/Reloj.h"
#include "startup/Arranque.h"
#include "startup/Idioma.h"

#include <QApplication>

int main(int argc, char** argv)
{
    reloj::fijaZonaDelProceso();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramiq"));
    arranque::usaElIdiomaDelPrograma();
    return Main();
}
