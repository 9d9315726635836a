/*
 * Checks that loading the program's state fills the session's form background and menu image and
 * that the access form shows its first frame, and that with an empty program folder those images
 * stay null while the form still advances. The fixture restores the build's program folder after
 * each test.
 */
#include "nucleo/Generales.h"
#include "platform/settings/Ajustes.h"
#include "startup/Arranque.h"
#include "startup/FrmAcceso.h"
#include "support/PruebaTramiq.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImagenesTest : public PruebaTramiq {
protected:
    void TearDown() override
    {
        // Undoes the empty folder the second test sets, before the base teardown, so later tests
        // load real images.
        ajustes::fijaCarpetaPrograma(QStringLiteral(TRAMIQ_PROGRAM_DIR));
        PruebaTramiq::TearDown();
    }
};

TEST_F(ImagenesTest, LasImagenesDelProgramaSeCargan)
{
    arranque::CargaEstadoDelPrograma();
    EXPECT_FALSE(Generales::sesion().FondoFormularios.isNull());
    EXPECT_FALSE(Generales::sesion().ImagenMenu.isNull());
    EXPECT_EQ(Generales::sesion().FechaVersion, QDateTime(QDate(2009, 3, 18), QTime(0, 0)));
    FrmAcceso w;
    w.AvanzaAnimacion();
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

TEST_F(ImagenesTest, SinImagenesSuLugarQuedaVacioYTodoSigue)
{
    QTemporaryDir vacia;
    // Set before loading, so the state is read from a folder with no images.
    ajustes::fijaCarpetaPrograma(vacia.path());
    arranque::CargaEstadoDelPrograma();
    EXPECT_TRUE(Generales::sesion().FondoFormularios.isNull());
    EXPECT_TRUE(Generales::sesion().ImagenMenu.isNull());
    FrmAcceso w;
    w.AvanzaAnimacion();
    // The animation still moves to its first frame even though no picture exists.
    EXPECT_EQ(w.CuadroActual(), QStringLiteral("Seguridad01.bmp"));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

}  // namespace
