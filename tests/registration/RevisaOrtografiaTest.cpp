/*
 * Tests RevisaOrtografia, which runs the spell-check dialog over a line, plain-text or rich-text
 * box and writes the corrected plain text back into it. While the dialog is up, a MensajeTemporal
 * wait panel covers the screen. pulsara queues a callback that first asserts the panel is visible
 * with its loading caption and then clicks the named dialog buttons; responde queues the answer
 * for any message box that follows. Each test then checks the box's text, that the panel is hidden
 * again, and which message was shown, if any. TearDown resets the dictionary folders so that one
 * test's empty folder does not reach the next.
 */
#include "registration/RevisaOrtografia.h"
#include "controls/MensajeTemporal.h"
#include "platform/spelling/Corrector.h"
#include "support/PruebaTramiq.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Compared verbatim, so it must match the routine's text exactly.
const QString kFalla =
    QStringLiteral("Se sucitó un error o se cerró el corrector sin terminar la revisión, vuelva a intentar. ;)");
const QString kLeyenda = QStringLiteral("Cargando y ejecutando el corrector ortográfico.");

class RevisaOrtografiaTest : public PruebaTramiq {
protected:
    void TearDown() override
    {
        ortografia::fijaCarpetasDiccionarios({});
        PruebaTramiq::TearDown();
    }

    // The screen that hosts the box and its wait panel.
    QWidget pantalla;
    // pantalla is declared first, so it exists when this initializer runs; as the Qt parent, it
    // deletes the panel.
    MensajeTemporal* panel = new MensajeTemporal(&pantalla);

    // Answers the spell-check dialog by pressing these buttons in turn; the
    // wait panel must be up meanwhile.
    void pulsara(QStringList botones)
    {
        // botones is captured by copy because the callback runs after pulsara has returned.
        dialogos->respondePantalla([this, botones](QDialog& d) {
            EXPECT_FALSE(panel->isHidden());
            EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("LblProceso"))->text(), kLeyenda);
            for (const QString& b : botones)
                QTest::mouseClick(d.findChild<QPushButton*>(b), Qt::LeftButton);
        });
    }

    // The failure must be the only message, with an error icon, OK/Cancel buttons and the
    // application title.
    void esperaFalla(const QString& texto)
    {
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        const auto& m = dialogos->mensajes.front();
        EXPECT_EQ(m.texto, texto);
        EXPECT_EQ(m.titulo, QStringLiteral("Tramiq"));
        EXPECT_EQ(m.icono, dialogos::Icono::Error);
        EXPECT_EQ(m.botones, dialogos::Botones::AceptarCancelar);
    }
};

TEST_F(RevisaOrtografiaTest, ElTextoCorregidoVuelveALaCaja)
{
    QLineEdit linea(&pantalla);
    linea.setText(QStringLiteral("La solicitúd del ciudadano"));
    // One Cambiar press is the whole script, so the check is expected to finish on its own after
    // the single wrong word.
    pulsara({QStringLiteral("CmdCambiar")});
    RevisaOrtografia(&linea, panel);
    EXPECT_EQ(linea.text(), QStringLiteral("La solicitud del ciudadano"));
    EXPECT_TRUE(panel->isHidden());
    // A correction that was applied produces no message at all.
    EXPECT_TRUE(dialogos->mensajes.empty());

    // Multi-line boxes keep their lines.
    QPlainTextEdit varias(&pantalla);
    varias.setPlainText(QStringLiteral("Primera línea.\nLa peticion llegó.\n"));
    pulsara({QStringLiteral("CmdCambiar")});
    // 1500 is passed as the length limit, since a QPlainTextEdit has no maxLength of its own.
    RevisaOrtografia(&varias, 1500, panel);
    EXPECT_EQ(varias.toPlainText(), QStringLiteral("Primera línea.\nLa petición llegó.\n"));
}

TEST_F(RevisaOrtografiaTest, UnaCajaDeTextoEnriquecidoRecibeSuTextoSimple)
{
    QTextEdit rica(&pantalla);
    rica.setHtml(QStringLiteral("<p><b>La reunion</b> del lunes</p><p>Segundo párrafo</p>"));
    pulsara({QStringLiteral("CmdCambiar")});
    RevisaOrtografia(&rica, 1500, panel);
    // Paragraphs come back as a newline, and the bold run is dropped along with the rest of the
    // formatting.
    EXPECT_EQ(rica.toPlainText(), QStringLiteral("La reunión del lunes\nSegundo párrafo"));
    QTextCursor cursor(rica.document());
    // Position 1 lies inside what was the bold run.
    cursor.setPosition(1);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RevisaOrtografiaTest, CancelarDejaLaCajaComoEstaba)
{
    QTextEdit rica(&pantalla);
    rica.setHtml(QStringLiteral("<b>La reunion</b> y la peticion"));
    const QString antes = rica.toHtml();
    // Cambiar, then Cancelar: the change made before cancelling must not reach the box.
    pulsara({QStringLiteral("CmdCambiar"), QStringLiteral("CmdCancelar")});
    // Cancel answers the failure message that appears after the cancelled dialog.
    dialogos->responde(dialogos::Respuesta::Cancelar);
    RevisaOrtografia(&rica, 1500, panel);
    // toHtml is compared so that formatting, not just the text, must survive.
    EXPECT_EQ(rica.toHtml(), antes);
    EXPECT_TRUE(panel->isHidden());
    esperaFalla(kFalla);
}

TEST_F(RevisaOrtografiaTest, SinErroresLoAvisaYNoTocaLaCaja)
{
    QLineEdit linea(&pantalla);
    linea.setText(QStringLiteral("La petición del niño, año 2024."));
    // Only the information box is answered; no screen callback is queued because the dialog should
    // not open.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    RevisaOrtografia(&linea, panel);
    EXPECT_EQ(linea.text(), QStringLiteral("La petición del niño, año 2024."));
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    EXPECT_TRUE(panel->isHidden());
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto,
              QStringLiteral("La revisión ortográfica ha terminado: no se encontraron errores."));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion);
}

TEST_F(RevisaOrtografiaTest, SinDiccionarioLoDiceYNoTocaLaCaja)
{
    QTemporaryDir vacia;
    // An empty folder as the only dictionary location makes loading fail. The message is then the
    // failure text, two carriage returns and a hint naming the dictionary package.
    ortografia::fijaCarpetasDiccionarios({vacia.path()});
    QPlainTextEdit caja(&pantalla);
    caja.setPlainText(QStringLiteral("La peticion"));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    RevisaOrtografia(&caja, 1500, panel);
    EXPECT_EQ(caja.toPlainText(), QStringLiteral("La peticion"));
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    EXPECT_TRUE(panel->isHidden());
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(kFalla + QStringLiteral("\r\r")));
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("hunspell-es")));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
}

TEST_F(RevisaOrtografiaTest, ElTextoNuncaPasaDelLimiteDeLaCaja)
{
    QLineEdit linea(&pantalla);
    // The limit of 13 equals the length of the text. Replacing dokumento with documentos would
    // make 14, which is refused with a message naming 13 characters; documento keeps it at 13 and
    // is accepted.
    linea.setMaxLength(13);
    linea.setText(QStringLiteral("Un dokumento."));
    dialogos->respondePantalla([](QDialog& d) {
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("TxtCambiarPor"));
        caja->setText(QStringLiteral("documentos"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCambiar")), Qt::LeftButton);
        caja->setText(QStringLiteral("documento"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCambiar")), Qt::LeftButton);
    });
    // Aceptar answers the too-long warning.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // Called without a panel, unlike the other calls.
    RevisaOrtografia(&linea);
    EXPECT_EQ(linea.text(), QStringLiteral("Un documento."));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("13 caracteres")));

    QPlainTextEdit varias(&pantalla);
    varias.setPlainText(QStringLiteral("La peticion"));
    dialogos->respondePantalla([](QDialog& d) {
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("TxtCambiarPor"));
        caja->setText(QStringLiteral("petición formal"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCambiar")), Qt::LeftButton);
        caja->setText(QStringLiteral("petición"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCambiar")), Qt::LeftButton);
    });
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // Limit 12: "La petición formal" has 18 characters and is refused, while "La petición" has 11
    // and fits.
    RevisaOrtografia(&varias, 12);
    EXPECT_EQ(varias.toPlainText(), QStringLiteral("La petición"));
    // Two in all, because mensajes still holds the warning from the first half.
    EXPECT_EQ(dialogos->mensajes.size(), 2u);
}

}  // namespace
