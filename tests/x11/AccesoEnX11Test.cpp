#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "startup/FrmAcceso.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/MientrasTrabaja.h"
#include "x11/EntradaReal.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccesoEnX11 : public PruebaConBase {};

// The login window's ✕, or its own "Cerrar", clicked while the password is
// checked closes the login, which ends the program, whatever the check finds:
// no message, no session.
TEST_P(AccesoEnX11, ElCierreDuranteLaVerificacionCierraElAcceso)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    const struct {
        const char* como;
        QEvent::Type llega;  // what the window system gives the login for it
    } cierres[] = {{"✕", QEvent::Close}, {"Cerrar", QEvent::MouseButtonRelease}};
    for (const auto& cierre : cierres)
        for (const char* clave : {"Equivocada1", "Secreta1"}) {
            const std::string caso = std::string(cierre.como) + " " + clave;
            FrmAcceso w;
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("maria"));
            w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QString::fromLatin1(clave));
            {
                // Clicked while the password is checked, which goes on once
                // the window thread has taken it.
                std::unique_ptr<Llegadas> llegadas;
                const MientrasTrabaja clerk(
                    [&] {
                        llegadas = std::make_unique<Llegadas>(cierre.llega);
                        if (cierre.llega == QEvent::Close)
                            entradaReal::cierra(&w);
                        else
                            entradaReal::clic(w.findChild<CmdCerrar*>(QStringLiteral("CmdCerrar")));
                    },
                    [&] { EXPECT_TRUE(llegadas->llegan(1)) << "no llegó mientras se verificaba la contraseña"; });
                entradaReal::clic(w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar")));
                EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)) << caso;
                EXPECT_TRUE(clerk.huboAccion()) << caso;
            }
            EXPECT_EQ(w.result(), QDialog::Rejected) << caso;
            EXPECT_TRUE(Generales::sesion().CveUsuarioSesion.isEmpty()) << caso;
            EXPECT_TRUE(dialogos->mensajes.empty()) << caso;
        }
}

INSTANCIA_EN_MOTORES(AccesoEnX11);

}  // namespace
