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

// The login window's ✕ clicked while the password is checked closes the
// login, which ends the program, whatever the check finds: no message, no
// session.
TEST_P(AccesoEnX11, ElCierreDuranteLaVerificacionCierraElAcceso)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    for (const char* clave : {"Equivocada1", "Secreta1"}) {
        FrmAcceso w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("maria"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QString::fromLatin1(clave));
        {
            // The ✕ is clicked while the password is checked, which goes on
            // once the window thread has taken the closing.
            std::unique_ptr<Llegadas> cierres;
            const MientrasTrabaja clerk(
                [&] {
                    cierres = std::make_unique<Llegadas>(QEvent::Close);
                    entradaReal::cierra(&w);
                },
                [&] { EXPECT_TRUE(cierres->llegan(1)) << "el cierre no llegó mientras se verificaba la contraseña"; });
            entradaReal::clic(w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 10000)) << clave;
            EXPECT_TRUE(clerk.huboAccion()) << clave;
        }
        EXPECT_EQ(w.result(), QDialog::Rejected) << clave;
        EXPECT_TRUE(Generales::sesion().CveUsuarioSesion.isEmpty()) << clave;
        EXPECT_TRUE(dialogos->mensajes.empty()) << clave;
    }
}

INSTANCIA_EN_MOTORES(AccesoEnX11);

}  // namespace
