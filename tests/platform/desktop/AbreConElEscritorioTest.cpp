#include "platform/desktop/AbreConElEscritorio.h"
#include "platform/desktop/Escritorio.h"
#include "support/EscritorioDePrueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace escritorio;

// The real opener on a desktop of the test's own: a real .docx made from a
// shipped template, the freedesktop tools run for real.
class AbreConElEscritorioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRAMIQ_PROGRAM_DIR "/PlantillaAcuseRecibo.dotx"), documento));
    }

    QTemporaryDir carpeta;
    const QString documento = carpeta.filePath(QStringLiteral("Carta con espacios.docx"));
    EscritorioDePrueba desktop;
};

TEST_F(AbreConElEscritorioTest, SinAplicacionParaElTipoNoSeAbre)
{
    EXPECT_TRUE(aplicacionPredeterminada(documento).isEmpty());
    EXPECT_FALSE(abreConElEscritorio(documento));
    EXPECT_FALSE(abreArchivo(documento));  // what the screens call, with nothing recording
    EXPECT_FALSE(hayAplicacionPara(documento));
    EXPECT_TRUE(QFile::exists(documento));  // removing it is the caller's decision
}

TEST_F(AbreConElEscritorioTest, LaAplicacionPredeterminadaRecibeElDocumento)
{
    desktop.instalaAplicacion(kTipoDocx);
    EXPECT_EQ(aplicacionPredeterminada(documento), QStringLiteral("tramiq-prueba.desktop"));
    EXPECT_TRUE(hayAplicacionPara(documento));
    EXPECT_TRUE(abreConElEscritorio(documento));
    EXPECT_EQ(desktop.abiertoPorLaAplicacion(), documento);
}

TEST_F(AbreConElEscritorioTest, UnaAplicacionParaOtroTipoNoSirve)
{
    desktop.instalaAplicacion(QStringLiteral("image/jpeg"));
    EXPECT_FALSE(abreConElEscritorio(documento));
    EXPECT_FALSE(QFile::exists(desktop.marca()));
}

TEST_F(AbreConElEscritorioTest, SiElAbridorInformaQueFallaNoSeAbre)
{
    desktop.instalaAplicacion(kTipoDocx, 1);
    // A long wait: the opener's failure ends it at once, and a busy machine
    // must not turn a late failure into an opening.
    EXPECT_FALSE(abreConElEscritorio(documento, 30000));
    EXPECT_EQ(desktop.abiertoPorLaAplicacion(), documento);
}

TEST_F(AbreConElEscritorioTest, UnaAplicacionQueSigueAbiertaCuentaComoAbiertaSinEsperarla)
{
    desktop.instalaAplicacion(kTipoDocx, 0, EscritorioDePrueba::Termina::AlSoltarla);
    EXPECT_TRUE(abreConElEscritorio(documento, 300));
    EXPECT_EQ(desktop.abiertoPorLaAplicacion(), documento);
    EXPECT_FALSE(QFile::exists(desktop.fin()));  // still running: nobody waited for it
    desktop.suelta();
}

// The desktop's tools take their time off the window thread: the event loop
// keeps turning while xdg-mime has not answered, and the answer still comes.
TEST_F(AbreConElEscritorioTest, MientrasElEscritorioTardaLaVentanaSigueAtendiendo)
{
    desktop.instalaAplicacion(kTipoDocx);
    desktop.retieneHerramientas();
    bool atendida = false;
    QTimer::singleShot(0, [&] {
        atendida = true;
        desktop.sueltaHerramientas();
    });

    EXPECT_TRUE(abreArchivo(documento));

    EXPECT_TRUE(atendida);
    EXPECT_EQ(desktop.abiertoPorLaAplicacion(), documento);
}

TEST_F(AbreConElEscritorioTest, UnaFallaDelEscritorioLentoTambienSeSabe)
{
    desktop.instalaAplicacion(kTipoDocx, 1);
    desktop.retieneHerramientas();
    bool atendida = false;
    QTimer::singleShot(0, [&] {
        atendida = true;
        desktop.sueltaHerramientas();
    });

    EXPECT_FALSE(abreConElEscritorio(documento, 30000));

    EXPECT_TRUE(atendida);
}

// A web page goes to the desktop's browser; with none, nothing says it opened.
TEST_F(AbreConElEscritorioTest, UnaPaginaSinNavegadorNoSeAbreYConUnoSi)
{
    const QString pagina = QStringLiteral("https://www.gob.mx/");
    EXPECT_FALSE(hayNavegador(pagina));
    EXPECT_FALSE(abrePaginaConElEscritorio(pagina));
    EXPECT_FALSE(abrePagina(pagina));
    desktop.instalaAplicacion(QStringLiteral("x-scheme-handler/https"));
    EXPECT_TRUE(hayNavegador(pagina));
    EXPECT_TRUE(abrePaginaConElEscritorio(pagina));
    EXPECT_EQ(desktop.abiertoPorLaAplicacion(), pagina);
}

}  // namespace
