/*
 * Tests the utility screens: the password change, the configuration panel, the comment form and
 * the tips window. Most tests run on a database fixture parametrized by engine, and the
 * lost-answer subclasses run only on Postgres. Before a click that raises a message box, each test
 * queues an answer with dialogos->responde. It then checks the text and icon of each message
 * recorded in dialogos->mensajes. In the lost-answer tests, SesionPorElPaso's paso drops the
 * server's answer to the next statement starting with a given text, and its second argument
 * decides whether that statement takes effect.
 */
#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/Compuerta.h"
#include "startup/FrmCambiarContrasenia.h"
#include "startup/FrmComentario.h"
#include "startup/FrmPanelDeConfig.h"
#include "startup/FrmTips.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/FallaInesperada.h"
#include "support/MientrasTrabaja.h"
#include "support/SesionPorElPaso.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

class PantallasDeUtileriaTest : public PruebaConBase {
protected:
    // Reads the stored Clave of a user's row. It holds a hash, so the tests compare it only
    // through contrasenias::verifica and never with the plain password.
    QString claveGuardada(const QString& usuario)
    {
        return conexion()
            .consulta(QStringLiteral("SELECT Clave FROM Usuarios WHERE CveUsuario = ?"), {usuario})
            .texto(QStringLiteral("Clave"));
    }
};

// Three clicks on the same window: mismatched texts, matching texts, then empty boxes. Each click
// leaves one message, checked together at the end.
TEST_P(PantallasDeUtileriaTest, CambioDeContraseniaGuardaElHashYVaciaLasCajas)
{
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("vieja1"), QStringLiteral("rol03"));
    iniciaSesion(QStringLiteral("luis"), QStringLiteral("012"), QStringLiteral("rol03"));
    FrmCambiarContrasenia w;
    auto* nueva = w.findChild<QLineEdit*>(QStringLiteral("TxtContrasenia"));
    auto* confirma = w.findChild<QLineEdit*>(QStringLiteral("TxtConfirmaContrasenia"));
    auto* aceptar = w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));

    // Different texts: the mismatch box, both emptied, nothing stored.
    nueva->setText(QStringLiteral("Nueva1"));
    confirma->setText(QStringLiteral("Nueva2"));
    // One queued answer per click, because every click here raises exactly one message box.
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_TRUE(nueva->text().isEmpty());
    EXPECT_TRUE(confirma->text().isEmpty());
    EXPECT_TRUE(contrasenias::verifica(claveGuardada(QStringLiteral("luis")), QStringLiteral("vieja1")));

    nueva->setText(QStringLiteral("Nueva1"));
    confirma->setText(QStringLiteral("Nueva1"));
    dialogos->responde(Respuesta::Aceptar);
    {
        // The hash is made off the window thread: meanwhile the old password is still the one stored.
        bool viejaMientras = false;
        // The lambda runs while the background job is in progress, so viejaMientras records what
        // the row held before the update. trabajos and huboAccion show that exactly one job ran
        // and that the lambda ran during it.
        const MientrasTrabaja clerk([&] {
            viejaMientras = contrasenias::verifica(claveGuardada(QStringLiteral("luis")), QStringLiteral("vieja1"));
        });
        aceptar->click();
        EXPECT_EQ(clerk.trabajos(), 1);
        EXPECT_TRUE(clerk.huboAccion());
        EXPECT_TRUE(viejaMientras);
    }
    // The stored value differs from the typed text yet verifies against it, which shows the row
    // holds a hash of the new password.
    const QString hash = claveGuardada(QStringLiteral("luis"));
    EXPECT_NE(hash, QStringLiteral("Nueva1"));
    EXPECT_TRUE(contrasenias::verifica(hash, QStringLiteral("Nueva1")));
    EXPECT_TRUE(nueva->text().isEmpty());

    // A second click finds both boxes empty: equal, but an empty password
    // is refused and the new one stays.
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_TRUE(contrasenias::verifica(claveGuardada(QStringLiteral("luis")), QStringLiteral("Nueva1")));
    EXPECT_FALSE(contrasenias::verifica(claveGuardada(QStringLiteral("luis")), QString()));

    // Messages in click order: the mismatch with no icon, the success as information, and the
    // refused empty password as an error.
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("La contraseñas no coinciden"));
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("TramiqNV"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Ninguno);
    EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("Contraseña Modificada"));
    EXPECT_EQ(dialogos->mensajes[1].icono, dialogos::Icono::Informacion);
    EXPECT_EQ(
        dialogos->mensajes[2].texto,
        QStringLiteral("La contraseña debe tener de 1 a 10 letras o números, sin acentos, espacios ni signos. :("));
    EXPECT_EQ(dialogos->mensajes[2].icono, dialogos::Icono::Error);
}

// The session names a user whose row is deleted before the window opens, so the update finds no
// row to change.
TEST_P(PantallasDeUtileriaTest, CambioDeContraseniaSinFilaReportaFallaYConservaLasCajas)
{
    iniciaSesion(QStringLiteral("fantasma"), QStringLiteral("012"), QStringLiteral("rol03"));
    conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios WHERE CveUsuario = ?"), {"fantasma"});
    FrmCambiarContrasenia w;
    auto* nueva = w.findChild<QLineEdit*>(QStringLiteral("TxtContrasenia"));
    nueva->setText(QStringLiteral("abc"));
    w.findChild<QLineEdit*>(QStringLiteral("TxtConfirmaContrasenia"))->setText(QStringLiteral("abc"));
    dialogos->responde(Respuesta::Aceptar);
    w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    // The message joins the user name, the failed-store sentence and the cause with "\r\r". The
    // boxes keep their text so the user can press Aceptar again.
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral("fantasma\r\rLa operación de almacenar no se realizó.\r\rNo se encontró al usuario fantasma")));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_EQ(nueva->text(), QStringLiteral("abc"));
}

// A subclass exists only so this test can be instantiated on Postgres alone.
class ContraseniaSinRespuesta : public PantallasDeUtileriaTest {};

// The password change reaches the server, which stores it or not, and its
// answer is lost on the way back: the user is told that nobody knows whether
// it changed, and what to try at the next login. Aceptar again finds out
// first: changed to this same password, it is not stored again.
TEST_P(ContraseniaSinRespuesta, ElSiguienteAceptarAveriguaSiYaCambio)
{
    // One session spans both passes, so respuestasPerdidas accumulates: 1 after the first pass, 2
    // after the second.
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    // luis's update takes effect before its answer is lost; ana's does not, so her old password
    // stays.
    for (const bool llega : {true, false}) {
        const QString usuario = llega ? QStringLiteral("luis") : QStringLiteral("ana");
        creaUsuario(conexion(), usuario, QStringLiteral("vieja1"), QStringLiteral("rol03"));
        iniciaSesion(usuario, QStringLiteral("012"), QStringLiteral("rol03"));
        dialogos->mensajes.clear();
        FrmCambiarContrasenia w;
        auto* nueva = w.findChild<QLineEdit*>(QStringLiteral("TxtContrasenia"));
        nueva->setText(QStringLiteral("Nueva1"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtConfirmaContrasenia"))->setText(QStringLiteral("Nueva1"));
        sesion.paso.pierdeLaRespuesta("UPDATE Usuarios SET Clave", llega);
        dialogos->responde(Respuesta::Aceptar);
        w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral(
            "No se sabe si su contraseña cambió: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Aceptar» de nuevo: Tramiq revisará primero si ya cambió y no la cambiará dos veces. Si sale de Tramiq antes, al volver a entrar pruebe primero con la contraseña nueva y, si no la acepta, con la anterior.\r\rDetalle para el administrador: ")))
            << dialogos->mensajes[0].texto.toStdString();
        // antes is the hash right after the lost answer: already "Nueva1" for luis, still "vieja1"
        // for ana.
        const QString antes = claveGuardada(usuario);
        EXPECT_TRUE(contrasenias::verifica(antes, llega ? QStringLiteral("Nueva1") : QStringLiteral("vieja1")));
        EXPECT_EQ(nueva->text(), QStringLiteral("Nueva1"));

        // The retry must first find out whether the change landed. Either way it ends with the
        // success message and empties the box.
        dialogos->responde(Respuesta::Aceptar);
        w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        ASSERT_EQ(dialogos->mensajes.size(), 2u);
        EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("Contraseña Modificada"));
        EXPECT_TRUE(contrasenias::verifica(claveGuardada(usuario), QStringLiteral("Nueva1")));
        // Stored already, it was not stored again.
        EXPECT_EQ(claveGuardada(usuario) == antes, llega);
        EXPECT_TRUE(nueva->text().isEmpty());
    }
}

INSTANCIA_EN_POSTGRES(ContraseniaSinRespuesta);

TEST_P(PantallasDeUtileriaTest, PanelDeConfiguracionMuestraYGuardaElRegistro)
{
    // Seeds the record before the panel is built, because the panel loads the stored values when
    // it is constructed.
    FrmPanelDeConfig::GuardaConfiguracion(conexion(), QDate(2010, 1, 2), 2, true);
    FrmPanelDeConfig w;
    auto* fecha = w.findChild<QDateEdit*>(QStringLiteral("DTPFechaUltimaVersion"));
    auto* criticidad = w.findChild<QComboBox*>(QStringLiteral("CmbCriticidad"));
    auto* mensaje = w.findChild<QLabel*>(QStringLiteral("LblMensaje"));
    auto* acceso = w.findChild<QCheckBox*>(QStringLiteral("ChkAcceso"));
    EXPECT_EQ(fecha->date(), QDate(2010, 1, 2));
    EXPECT_EQ(criticidad->currentText(), QStringLiteral("2"));
    EXPECT_EQ(mensaje->text(), QStringLiteral("Es posible continuar sin problema."));
    EXPECT_TRUE(acceso->isChecked());

    // Choosing 3 from the list explains it; typing 7 does not, and is refused on saving.
    criticidad->setCurrentIndex(2);
    emit criticidad->textActivated(QStringLiteral("3"));
    EXPECT_EQ(mensaje->text(), QStringLiteral("No es posible acceder a Pelarix."));
    // Editing the text does not emit textActivated, so the label still explains 3 while the box
    // holds 7.
    criticidad->setEditText(QStringLiteral("7"));
    EXPECT_EQ(mensaje->text(), QStringLiteral("No es posible acceder a Pelarix."));
    dialogos->responde(Respuesta::Aceptar);
    w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    // The out-of-range 7 is refused on saving, and the stored criticidad stays 2.
    EXPECT_EQ(compuerta::LeeConfiguracion(conexion()).Criticidad.toInt(), 2);

    // A valid save with every field changed. The date is stored as a datetime at midnight.
    fecha->setDate(QDate(2010, 4, 5));
    criticidad->setEditText(QStringLiteral("1"));
    acceso->setChecked(false);
    dialogos->responde(Respuesta::Aceptar);
    w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    const compuerta::Configuracion guardada = compuerta::LeeConfiguracion(conexion());
    EXPECT_EQ(guardada.FechaUltimaVersion, QDateTime(QDate(2010, 4, 5), QTime(0, 0)));
    EXPECT_EQ(guardada.Criticidad.toInt(), 1);
    EXPECT_FALSE(guardada.Acceso.toBool());
    // Two messages: the range refusal from the first save and the success of the second.
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("La criticidad debe ser 1, 2 ó 3.")));
    EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("Actualización exitosa"));
}

TEST_P(PantallasDeUtileriaTest, PanelConRegistroSinValoresMuestraAccesoYFechaPorOmision)
{
    // Set before the panel is built, since the panel falls back to this date when the stored one
    // is NULL.
    Generales::sesion().FechaVersion = QDateTime(QDate(2009, 3, 18), QTime(0, 0));
    conexion().ejecuta(QStringLiteral("UPDATE Configuracion SET Acceso = NULL, FechaUltimaVersion = NULL, "
                                      "Criticidad = NULL"));
    // With every column NULL the panel shows access checked, the session's version date, and
    // "Diseño" as the message.
    FrmPanelDeConfig w;
    EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("ChkAcceso"))->isChecked());
    EXPECT_EQ(w.findChild<QDateEdit*>(QStringLiteral("DTPFechaUltimaVersion"))->date(), QDate(2009, 3, 18));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LblMensaje"))->text(), QStringLiteral("Diseño"));
}

TEST_P(PantallasDeUtileriaTest, ElComentarioSeGuardaConAutorYMomento)
{
    iniciaSesion(QStringLiteral("rosa"), QStringLiteral("012"), QStringLiteral("rol03"));
    // An apostrophe in the name and quotes in the comment must reach the table exactly as typed.
    Generales::sesion().NombreUsuarioSesion = QStringLiteral("Rosa O'Connor");
    // The fixed clock makes FechaComentario predictable down to the second.
    reloj::fija(QDateTime(QDate(2026, 2, 3), QTime(14, 5, 6)));
    FrmComentario w;
    auto* caja = w.findChild<QPlainTextEdit*>(QStringLiteral("TxtComentario"));
    auto* aceptar = w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));

    dialogos->responde(Respuesta::Aceptar);
    // An empty box is refused and stores no row, which is why only two rows appear below.
    aceptar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, QStringLiteral("Debe proporcionar un comentario. :("));

    caja->setPlainText(QStringLiteral("No funciona el 'botón' de ayuda"));
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto,
              QStringLiteral("Tu mensaje ha sido enviado. Gracias por tu comentario."));
    // Only blanks are a comment too, and the box keeps its text.
    caja->setPlainText(QStringLiteral("   "));
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();

    // Ordered by IdComentario, so the first row is the quoted comment and the second holds the
    // blanks.
    db::Recordset rs = conexion().consulta(QStringLiteral(
        "SELECT CveUsuario, NombreUsuario, Comentario, FechaComentario FROM Comentario ORDER BY IdComentario"));
    ASSERT_EQ(rs.cuenta(), 2);
    EXPECT_EQ(rs.texto(QStringLiteral("Comentario")), QStringLiteral("No funciona el 'botón' de ayuda"));
    EXPECT_EQ(rs.texto(QStringLiteral("NombreUsuario")), QStringLiteral("Rosa O'Connor"));
    EXPECT_EQ(rs.texto(QStringLiteral("CveUsuario")), QStringLiteral("rosa"));
    EXPECT_EQ(rs.fecha(QStringLiteral("FechaComentario")), QDateTime(QDate(2026, 2, 3), QTime(14, 5, 6)));
    rs.moveNext();
    EXPECT_EQ(rs.texto(QStringLiteral("Comentario")), QStringLiteral("   "));
    EXPECT_EQ(caja->toPlainText(), QStringLiteral("   "));
}

TEST_P(PantallasDeUtileriaTest, ElComentarioNoPasaDeMilCaracteres)
{
    FrmComentario w;
    auto* caja = w.findChild<QPlainTextEdit*>(QStringLiteral("TxtComentario"));
    // Two characters short of the limit: of the typed "bcdef" only "bc" fits, and 998 + 2 = 1000.
    caja->setPlainText(QString(998, QLatin1Char('a')));
    caja->moveCursor(QTextCursor::End);
    QTest::keyClicks(caja, QStringLiteral("bcdef"));
    EXPECT_EQ(caja->toPlainText(), QString(998, QLatin1Char('a')) + QStringLiteral("bc"));
    // Inserting from code is capped too, so the text stays at 1000 characters rather than 1003.
    caja->insertPlainText(QStringLiteral("xyz"));
    EXPECT_EQ(caja->toPlainText().size(), 1000);
}

// The configuration and the comment, each stored into a table renamed away:
// the clerk reads that nothing was stored, and the engine's words go to the
// administrator's line only.
TEST_P(PantallasDeUtileriaTest, UnGuardadoQueFallaSinCausaConocidaDiceQueNoSeHizo)
{
    // Both dialogs are built before the rename, so the panel's load on construction succeeds and
    // only the save meets the missing table.
    FrmPanelDeConfig panel;
    FrmComentario comentario;
    comentario.findChild<QPlainTextEdit*>(QStringLiteral("TxtComentario"))->setPlainText(QStringLiteral("Hola"));
    // The renames run on a connection that owns the schema.
    comoDuenioDelEsquema([](db::Connection& c) {
        for (const char* tabla : {"Configuracion", "Comentario"})
            c.ejecuta(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fuera").arg(QLatin1String(tabla)));
    });
    const QString noSeHizo = QStringLiteral("La operación de almacenar no se realizó. Inténtelo nuevamente.");
    // Messages are cleared per dialog, so each one must raise exactly one message of its own.
    for (QDialog* w : std::initializer_list<QDialog*>{&panel, &comentario}) {
        SCOPED_TRACE(w->objectName().toStdString());
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Aceptar);
        w->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_TRUE(diceQueNoSeHizo(dialogos->mensajes[0].texto, noSeHizo));
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    }
}

INSTANCIA_EN_MOTORES(PantallasDeUtileriaTest);

class ComentarioSinRespuesta : public PantallasDeUtileriaTest {
protected:
    // Counts rosa's comments with exactly this text. It tells whether an insert landed and whether
    // it was repeated.
    int enviados(const QString& texto)
    {
        return conexion()
            .consulta(QStringLiteral("SELECT 1 FROM Comentario WHERE CveUsuario = ? AND Comentario = ?"),
                      {"rosa", texto})
            .cuenta();
    }
};

// The comment reaches the server, which stores it or not, and its answer is
// lost on the way back: the clerk is told that nobody knows whether it was
// sent. Aceptar again finds out first: sent, the same comment is not sent
// twice; not sent, it is sent now.
TEST_P(ComentarioSinRespuesta, ElSiguienteAceptarNoLoEnviaDosVeces)
{
    iniciaSesion(QStringLiteral("rosa"), QStringLiteral("012"), QStringLiteral("rol03"));
    SesionPorElPaso sesion(ajustesBD());
    FrmComentario w;
    auto* caja = w.findChild<QPlainTextEdit*>(QStringLiteral("TxtComentario"));
    auto* aceptar = w.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));
    int perdidas = 0;
    // On the first pass the insert lands before its answer is lost; on the second it does not.
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega);
        const QString texto = llega ? QStringLiteral("Llegó") : QStringLiteral("No llegó");
        caja->setPlainText(texto);
        sesion.paso.pierdeLaRespuesta("INSERT INTO Comentario", llega);
        dialogos->responde(Respuesta::Aceptar);
        aceptar->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(QStringLiteral(
            "No se sabe si tu mensaje se envió: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Aceptar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ")))
            << dialogos->mensajes.back().texto.toStdString();
        EXPECT_EQ(enviados(texto), llega ? 1 : 0);

        // Sent already, it is not sent again: such a store would lose its way.
        if (llega)
            sesion.paso.pierdeLaRespuesta("INSERT INTO Comentario", false);
        dialogos->responde(Respuesta::Aceptar);
        aceptar->click();
        EXPECT_EQ(
            dialogos->mensajes.back().texto,
            llega ? QStringLiteral("Tu mensaje ya había sido enviado: no se envió de nuevo. Gracias por tu comentario.")
                  : QStringLiteral("Tu mensaje ha sido enviado. Gracias por tu comentario."));
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas);
        // One row whichever pass: the landed comment is not repeated, and the lost one is sent by
        // the retry.
        EXPECT_EQ(enviados(texto), 1);
    }
    // Once it is known, Aceptar sends the comment again, as it always did.
    dialogos->responde(Respuesta::Aceptar);
    // After the second pass the outcome is known, so this click inserts "No llegó" again and its
    // count goes from 1 to 2.
    aceptar->click();
    EXPECT_EQ(enviados(QStringLiteral("No llegó")), 2);
}

INSTANCIA_EN_POSTGRES(ComentarioSinRespuesta);

class ConfiguracionSinRespuesta : public PantallasDeUtileriaTest {};

// The configuration reaches the server, which commits it or not, and its
// answer is lost. Aceptar again finds out first: the same record stored
// already is not written again; not stored, it is written now.
TEST_P(ConfiguracionSinRespuesta, ElSiguienteAceptarNoLaEscribeDosVeces)
{
    SesionPorElPaso sesion(ajustesBD());
    FrmPanelDeConfig w;
    auto* aceptar = w.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega);
        // A distinct date per pass, so the check below shows whether this pass's commit took
        // effect.
        const QDate fecha = llega ? QDate(2011, 1, 2) : QDate(2012, 3, 4);
        w.findChild<QDateEdit*>(QStringLiteral("DTPFechaUltimaVersion"))->setDate(fecha);
        // The answer to COMMIT is lost, after the server has or has not committed the record.
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Aceptar);
        aceptar->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(QStringLiteral(
            "No se sabe si la configuración se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Aceptar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ")))
            << dialogos->mensajes.back().texto.toStdString();
        EXPECT_EQ(compuerta::LeeConfiguracion(conexion()).FechaUltimaVersion == QDateTime(fecha, QTime(0, 0)), llega);

        // Stored already, it is not written again: such a write would lose its way.
        if (llega)
            sesion.paso.pierdeLaRespuesta("INSERT INTO Configuracion", false);
        dialogos->responde(Respuesta::Aceptar);
        aceptar->click();
        EXPECT_EQ(dialogos->mensajes.back().texto, QStringLiteral("Actualización exitosa"));
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas);
        EXPECT_EQ(compuerta::LeeConfiguracion(conexion()).FechaUltimaVersion, QDateTime(fecha, QTime(0, 0)));
    }
}

INSTANCIA_EN_POSTGRES(ConfiguracionSinRespuesta);

// A fixture with no database, for screens that need none. Its tests use TEST_F and run once.
class PantallasSinBaseTest : public PruebaTramiq {};

// Types each character as a key press, accented letters included.
void teclea(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        QKeyEvent pulsa(QEvent::KeyPress, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsa);
    }
}

TEST_F(PantallasSinBaseTest, LasCajasDeContraseniaSoloAceptanLetrasYDigitos)
{
    FrmCambiarContrasenia w;
    auto* nueva = w.findChild<QLineEdit*>(QStringLiteral("TxtContrasenia"));
    // Only ASCII letters and digits survive: the space, "ñ", "é", "-" and "'" are dropped, though
    // "ñ" and "é" are letters.
    teclea(nueva, QStringLiteral("aZ9 ñé-'x"));
    EXPECT_EQ(nueva->text(), QStringLiteral("aZ9x"));
    // Backspace at the end of the text leaves it unchanged, so the box ignores it.
    QTest::keyClick(nueva, Qt::Key_Backspace);
    EXPECT_EQ(nueva->text(), QStringLiteral("aZ9x"));
    nueva->setCursorPosition(0);
    // Delete as X11 delivers it: the key with the text U+007F.
    QKeyEvent suprime(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(nueva, &suprime);
    EXPECT_EQ(nueva->text(), QStringLiteral("Z9x"));
    // Three characters plus ten digits stop at ten, so only "0123456" gets in.
    teclea(nueva, QStringLiteral("0123456789"));
    EXPECT_EQ(nueva->text().size(), 10);
}

TEST_F(PantallasSinBaseTest, RecorreLosDiecisieteTipsYAvisaEnLosExtremos)
{
    FrmTips w;
    auto* tip = w.findChild<QTextEdit*>(QStringLiteral("TxtTip"));
    auto* siguiente = w.findChild<QPushButton*>(QStringLiteral("CmdSiguiente"));
    auto* anterior = w.findChild<QPushButton*>(QStringLiteral("CmdAnterior"));
    // ida starts with tip 1 and the loop adds tips 2 to 17, one per click.
    QStringList ida{tip->toPlainText()};
    for (int i = 2; i <= 17; ++i) {
        siguiente->click();
        ida << tip->toPlainText();
    }
    EXPECT_EQ(w.Posicion(), 17);
    EXPECT_TRUE(ida.last().startsWith(QStringLiteral("Creeme!!")));
    dialogos->responde(Respuesta::Aceptar);
    // A click past the last tip shows the end message, keeps position 17 and leaves the text as it
    // was.
    siguiente->click();
    EXPECT_EQ(w.Posicion(), 17);
    EXPECT_EQ(tip->toPlainText(), ida.last());
    QStringList vuelta{tip->toPlainText()};
    // Sixteen backward clicks, each prepended, rebuild the list in forward order, so it must equal
    // ida.
    for (int i = 16; i >= 1; --i) {
        anterior->click();
        vuelta.prepend(tip->toPlainText());
    }
    EXPECT_EQ(vuelta, ida);
    dialogos->responde(Respuesta::Aceptar);
    // A click before the first tip shows the start message and keeps position 1.
    anterior->click();
    EXPECT_EQ(w.Posicion(), 1);
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("Has llegado al final de los Tips ;)"));
    EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("Has llegado al inicio de los Tips ;)"));
    // ida[4] is the fifth tip, the one that mentions the copy shortcut.
    EXPECT_TRUE(ida[4].contains(QStringLiteral("<Ctrl + C>")));
}

}  // namespace
