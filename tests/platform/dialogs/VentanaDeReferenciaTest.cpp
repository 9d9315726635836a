#include "platform/dialogs/Dialogos.h"
#include "support/PruebaTramiq.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using VentanaDeReferenciaTest = PruebaTramiq;

// At start the splash shows but never becomes active: a connection error box must
// still sit over it, not wherever the window manager drops an orphan.
TEST_F(VentanaDeReferenciaTest, SinVentanaActivaLasCajasSeCentranSobreLaQueSeMuestra)
{
    QWidget oculta;
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.setAttribute(Qt::WA_ShowWithoutActivating);
    splash.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    EXPECT_EQ(dialogos::ventanaDeReferencia(), &splash);

    splash.hide();
    EXPECT_EQ(dialogos::ventanaDeReferencia(), nullptr);
}

TEST_F(VentanaDeReferenciaTest, LaVentanaActivaVaAntesQueCualquierOtraVisible)
{
    QWidget primera;
    QWidget activa;
    primera.show();
    activa.show();
    QApplication::setActiveWindow(&activa);

    EXPECT_EQ(dialogos::ventanaDeReferencia(), &activa);
}

}  // namespace
