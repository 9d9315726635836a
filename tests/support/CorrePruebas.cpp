/*
 * Sets the process up before any test runs: the zone and the settings file go into the environment
 * before the application object exists, and Google Mock takes the arguments last.
 */
#include "support/CorrePruebas.h"

#include "nucleo/Aplicacion.h"
#include "platform/settings/Ajustes.h"
#include "startup/Idioma.h"

#include <QDir>
#include <QTemporaryDir>
#include <ctime>
#include <gmock/gmock.h>

int correPruebas(int argc, char** argv)
{
    qputenv("TZ", "America/Mexico_City");
    // tzset makes the C library read the TZ just set, so local-time conversions use it from here
    // on.
    tzset();
    // The folder lives until this function returns, so the settings file stays in place for every
    // test and is removed afterwards.
    QTemporaryDir configuracion;
    qputenv("TRAMIQ_CONFIG", QDir(configuracion.path()).filePath(QStringLiteral("Tramiq.conf")).toUtf8());
    Aplicacion app(argc, argv);
    arranque::usaElIdiomaDelPrograma();
    ajustes::fijaCarpetaPrograma(QStringLiteral(TRAMIQ_PROGRAM_DIR));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
