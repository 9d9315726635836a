#include "nucleo/Aplicacion.h"
#include "platform/desktop/Reloj.h"
#include "startup/Arranque.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    reloj::fijaZonaDelProceso();
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramiq"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    // Qt's own buttons and dialogs read in Spanish.
    QTranslator traduccion;
    if (traduccion.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        traduccion.load(QStringLiteral("qtbase_es"), QStringLiteral("/usr/share/qt6/translations")))
        QApplication::installTranslator(&traduccion);
    return Main();
}
