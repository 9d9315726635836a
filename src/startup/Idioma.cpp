/*
 * Makes Spanish (Mexico) the default locale and installs Qt's base Spanish translation. It looks
 * in Qt's translations path first, then in a fixed system folder, and installs nothing if neither
 * load succeeds.
 */
#include "startup/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace arranque {

void usaElIdiomaDelPrograma()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    auto* traduccion = new QTranslator(QCoreApplication::instance());
    if (traduccion->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        traduccion->load(QStringLiteral("qtbase_es"), QStringLiteral("/usr/share/qt6/translations")))
        QCoreApplication::installTranslator(traduccion);
}

}  // namespace arranque
