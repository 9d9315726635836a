#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/db/Causa.h"
#include "startup/FrmAcceso.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/LecturaQueTarda.h"
#include "support/MientrasTrabaja.h"
#include "x11/ConexionDeLaSesion.h"
#include "x11/EntradaReal.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccesoEnX11 : public PruebaConBase {
protected:
    // The login, shown, with the user and password typed.
    static void llena(FrmAcceso& w, const char* clave)
    {
        w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("maria"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QString::fromLatin1(clave));
    }

    // Closed, with no session and nothing said, the wait's notice gone too.
    void revisaCerrado(const FrmAcceso& w, const std::string& caso)
    {
        EXPECT_EQ(w.result(), QDialog::Rejected) << caso;
        EXPECT_TRUE(Generales::sesion().CveUsuarioSesion.isEmpty()) << caso;
        EXPECT_TRUE(dialogos->mensajes.empty()) << caso;
        EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; })) << caso;
    }
};

// Whether a call of `c` is under way: it takes no other meanwhile.
bool enEspera(db::Connection& c)
{
    try {
        c.consulta(QStringLiteral("SELECT 1"));
        return false;
    } catch (const db::Error& e) {
        return db::causaDe(e) == db::Causa::BaseOcupada;
    }
}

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
            llena(w, clave);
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
            revisaCerrado(w, caso);
        }
}

// The login's ✕, or its "Cerrar" clicked, while the login reads the user on a
// server that does not answer: the read goes on to the command limit and
// fails, and the login closes with no session and no message.
TEST_P(AccesoEnX11, ElCierreMientrasLaBaseNoRespondeCierraElAccesoSinMensaje)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    comoDuenioDelEsquema([](db::Connection& c) { tablaQueTarda(c, QStringLiteral("Usuarios")); });
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 5;
    db::Connection lenta(ajustes);
    lenta.open();
    const ConexionDeLaSesion sesion(lenta);
    const struct {
        const char* como;
        QEvent::Type llega;  // what the window system gives the login for it
    } cierres[] = {{"✕", QEvent::Close}, {"Cerrar", QEvent::MouseButtonRelease}};
    for (const auto& cierre : cierres) {
        FrmAcceso w;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w)) << cierre.como;
        llena(w, "Secreta1");
        // The clerk closes the login once its read is under way; the read
        // holds the connection until it fails.
        std::unique_ptr<Llegadas> llegadas;
        QTimer clerk;
        clerk.setInterval(20);
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            if (llegadas || !enEspera(lenta))
                return;
            llegadas = std::make_unique<Llegadas>(cierre.llega);
            if (cierre.llega == QEvent::Close)
                entradaReal::cierra(&w);
            else
                entradaReal::clic(w.findChild<CmdCerrar*>(QStringLiteral("CmdCerrar")));
        });
        clerk.start();
        entradaReal::clic(w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)) << cierre.como;
        clerk.stop();
        ASSERT_TRUE(llegadas) << cierre.como << ": la lectura no esperó";
        EXPECT_TRUE(llegadas->llegan(1)) << cierre.como << ": no llegó mientras se leía";
        revisaCerrado(w, cierre.como);
    }
}

// "Cerrar" pressed from the keyboard while the password is checked (the check
// started by "Aceptar"'s access key, which leaves the keyboard on "Cerrar"):
// Space on it, or its own access key, closes the login as its click does.
TEST_P(AccesoEnX11, CerrarConElTecladoDuranteLaVerificacionCierraElAcceso)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    for (const char* tecla : {"space", "alt+c"}) {
        FrmAcceso w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << tecla;
        llena(w, "Secreta1");
        w.findChild<CmdCerrar*>(QStringLiteral("CmdCerrar"))->setFocus();
        ASSERT_TRUE(entradaReal::esperaTeclado(&w)) << tecla;
        {
            std::unique_ptr<Llegadas> llegadas;
            const MientrasTrabaja clerk(
                [&] {
                    llegadas = std::make_unique<Llegadas>(QEvent::KeyRelease);
                    entradaReal::tecla(tecla);
                },
                [&] { EXPECT_TRUE(llegadas->llegan(1)) << tecla << ": no llegó mientras se verificaba"; });
            entradaReal::tecla("alt+a");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)) << tecla;
            EXPECT_TRUE(clerk.huboAccion()) << tecla;
        }
        revisaCerrado(w, tecla);
    }
}

INSTANCIA_EN_MOTORES(AccesoEnX11);

}  // namespace
