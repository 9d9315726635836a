/*
 * Drives the main window returned by arranque::MuestraVentanaPrincipal after a test login, with
 * the clock fixed and the session's version date taken from arranque::kFechaVersion. The fixture's
 * abre creates and signs in a user of a given role. Helpers then read back which items of
 * menuPrincipal::menus() and which of the six toolbar buttons are enabled, so tests compare them
 * as a space-joined list in menu order. Other tests cover the reminder banner fed by today's
 * reminders, the exit question and what it says about pending captures, the status bar, what items
 * open, and the items' texts and shortcuts.
 */
#include "startup/FrmInicial.h"
#include "nucleo/Generales.h"
#include "nucleo/MenuPrincipal.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"
#include "registration/CapturasPendientes.h"
#include "startup/Arranque.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

// Every menu control subject to rights; the hidden ones too when asked.
QStringList todosLosItems(bool ocultos = true)
{
    // Adds each top menu's name, then its items' names, skipping separators whose text is "-";
    // with ocultos false, items flagged oculto are left out, but top menus are always listed.
    QStringList r;
    for (const auto& m : menuPrincipal::menus()) {
        r << QString::fromLatin1(m.nombre);
        for (const auto& i : m.items)
            if (i.texto != QLatin1String("-") && (ocultos || !i.oculto))
                r << QString::fromLatin1(i.nombre);
    }
    return r;
}

class FrmInicialTest : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // Fixes the clock so the reminder tests can compare dates with reloj::hoy() and get the
        // same result on every run.
        reloj::fija(QDateTime(QDate(2026, 5, 12), QTime(9, 30)));
        Generales::sesion().FechaVersion = QDateTime(arranque::kFechaVersion, QTime(0, 0));
    }

    // Logs the user in and opens the main window as the login does.
    std::unique_ptr<FrmInicial> abre(const QString& usuario, const QString& rol)
    {
        // Password "clave" and full name "Nombre de " plus the login; the session name set after
        // login is what the window title shows.
        creaUsuario(conexion(), usuario, QStringLiteral("clave"), rol, QStringLiteral("Nombre de ") + usuario, usuario);
        iniciaSesion(usuario, QStringLiteral("012"), rol);
        Generales::sesion().NombreUsuarioSesion = QStringLiteral("Nombre de ") + usuario;
        // Opens the window the way the real login does; the caller owns it through the returned
        // pointer.
        return arranque::MuestraVentanaPrincipal();
    }

    // The names of the enabled items, joined (a hidden action never reads as enabled).
    static std::string habilitados(const FrmInicial& w)
    {
        QStringList r;
        for (const QString& n : todosLosItems(false))
            if (w.item(n)->isEnabled())
                r << n;
        return r.join(QLatin1Char(' ')).toStdString();
    }
    static std::string lista(const QStringList& nombres) { return nombres.join(QLatin1Char(' ')).toStdString(); }
    static QList<bool> botones(const FrmInicial& w)
    {
        QList<bool> r;
        // Buttons are numbered 1 to 6; button 6 stays enabled in every role tested here.
        for (int i = 1; i <= 6; ++i)
            r << w.boton(i)->isEnabled();
        return r;
    }
};

TEST_P(FrmInicialTest, Rol01TieneTodoMenosElRecordatorio)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    QStringList esperados = todosLosItems(false);
    // The reminder item stays off even for rol01 because no reminder exists for today.
    esperados.removeAll(QStringLiteral("MnuRecordarFolios"));
    EXPECT_EQ(habilitados(*w), lista(esperados));
    EXPECT_EQ(botones(*w), QList<bool>({true, true, true, true, true, true}));
    // These four items exist in the menu but stay hidden even for rol01.
    for (const char* oculto : {"MnuGenerarInterYSuscrip", "MnuEmailCCPC", "MnuHotmail", "MnuYahoo"})
        EXPECT_FALSE(w->item(QString::fromLatin1(oculto))->isVisible()) << oculto;
    EXPECT_FALSE(w->FraRecordatorio->isVisible());
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral(">>> Velmora - Nueva Versión (Tramiq NV) >>> - Usuario: Nombre de admin2"));
    // kFechaVersion rendered as dd/MM/yyyy.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblFechaVersion"))->text(), QStringLiteral("18/03/2009"));
    // Opening the window registers it as the session's main window.
    EXPECT_EQ(Generales::sesion().VentanaPrincipal, w.get());
}

TEST_P(FrmInicialTest, UnRolConAlgunosPermisosSoloHabilitaEsos)
{
    otorga(conexion(), QStringLiteral("rol03"),
           {QStringLiteral("MnuCapturaAsunto"), QStringLiteral("MnuConsultas"),
            QStringLiteral("MnuSeguimientoConsulta"), QStringLiteral("MnuTips")});
    auto w = abre(QStringLiteral("capturista"), QStringLiteral("rol03"));
    // An item whose top menu the role lacks is not offered: its screen would refuse it.
    EXPECT_EQ(habilitados(*w), "MnuConsultas MnuSeguimientoConsulta");
    EXPECT_FALSE(w->item(QStringLiteral("MnuProcesos"))->isEnabled());
    // Of the first five buttons only the fifth turns on with these grants; button 6 stays on as it
    // does with no grants.
    EXPECT_EQ(botones(*w), QList<bool>({false, false, false, false, true, true}));
}

// Whatever the toolbar offers opens: a button is enabled by the rule the
// screens open by, and so is its menu item's shortcut.
TEST_P(FrmInicialTest, LoQueLaBarraOfreceAbreSinNegarse)
{
    creaUsuario(conexion(), QStringLiteral("capturista"), QStringLiteral("clave"), QStringLiteral("rol03"));
    // Signs in without abre so each case can rebuild the window after rewriting the grants.
    iniciaSesion(QStringLiteral("capturista"), QStringLiteral("012"), QStringLiteral("rol03"));
    struct Caso {
        const char* que;
        QStringList permisos;
        bool abre;
    };
    const std::vector<Caso> casos = {
        {"el item sin su menu", {QStringLiteral("MnuCapturaAsunto")}, false},
        {"el item con su menu", {QStringLiteral("MnuProcesos"), QStringLiteral("MnuCapturaAsunto")}, true},
    };
    for (const Caso& c : casos) {
        otorga(conexion(), QStringLiteral("rol03"), c.permisos);
        auto w = arranque::MuestraVentanaPrincipal();
        // The window must be active for the mouse click and the Ctrl+C shortcut to reach it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Checks the toolbar widget for button 1, not only the action, since the widget is what
        // the clerk clicks.
        QWidget* boton = w->findChild<QToolBar*>(QStringLiteral("BarraHerramientas"))->widgetForAction(w->boton(1));
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->isEnabled(), c.abre) << c.que;
        if (c.abre) {
            // Two rejecting handlers, one for the screen opened by the click and one for the
            // screen opened by Ctrl+C; none are queued when the button is off, since nothing
            // should open.
            dialogos->respondePantalla([](QDialog& d) { d.reject(); });
            dialogos->respondePantalla([](QDialog& d) { d.reject(); });
        }
        QTest::mouseClick(boton, Qt::LeftButton);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Ctrl+C is MnuCapturaAsunto's shortcut, the item whose grants the cases vary.
        QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
        // Never a refusal after an offer.
        EXPECT_TRUE(dialogos->mensajes.empty()) << c.que;
        EXPECT_EQ(dialogos->pantallas.size(), c.abre ? 2 : 0) << c.que;
        // Cleared for the next case; the window itself is destroyed when w goes out of scope.
        dialogos->mensajes.clear();
        dialogos->pantallas.clear();
    }
}

TEST_P(FrmInicialTest, UnRolSinPermisosDejaTodoDeshabilitadoMenosSalir)
{
    otorga(conexion(), QStringLiteral("rol05"), {});
    auto w = abre(QStringLiteral("consulta"), QStringLiteral("rol05"));
    EXPECT_EQ(habilitados(*w), "");
    EXPECT_EQ(botones(*w), QList<bool>({false, false, false, false, false, true}));
}

TEST_P(FrmInicialTest, Rol02ConRecordatorioHoyVeElAvisoYConservaElItem)
{
    otorga(conexion(), QStringLiteral("rol02"),
           {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuRecordarFolios")});
    // A reminder dated today at midnight shows the banner for rol02.
    creaAsuntoConRecordatorio(conexion(), QStringLiteral("00007"), QDateTime(reloj::hoy(), QTime(0, 0)));
    auto w = abre(QStringLiteral("oper"), QStringLiteral("rol02"));
    EXPECT_TRUE(w->FraRecordatorio->isVisible());
    EXPECT_TRUE(w->item(QStringLiteral("MnuRecordarFolios"))->isEnabled());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblRecordatorio"))->text(),
              QStringLiteral("Tiene Asuntos que Recordar"));
    // A double click hides the banner.
    QTest::mouseDClick(w->findChild<QLabel*>(QStringLiteral("LblRecordatorio")), Qt::LeftButton);
    EXPECT_FALSE(w->FraRecordatorio->isVisible());
}

TEST_P(FrmInicialTest, Rol02SinRecordatorioHoyPierdeElItem)
{
    otorga(conexion(), QStringLiteral("rol02"),
           {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuRecordarFolios")});
    // A reminder for tomorrow does not count: the banner stays hidden and the granted reminder
    // item is turned off, while the other granted item stays on.
    creaAsuntoConRecordatorio(conexion(), QStringLiteral("00008"), QDateTime(reloj::hoy().addDays(1), QTime(0, 0)));
    auto w = abre(QStringLiteral("oper"), QStringLiteral("rol02"));
    EXPECT_FALSE(w->FraRecordatorio->isVisible());
    EXPECT_FALSE(w->item(QStringLiteral("MnuRecordarFolios"))->isEnabled());
    EXPECT_TRUE(w->item(QStringLiteral("MnuSeguimiento"))->isEnabled());
}

TEST_P(FrmInicialTest, Rol06SinRecordatoriosPierdeElItemAunqueLoTenga)
{
    // Granting the reminder item is not enough without a reminder for today.
    otorga(conexion(), QStringLiteral("rol06"), {QStringLiteral("MnuRecordarFolios")});
    auto w = abre(QStringLiteral("sp"), QStringLiteral("rol06"));
    EXPECT_FALSE(w->item(QStringLiteral("MnuRecordarFolios"))->isEnabled());
    EXPECT_FALSE(w->FraRecordatorio->isVisible());
}

TEST_P(FrmInicialTest, Rol06ConUnRecordatorioConHoraDelDiaVeElAviso)
{
    // rol06 sees the banner with no grants, and a reminder at 16:20 counts although the clock
    // reads 09:30, so the match is by day.
    creaAsuntoConRecordatorio(conexion(), QStringLiteral("00009"), QDateTime(reloj::hoy(), QTime(16, 20)));
    auto w = abre(QStringLiteral("sp"), QStringLiteral("rol06"));
    EXPECT_TRUE(w->FraRecordatorio->isVisible());
}

TEST_P(FrmInicialTest, SalirConNoNoCambiaNadaYConSiCierraLaConexion)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    // Button 6.
    dialogos->responde(Respuesta::No);
    w->boton(6)->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(conexion().isOpen());
    // Esc.
    dialogos->responde(Respuesta::No);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Esc on the active window raises the same exit question.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // The close box asks too; "SI" ends the program.
    dialogos->responde(Respuesta::Si);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(conexion().isOpen());
    // Si closes the window and the database connection and clears the session's Conexion pointer.
    EXPECT_EQ(Generales::sesion().Conexion, nullptr);
    // One question per attempt, all with the same text because no capture is pending.
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    for (const auto& m : dialogos->mensajes)
        EXPECT_EQ(m.texto, QStringLiteral("admin2\r\r ¿Realmente desea salir?"));
}

// Salir while a capture of this login has an unknown outcome names it first:
// "No" keeps the window and the capture, "SI" ends the program and the
// workstation still keeps it for the next session. Another clerk's is not
// named.
TEST_P(FrmInicialTest, SalirConUnaCapturaPendienteLaNombraPrimero)
{
    auto w = abre(QStringLiteral("capturista"), QStringLiteral("rol02"));
    const CapturaPendiente enviada{NuevoIdDeCaptura(), QDateTime(QDate(2026, 5, 12), QTime(9, 15, 40)),
                                   QStringLiteral("OF/77"), QStringLiteral("a1b2")};
    const QString suya = capturasPendientes::loginDeLaSesion();
    const QString deOtra = capturasPendientes::login(Generales::sesion().BaseDeLaSesion, QStringLiteral("otra"));
    // Noted for another login first, so the first question must stay the plain one.
    ASSERT_EQ(capturasPendientes::anota(deOtra, enviada), capturasPendientes::Cambio::Hecho);
    dialogos->responde(Respuesta::No);
    w->boton(6)->trigger();
    // Now noted for this session's login: both later questions name it, with its reference and
    // send time formatted dd/MM/yyyy HH:mm:ss.
    ASSERT_EQ(capturasPendientes::anota(suya, enviada), capturasPendientes::Cambio::Hecho);
    dialogos->responde(Respuesta::No);
    w->boton(6)->trigger();
    EXPECT_TRUE(w->isVisible());
    dialogos->responde(Respuesta::Si);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(conexion().isOpen());
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("capturista\r\r ¿Realmente desea salir?"));
    // Messages 1 and 2 come from the second button press and from closing.
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_EQ(
            dialogos->mensajes[i].texto,
            QStringLiteral(
                "capturista\r\rNo se sabe todavía si el asunto con la referencia «OF/77», que usted envió el 12/05/2026 09:15:40, quedó guardado. La próxima vez que oprima «Guardar» en la captura de asuntos de este equipo, antes de guardar, Tramiq lo buscará y, si quedó guardado, le dirá su folio sin guardarlo otra vez.\r\r¿Realmente desea salir?"));
        EXPECT_EQ(dialogos->mensajes[i].icono, dialogos::Icono::Pregunta);
    }
    // After Si the pending capture is still stored for this login.
    EXPECT_EQ(capturasPendientes::de(suya), QList<CapturaPendiente>{enviada});
}

TEST_P(FrmInicialTest, CierreConNoDejaLaVentanaAbierta)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    dialogos->responde(Respuesta::No);
    // close() returns false when the clerk answers No.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(conexion().isOpen());
}

TEST_P(FrmInicialTest, LaBarraDeEstadoSigueALaActivacion)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* barra = w->findChild<QStatusBar*>(QStringLiteral("BarraEstado"));
    // Activation shows the default prompt; MuestraEnBarraEstado replaces it and an empty string
    // clears it.
    EXPECT_EQ(barra->currentMessage(), QStringLiteral("Seleccione una opción del menú."));
    Generales::MuestraEnBarraEstado(QStringLiteral("Otro texto"));
    EXPECT_EQ(barra->currentMessage(), QStringLiteral("Otro texto"));
    Generales::MuestraEnBarraEstado(QString());
    EXPECT_TRUE(barra->currentMessage().isEmpty());
}

TEST_P(FrmInicialTest, LosItemsAbrenSusPantallasYElDeLaPaginaAbreLaDireccion)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    dialogos->respondePantalla([](QDialog& d) { d.reject(); });
    w->item(QStringLiteral("MnuTips"))->trigger();
    EXPECT_EQ(dialogos->pantallas, QStringList({"Tips para el manejo eficiente del sistema"}));
    // An item whose screen is not there yet opens nothing.
    ASSERT_FALSE(pantallas::registrada(QStringLiteral("MnuUsuarioOpcion")));
    w->item(QStringLiteral("MnuUsuarioOpcion"))->trigger();
    EXPECT_EQ(dialogos->pantallas.size(), 1);
    w->item(QStringLiteral("MnuRavext"))->trigger();
    // The page item opens its address through the desktop fake rather than as a dialog.
    EXPECT_EQ(escritorio.paginasAbiertas, QStringList({"https://www.gob.mx/"}));
    EXPECT_TRUE(dialogos->mensajes.empty());
    // No browser on this desktop: the clerk is told, as with documents.
    escritorio.abrirFalla = true;
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // With the fake set to fail, the same item gives one error message naming the address.
    w->item(QStringLiteral("MnuRavext"))->trigger();
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        QStringLiteral(
            "admin2\r\rNo fue posible abrir la página https://www.gob.mx/: no hay en este equipo un navegador de internet. :("));
    EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Error);
}

TEST_P(FrmInicialTest, LosNombresTextosYAtajosDeLosItems)
{
    auto w = abre(QStringLiteral("admin2"), QStringLiteral("rol01"));
    struct Caso {
        const char* nombre;
        const char* texto;
        QKeySequence atajo;
    };
    const std::vector<Caso> casos = {
        {"MnuCatalogos", "&Catálogos", {}},
        {"MnuCapturaAsunto", "&Capturar Asunto", QKeySequence(QStringLiteral("Ctrl+C"))},
        {"MnuModificaDatosAsunto", "&Modificar Datos del Asunto", QKeySequence(QStringLiteral("Ctrl+M"))},
        {"MnuTurnarAsunto", "&Turnar Asunto", QKeySequence(QStringLiteral("Ctrl+T"))},
        {"MnuSeguimientoAsunto", "&Seguimiento del Asunto", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"MnuFechaEntregaFisica", "&Fecha de Entrega Física", QKeySequence(QStringLiteral("Ctrl+E"))},
        {"MnuSeguimientoConsulta", "Segu&imiento", QKeySequence(QStringLiteral("Ctrl+I"))},
        {"MnuReportesFrecuentes", "&Reportes Frecuentes", QKeySequence(QStringLiteral("Ctrl+R"))},
        {"MnuRepPorFolios", "Reporte Por &Folios", QKeySequence(QStringLiteral("Ctrl+F"))},
        {"mnuRepDelegaciones", "Reporte por &Delegaciones", {}},
        {"MnuUtilerias", "Uti&lerías", {}},
        {"MnuTips", "&Tips", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"MnuComentario", "&Enviar Comentario ", {}},
        {"MnuInterrogacion", "?", {}},
    };
    for (const Caso& c : casos) {
        QAction* a = w->item(QString::fromUtf8(c.nombre));
        ASSERT_NE(a, nullptr) << c.nombre;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.texto)) << c.nombre;
        // A default QKeySequence in a case means the item has no shortcut.
        EXPECT_EQ(a->shortcut(), c.atajo) << c.nombre;
    }
    // 51 counts every top menu and item, hidden ones included and separators excluded.
    EXPECT_EQ(todosLosItems().size(), 51);
    const QStringList textos = {"Captura", "Turnar", "Seguimiento", "Reportes", "Consulta S.", "Salir"};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(w->boton(i)->text(), textos[i - 1]);
    EXPECT_EQ(w->boton(6)->toolTip(), QStringLiteral("Tecla <Esc>"));
}

INSTANCIA_EN_MOTORES(FrmInicialTest);

}  // namespace
