/*
 * Exercises the login window and the session it fills, with the parameterized cases instantiated
 * by INSTANCIA_EN_MOTORES. The fixture's entra helper fills the two text boxes by object name,
 * clicks the accept button and reads the dialog result. The dialogos stub records each message
 * box's text and icon and answers from a queue, so every test queues one Aceptar before each
 * attempt expected to show a box. sesion::Autentica is also called directly, with a contrasenias
 * hook that reports which stored hash each attempt was verified against. MientrasTrabaja runs an
 * action while the background check is under way, and deferred deletions are flushed before
 * results are read.
 */
#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/FrmAcceso.h"
#include "startup/FrmSplash.h"
#include "startup/Sesion.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/MientrasTrabaja.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

// PruebaConBase supplies conexion(), creaUsuario's target, and the dialogos stub used by every
// parameterized test below.
class AccesoTest : public PruebaConBase {
protected:
    // Types the key and password and presses "Aceptar"; true when the login window closed accepted.
    bool entra(FrmAcceso& w, const QString& usuario, const QString& clave)
    {
        // The controls are found by object name, so renaming them in the form breaks every test
        // that uses this helper.
        w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(usuario);
        w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(clave);
        w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"))->click();
        // A refusal leaves the window open without accepting it, so the same window can take
        // another attempt and result() stays other than Accepted.
        return w.result() == QDialog::Accepted;
    }
};

TEST_P(AccesoTest, RechazaDiferenciasDeMayusculasEnClaveYContrasenia)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    // Each case differs from the stored account in one way: the key's case, the password's case,
    // an empty password, or an unknown key.
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("MARIA"), QStringLiteral("Secreta1")},
        {QStringLiteral("Maria"), QStringLiteral("Secreta1")},
        {QStringLiteral("maria"), QStringLiteral("secreta1")},
        {QStringLiteral("maria"), QStringLiteral("SECRETA1")},
        {QStringLiteral("maria"), QString()},
        {QStringLiteral("nadie"), QStringLiteral("Secreta1")},
    };
    FrmAcceso w;
    for (const auto& [usuario, clave] : casos) {
        // One answer is queued per attempt, for the error box that each refusal is expected to
        // show.
        dialogos->responde(Respuesta::Aceptar);
        EXPECT_FALSE(entra(w, usuario, clave)) << usuario.toStdString() << " / " << clave.toStdString();
    }
    // Exactly one box per case: no attempt may skip it or show a second one.
    ASSERT_EQ(dialogos->mensajes.size(), casos.size());
    for (const auto& m : dialogos->mensajes) {
        // The same text, trailing space included, for a wrong key and a wrong password, so the box
        // never tells which part failed.
        EXPECT_EQ(m.texto, QStringLiteral("El usuario y/o la contraseña es(son) incorrecto(s) "));
        EXPECT_EQ(m.icono, dialogos::Icono::Error);
    }
    EXPECT_TRUE(Generales::sesion().CveUsuarioSesion.isEmpty());
    // The boxes keep what was typed.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->text(), QStringLiteral("nadie"));
}

TEST_P(AccesoTest, IntentosFallidosYLuegoElCorrectoLlenaLaSesion)
{
    creaUsuario(conexion(), QStringLiteral("jperez"), QStringLiteral("abc123"), QStringLiteral("rol02"),
                QStringLiteral("Juan Pérez"), QStringLiteral("Juan"));
    FrmAcceso w;
    for (int i = 0; i < 3; ++i) {
        dialogos->responde(Respuesta::Aceptar);
        EXPECT_FALSE(entra(w, QStringLiteral("jperez"), QStringLiteral("mala")));
    }
    // The same window still accepts after three refusals: failed attempts neither lock the account
    // nor disable the button.
    EXPECT_TRUE(entra(w, QStringLiteral("jperez"), QStringLiteral("abc123")));
    EXPECT_EQ(Generales::sesion().CveUsuarioSesion, QStringLiteral("jperez"));
    EXPECT_EQ(Generales::sesion().NombreUsuarioSesion, QStringLiteral("Juan Pérez"));
    // The greeting name followed by two carriage returns, the line break used inside message
    // boxes.
    EXPECT_EQ(Generales::sesion().Saludo, QStringLiteral("Juan\r\r"));
    EXPECT_EQ(Generales::sesion().CveAreaSesion, QStringLiteral("012"));
    EXPECT_EQ(Generales::sesion().ClaveRolSesion, QStringLiteral("rol02"));
    // The starter preferences row was read.
    EXPECT_GT(Generales::sesion().PrefRegsARecuperar, 0);
    EXPECT_FALSE(Generales::sesion().PrefNombreArea.isEmpty());
    // Only the three refusals showed a box; a login with a preferences row present shows none.
    EXPECT_EQ(dialogos->mensajes.size(), 3u);
}

TEST_P(AccesoTest, ContraseniaVaciaEntraCuandoLaGuardadaEsVacia)
{
    creaUsuario(conexion(), QStringLiteral("vacio"), QString(), QStringLiteral("rol05"));
    FrmAcceso w;
    // An account created with an empty password accepts an empty one.
    EXPECT_TRUE(entra(w, QStringLiteral("vacio"), QString()));
    // A fresh window is needed: w was accepted, so its result() would still read Accepted and
    // entra would return true whatever was typed.
    FrmAcceso otra;
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_FALSE(entra(otra, QStringLiteral("vacio"), QStringLiteral("x")));
}

TEST_P(AccesoTest, ApostrofoEnClaveOContraseniaEsTextoComun)
{
    creaUsuario(conexion(), QStringLiteral("o'neil"), QStringLiteral("a'b' OR 1"), QStringLiteral("rol03"));
    FrmAcceso w;
    dialogos->responde(Respuesta::Aceptar);
    // Both fields are shaped like SQL injection; they must be taken as literal text and so match
    // no row.
    EXPECT_FALSE(entra(w, QStringLiteral("x' OR '1'='1"), QStringLiteral("' OR '1'='1")));
    // Apostrophes that really belong to the key and password still log in, so they are neither
    // stripped nor refused.
    EXPECT_TRUE(entra(w, QStringLiteral("o'neil"), QStringLiteral("a'b' OR 1")));
    EXPECT_EQ(Generales::sesion().CveUsuarioSesion, QStringLiteral("o'neil"));
}

TEST_P(AccesoTest, SinPreferenciasAvisaYEntraDeTodosModos)
{
    creaUsuario(conexion(), QStringLiteral("ana"), QStringLiteral("clave1"), QStringLiteral("rol03"),
                QStringLiteral("Ana"), QStringLiteral("Anita"));
    conexion().ejecuta(QStringLiteral("DELETE FROM Preferencias"));
    // Queued before the window exists because the warning box appears during the accepted login
    // itself.
    dialogos->responde(Respuesta::Aceptar);
    FrmAcceso w;
    EXPECT_TRUE(entra(w, QStringLiteral("ana"), QStringLiteral("clave1")));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    // The warning starts with the session's greeting, greeting name plus two carriage returns as
    // in Saludo.
    EXPECT_EQ(
        dialogos->mensajes[0].texto,
        QStringLiteral(
            "Anita\r\rNo existen datos en la tabla preferencias. Las plantillas de Word se generarán incorrectamente.\r\rRevise los datos de preferencias y vuelva a ejecutar el sistema."));
    // With no preferences row read, the preference fields keep their zero and empty values.
    EXPECT_EQ(Generales::sesion().PrefRegsARecuperar, 0);
    EXPECT_TRUE(Generales::sesion().PrefNombreTitularEnt.isEmpty());
}

TEST_P(AccesoTest, CerrarRechazaLaVentana)
{
    FrmAcceso w;
    // Cerrar closes without any attempt, so no message is queued or expected.
    w.findChild<CmdCerrar*>(QStringLiteral("CmdCerrar"))->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_P(AccesoTest, CadaIntentoFallidoVerificaUnaVezContraUnHashDelMismoCosto)
{
    // A login that answers sooner for an unknown key tells who has an account:
    // every failed attempt must run exactly one full Argon2id check.
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    const QString guardado = conexion()
                                 .consulta(QStringLiteral("SELECT Clave FROM Usuarios WHERE CveUsuario = ?"), {"maria"})
                                 .texto(QStringLiteral("Clave"));
    // parametrosDe yields the hash's algorithm and cost prefix; the stored hash must use these
    // costs.
    ASSERT_EQ(contrasenias::parametrosDe(guardado), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1"));
    // Equal prefixes are what make a check against the dummy hash take as long as one against a
    // real user's hash.
    ASSERT_EQ(contrasenias::parametrosDe(contrasenias::hashSinUsuario()), contrasenias::parametrosDe(guardado));
    // Users whose stored password is empty or no hash at all.
    creaUsuario(conexion(), QStringLiteral("vacia"), QStringLiteral("Otra1"), QStringLiteral("rol03"));
    // A literally empty stored value is not a hash, so no check can run against it.
    conexion().ejecuta(QStringLiteral("UPDATE Usuarios SET Clave = '' WHERE CveUsuario = ?"), {"vacia"});
    creaUsuario(conexion(), QStringLiteral("rota"), QStringLiteral("Otra2"), QStringLiteral("rol03"));
    // A stored value that is not in hash format either.
    conexion().ejecuta(QStringLiteral("UPDATE Usuarios SET Clave = 'abc' WHERE CveUsuario = ?"), {"rota"});

    QStringList verificados;
    // Records every hash verifica receives; the list is cleared per case so each comparison sees
    // only that case's checks.
    contrasenias::observaVerificaciones([&](const QString& h) { verificados << h; });
    struct Caso {
        QString usuario, clave, contraQue;
    };
    // contraQue is the one hash each attempt must be checked against: the user's own when the row
    // holds a real hash, otherwise the dummy.
    const std::vector<Caso> casos = {
        {QStringLiteral("maria"), QStringLiteral("Equivocada1"), guardado},
        {QStringLiteral("maria"), QString(), guardado},
        {QStringLiteral("nadie"), QStringLiteral("Equivocada1"), contrasenias::hashSinUsuario()},
        {QStringLiteral("nadie"), QString(), contrasenias::hashSinUsuario()},
        {QStringLiteral("vacia"), QString(), contrasenias::hashSinUsuario()},
        {QStringLiteral("vacia"), QStringLiteral("Otra1"), contrasenias::hashSinUsuario()},
        {QStringLiteral("rota"), QStringLiteral("abc"), contrasenias::hashSinUsuario()},
        // Found by a comparison that ignores case, then refused: still one check.
        {QStringLiteral("MARIA"), QStringLiteral("Secreta1"), contrasenias::hashSinUsuario()},
    };
    for (const auto& caso : casos) {
        verificados.clear();
        // Called directly, without the window, so only the authentication step is measured.
        EXPECT_FALSE(sesion::Autentica(conexion(), caso.usuario, caso.clave)) << caso.usuario.toStdString();
        // Exactly one entry: no check, or two, would change how long the refusal takes.
        EXPECT_EQ(verificados, QStringList{caso.contraQue}) << caso.usuario.toStdString();
    }
    // The hook is removed before verificados goes out of scope, so later checks don't write into a
    // dead list.
    contrasenias::observaVerificaciones({});
    // The dummy hash is a real one that no password opens.
    EXPECT_FALSE(contrasenias::verifica(contrasenias::hashSinUsuario(), QString()));
    EXPECT_FALSE(contrasenias::verifica(contrasenias::hashSinUsuario(), QStringLiteral("admin")));
}

// The check runs off the window thread: the window goes on meanwhile, and a
// second "Aceptar" clicked then waits for the first attempt's answer. After a
// refusal it is a new attempt, checked and answered as any other; after a
// success the window is gone and the click with it.
TEST_P(AccesoTest, UnSegundoAceptarMientrasSeVerificaEsperaLaRespuestaDelPrimero)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    // {0, 1}: the first check starts with no box shown, the second only after the first refusal's
    // box; {0}: the correct password runs a single check, because the second click goes with the
    // closed window.
    const struct {
        const char* clave;
        bool entra;
        std::vector<size_t> mensajesAlVerificar;  // the messages already shown as each check began
    } casos[] = {
        {"Equivocada1", false, {0, 1}},
        {"Secreta1", true, {0}},
    };
    for (const auto& caso : casos) {
        dialogos->mensajes.clear();
        FrmAcceso w;
        w.show();
        auto* aceptar = w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("maria"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QString::fromLatin1(caso.clave));
        std::vector<size_t> mensajesAlVerificar;
        contrasenias::observaVerificaciones(
            [&](const QString&) { mensajesAlVerificar.push_back(dialogos->mensajes.size()); });
        // Two answers for the wrong password: one for the first click's refusal and one for the
        // second click's.
        if (!caso.entra)
            for (int i = 0; i < 2; ++i)
                dialogos->responde(Respuesta::Aceptar);
        bool clicSinEfecto = false;
        {
            // The action runs while the first check is still in progress and clicks the button
            // with the mouse, as a clerk would.
            const MientrasTrabaja clerk([&] {
                QTest::mouseClick(aceptar, Qt::LeftButton);
                // Read right after that click: it must neither show a box nor close the window
                // while the first check is pending.
                clicSinEfecto = dialogos->mensajes.empty() && w.result() != QDialog::Accepted;
            });
            aceptar->click();
            // If the action never ran, the check finished first and the case would prove nothing
            // about a second click.
            EXPECT_TRUE(clerk.huboAccion()) << caso.clave;
        }
        EXPECT_TRUE(clicSinEfecto) << caso.clave;
        // Delivers the deleteLater events posted during the check, so the window's final state is
        // in place before it is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        contrasenias::observaVerificaciones({});
        EXPECT_EQ(mensajesAlVerificar, caso.mensajesAlVerificar) << caso.clave;
        EXPECT_EQ(w.result() == QDialog::Accepted, caso.entra) << caso.clave;
        // Two refusals show two boxes; the accepted login shows none.
        EXPECT_EQ(dialogos->mensajes.size(), caso.entra ? 0u : 2u) << caso.clave;
        for (const auto& m : dialogos->mensajes)
            EXPECT_EQ(m.texto, QStringLiteral("El usuario y/o la contraseña es(son) incorrecto(s) "));
    }
}

// "Cerrar" clicked while the password is checked closes the login as its ✕
// does, whatever the check finds: no message, no session.
TEST_P(AccesoTest, CerrarMientrasSeVerificaCierraSinMensajeNiSesion)
{
    creaUsuario(conexion(), QStringLiteral("maria"), QStringLiteral("Secreta1"), QStringLiteral("rol03"));
    for (const char* clave : {"Equivocada1", "Secreta1"}) {
        FrmAcceso w;
        w.show();
        w.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("maria"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QString::fromLatin1(clave));
        {
            const MientrasTrabaja clerk(
                [&] { QTest::mouseClick(w.findChild<CmdCerrar*>(QStringLiteral("CmdCerrar")), Qt::LeftButton); });
            w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"))->click();
            EXPECT_TRUE(clerk.huboAccion()) << clave;
        }
        // Right after the work returns the window is still shown; it closes only once the deferred
        // deletions below are delivered.
        EXPECT_TRUE(w.isVisible()) << clave;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w.isVisible()) << clave;
        EXPECT_EQ(w.result(), QDialog::Rejected) << clave;
        // Even the correct password fills no session once Cerrar was clicked.
        EXPECT_TRUE(Generales::sesion().CveUsuarioSesion.isEmpty()) << clave;
        EXPECT_TRUE(dialogos->mensajes.empty()) << clave;
    }
}

// Instantiates the parameterized cases above; the fixtures below are plain and run once.
INSTANCIA_EN_MOTORES(AccesoTest);

class AnimacionTest : public PruebaTramiq {};

TEST_F(AnimacionTest, NueveCuadrosCadaCuartoDeSegundoYVuelveAEmpezar)
{
    FrmAcceso w;
    EXPECT_EQ(w.Timer().interval(), 250);
    EXPECT_TRUE(w.Timer().isActive());
    // No frame is shown before the first advance.
    EXPECT_TRUE(w.CuadroActual().isEmpty());
    QStringList vistos;
    // Eleven advances cover all nine frames and two more, showing the wrap back to the first.
    for (int i = 0; i < 11; ++i) {
        w.AvanzaAnimacion();
        vistos << w.CuadroActual();
    }
    EXPECT_EQ(vistos, QStringList({"Seguridad01.bmp", "Seguridad02.bmp", "Seguridad03.bmp", "Seguridad04.bmp",
                                   "Seguridad05.bmp", "Seguridad06.bmp", "Seguridad07.bmp", "Seguridad08.bmp",
                                   "Seguridad09.bmp", "Seguridad01.bmp", "Seguridad02.bmp"}));
}

TEST_F(AnimacionTest, ElSplashSeCierraSoloALosTresSegundos)
{
    FrmSplash s;
    EXPECT_EQ(s.Timer().interval(), 3000);
    EXPECT_TRUE(s.Timer().isSingleShot());
    s.show();
    EXPECT_TRUE(s.Timer().isActive());
    // Fires the timer's timeout signal at once instead of waiting three seconds; signals are
    // invokable through the meta-object system.
    ASSERT_TRUE(QMetaObject::invokeMethod(&s.Timer(), "timeout"));
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_FALSE(s.isVisible());
}

TEST(ReglaRecordatorio, SoloRol02YRol06ConRecordatoriosVenElAviso)
{
    // Only the two roles, spelled exactly in lower case, and only when there are reminders, give
    // true.
    EXPECT_TRUE(sesion::MuestraRecordatorio(QStringLiteral("rol02"), true));
    EXPECT_TRUE(sesion::MuestraRecordatorio(QStringLiteral("rol06"), true));
    EXPECT_FALSE(sesion::MuestraRecordatorio(QStringLiteral("rol06"), false));
    EXPECT_FALSE(sesion::MuestraRecordatorio(QStringLiteral("rol01"), true));
    EXPECT_FALSE(sesion::MuestraRecordatorio(QStringLiteral("ROL02"), true));
}

}  // namespace
