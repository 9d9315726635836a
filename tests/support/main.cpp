#include "nucleo/Aplicacion.h"
#include "platform/settings/Ajustes.h"
#include "startup/Idioma.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Tests never show a real window, and run in a zone other than the
    // database server's so that no date conversion can hide behind UTC.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "America/Mexico_City");
    tzset();
    QTemporaryDir configuracion;
    qputenv("TRAMIQ_CONFIG", QDir(configuracion.path()).filePath(QStringLiteral("Tramiq.conf")).toUtf8());
    // The program's own event delivery, so that the tests meet its net too.
    Aplicacion app(argc, argv);
    // What the program formats by locale is tested in the program's locale.
    arranque::usaElIdiomaDelPrograma();
    ajustes::fijaCarpetaPrograma(QStringLiteral(TRAMIQ_PROGRAM_DIR));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
