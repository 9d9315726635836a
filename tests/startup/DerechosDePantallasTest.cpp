/*
 * Checks that opening a screen follows the grants stored for a role, whatever the route: the
 * shared entry points pantallas::abre and pantallas::crea, buttons inside one screen that open
 * another, and actions of the main window menu. When refused, each route shows kNegado through the
 * dialog fake and opens no screen. Before every test the fixture creates clerk pepe with role
 * rol04 and signs him in, and each test then rewrites that role's grants with otorga. A granted
 * item opens only when its parent menu is granted too. The check is made when the screen opens,
 * not only when the menu is built.
 */
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "corrections/FrmModificoDatosAsunto.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "registration/EntregaDeFolio.h"
#include "registration/FrmTurnarAsunto.h"
#include "startup/FrmInicial.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using dialogos::Respuesta;

// Refusal text: the signed-in login, two carriage returns, then the reason.
const QString kNegado = QStringLiteral("pepe\r\rSu rol no tiene permiso para entrar a esta pantalla.");

// A clerk of role "rol04" whose grants each test sets.
class DerechosDePantallas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The user row and its session exist before any test body, so every otorga call acts on
        // the signed-in role.
        creaUsuario(conexion(), QStringLiteral("pepe"), QStringLiteral("p1"), QStringLiteral("rol04"));
        iniciaSesion(QStringLiteral("pepe"), QStringLiteral("012"), QStringLiteral("rol04"));
    }
    void TearDown() override
    {
        // Undoes the ClicBotonSegui and ClicBotonTurnar entries through entregaDeFolio::baja
        // before the base teardown, whether or not the test used them.
        entregaDeFolio::baja(entregaDeFolio::ClicBotonSegui);
        entregaDeFolio::baja(entregaDeFolio::ClicBotonTurnar);
        PruebaConBase::TearDown();
    }
    // The last message shown, empty when none.
    QString ultimoMensaje() const { return dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto; }
    // Counts the top-level widgets currently visible; used to show that no modeless screen stayed
    // open after a refusal.
    static int ventanasVisibles()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_P(DerechosDePantallas, UnRolSinPermisosNoAbreNingunaPantallaDelRegistro)
{
    otorga(conexion(), QStringLiteral("rol04"), {});
    const QStringList items = pantallas::items();
    // Keeps an empty or cut-down registry from letting the loop pass with nothing checked.
    ASSERT_GT(items.size(), 30);
    for (const QString& item : items) {
        // Each item starts from an empty message list, so the size check counts only its own
        // refusal.
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Aceptar);
        pantallas::abre(item, nullptr);
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << item.toStdString();
        EXPECT_EQ(dialogos->mensajes[0].texto, kNegado) << item.toStdString();
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion) << item.toStdString();
        // crea refuses as well and shows a second message, hence the second Aceptar; the
        // unique_ptr deletes any dialog crea does return.
        dialogos->responde(Respuesta::Aceptar);
        EXPECT_EQ(std::unique_ptr<QDialog>(pantallas::crea(item, nullptr)), nullptr) << item.toStdString();
    }
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    // Not even the modeless one is left open.
    EXPECT_EQ(ventanasVisibles(), 0);
}

TEST_P(DerechosDePantallas, ElAdministradorAbreCadaPantallaDelRegistro)
{
    creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("a1"), QStringLiteral("rol01"));
    iniciaSesion(QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("rol01"));
    // rol01 with an empty grant list still creates every screen without a message, so that role
    // does not depend on its stored grants.
    otorga(conexion(), QStringLiteral("rol01"), {});
    for (const QString& item : pantallas::items())
        EXPECT_NE(std::unique_ptr<QDialog>(pantallas::crea(item, nullptr)), nullptr) << item.toStdString();
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(DerechosDePantallas, UnItemSinSuMenuNoAbre)
{
    otorga(conexion(), QStringLiteral("rol04"), {QStringLiteral("MnuCapturaAsunto")});
    dialogos->responde(Respuesta::Aceptar);
    // The item alone, without its parent MnuProcesos, is refused.
    pantallas::abre(QStringLiteral("MnuCapturaAsunto"), nullptr);
    EXPECT_EQ(ultimoMensaje(), kNegado);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());

    // Adding MnuProcesos makes the same item open; the queued handler rejects the dialog so abre
    // returns.
    otorga(conexion(), QStringLiteral("rol04"), {QStringLiteral("MnuProcesos"), QStringLiteral("MnuCapturaAsunto")});
    dialogos->respondePantalla([](QDialog& d) { d.reject(); });
    pantallas::abre(QStringLiteral("MnuCapturaAsunto"), nullptr);
    EXPECT_EQ(dialogos->pantallas.size(), 1);
}

TEST_P(DerechosDePantallas, ElBotonTurnarDeLaCorreccionPideElPermisoDeTurnar)
{
    // A matter waiting for routing, as the correction hands to routing.
    AsuntoDePrueba(QStringLiteral("00008"), QStringLiteral("2026")).inserta(conexion());
    otorga(conexion(), QStringLiteral("rol04"),
           {QStringLiteral("MnuProcesos"), QStringLiteral("MnuModificaDatosAsunto")});
    FrmModificoDatosAsunto correccion;
    // Loads matter 00008 of 2026 into the correction screen through its own folio, year and
    // validate controls, as a clerk would.
    correccion.findChild<QLineEdit*>(QStringLiteral("TxtFolio"))->setText(QStringLiteral("00008"));
    correccion.findChild<CmbClaveDescrip*>(QStringLiteral("CboAnio"))->setText(QStringLiteral("2026"));
    correccion.findChild<QPushButton*>(QStringLiteral("CmdValidaFolio"))->click();
    ASSERT_TRUE(correccion.Asunto().cargado());

    dialogos->responde(Respuesta::Aceptar);
    correccion.findChild<QPushButton*>(QStringLiteral("CmdTurnar"))->click();
    EXPECT_EQ(ultimoMensaje(), kNegado);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());

    // Granting MnuTurnarAsunto together with its parent MnuSeguimiento makes CmdTurnar open the
    // routing screen.
    otorga(conexion(), QStringLiteral("rol04"),
           {QStringLiteral("MnuProcesos"), QStringLiteral("MnuModificaDatosAsunto"), QStringLiteral("MnuSeguimiento"),
            QStringLiteral("MnuTurnarAsunto")});
    dialogos->respondePantalla([](QDialog& d) { d.reject(); });
    correccion.findChild<QPushButton*>(QStringLiteral("CmdTurnar"))->click();
    EXPECT_EQ(dialogos->pantallas, QStringList{"Turnar Asunto"});
}

TEST_P(DerechosDePantallas, ElBotonDeSeguimientoDelTurnadoPideElPermisoDeSeguimiento)
{
    const seguimiento::Llave llave = prueba::asuntoTurnado(conexion());
    otorga(conexion(), QStringLiteral("rol04"), {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuTurnarAsunto")});
    FrmTurnarAsunto turnado;
    // Fills the routing panel with the routed matter's year and folio and loads it before the
    // button is clicked.
    turnado.Panel()->AsignaAnioACombo(llave.anio);
    turnado.Panel()->AsignaFolioAControl(llave.folio);
    turnado.Panel()->RecuperaDatos();

    dialogos->responde(Respuesta::Aceptar);
    turnado.findChild<QPushButton*>(QStringLiteral("CmdSeguimiento"))->click();
    EXPECT_EQ(ultimoMensaje(), kNegado);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());

    otorga(
        conexion(), QStringLiteral("rol04"),
        {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuTurnarAsunto"), QStringLiteral("MnuSeguimientoAsunto")});
    dialogos->respondePantalla([](QDialog& d) { d.reject(); });
    turnado.findChild<QPushButton*>(QStringLiteral("CmdSeguimiento"))->click();
    EXPECT_EQ(dialogos->pantallas.size(), 1);
}

TEST_P(DerechosDePantallas, ElBotonDeComentarioDeLosCreditosPideSuPermiso)
{
    otorga(conexion(), QStringLiteral("rol04"), {QStringLiteral("MnuInterrogacion"), QStringLiteral("MnuAcercaDe")});
    // Runs while the credits dialog is open: queues the refusal answer, clicks the comment button,
    // whose screen is not granted, then rejects the credits dialog so abre returns.
    dialogos->respondePantalla([this](QDialog& creditos) {
        dialogos->responde(Respuesta::Aceptar);
        creditos.findChild<QPushButton*>(QStringLiteral("CmdEnviaComen"))->click();
        creditos.reject();
    });
    pantallas::abre(QStringLiteral("MnuAcercaDe"), nullptr);
    EXPECT_EQ(dialogos->pantallas.size(), 1);
    EXPECT_EQ(ultimoMensaje(), kNegado);
}

TEST_P(DerechosDePantallas, UnPermisoRetiradoDetieneElMenuYaHabilitado)
{
    otorga(conexion(), QStringLiteral("rol04"), {QStringLiteral("MnuProcesos"), QStringLiteral("MnuCapturaAsunto")});
    // The window is built while capture is granted, so its action starts enabled.
    Generales::sesion().NombreUsuarioSesion = QStringLiteral("Pepe");
    FrmInicial principal;
    QAction* captura = principal.item(QStringLiteral("MnuCapturaAsunto"));
    ASSERT_TRUE(captura->isEnabled());

    // Grants are withdrawn after the menu was built, so the refusal must come from the check made
    // when the screen opens.
    otorga(conexion(), QStringLiteral("rol04"), {});
    dialogos->responde(Respuesta::Aceptar);
    captura->trigger();
    EXPECT_EQ(ultimoMensaje(), kNegado);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
}

INSTANCIA_EN_MOTORES(DerechosDePantallas);

}  // namespace
