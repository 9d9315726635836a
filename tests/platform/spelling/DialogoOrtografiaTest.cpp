/*
 * Drives the spell-check dialog through scripted clicks and typing, then checks the result code
 * and the final text. Each test builds a dialog from the shared Spanish corrector and a text. It
 * queues a callback with dialogos->respondePantalla that acts on the dialog while it is shown.
 * Then it runs dialogos::modal and compares d.texto(). The helpers find widgets by objectName, so
 * names such as "TxtOracion", "TxtCambiarPor", "LstSugerencias" and the Cmd buttons are what ties
 * these tests to the dialog. Warnings raised inside the dialog are answered by answers queued with
 * dialogos->responde and are recorded in dialogos->mensajes.
 */
#include "platform/spelling/DialogoOrtografia.h"
#include "platform/spelling/Corrector.h"
#include "support/PruebaTramiq.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class DialogoOrtografia : public PruebaTramiq {
protected:
    // The function-local static is initialized on the first call only, so every test reuses one
    // corrector.
    static const ortografia::Corrector& espaniol()
    {
        static const auto c = ortografia::correctorEspaniol(nullptr);
        return *c;
    }

    // A missing button fails the test, but ASSERT_TRUE returns only from this helper. The caller's
    // callback keeps running after that.
    static void pulsa(QDialog& d, const char* boton)
    {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(boton));
        ASSERT_TRUE(b) << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Reads the sentence shown around the current word. The result of findChild is not checked, so
    // the dialog must hold a QTextEdit named "TxtOracion".
    static QString oracion(QDialog& d) { return d.findChild<QTextEdit*>(QStringLiteral("TxtOracion"))->toPlainText(); }

    // Calling selectAll before insert types over the whole box. Without it, the preselected
    // suggestion would stay next to the new text.
    static void escribe(QDialog& d, const QString& texto)
    {
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("TxtCambiarPor"));
        caja->selectAll();
        caja->insert(texto);
    }
};

// Only the sentence holding the first unknown word is shown. The first suggestion is preselected
// in both the list and the replacement box. One change ends the review, and the text outside that
// sentence stays as it was.
TEST_F(DialogoOrtografia, CambiaUnaPalabraPorLaSugerencia)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("Primero. La solicitúd del ciudadano llegó. Otra."));
    ASSERT_FALSE(d.terminada());
    dialogos->respondePantalla([](QDialog& p) {
        EXPECT_EQ(oracion(p), QStringLiteral("La solicitúd del ciudadano llegó."));
        auto* lista = p.findChild<QListWidget*>(QStringLiteral("LstSugerencias"));
        ASSERT_GT(lista->count(), 0);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("solicitud"));
        EXPECT_EQ(p.findChild<QLineEdit*>(QStringLiteral("TxtCambiarPor"))->text(), QStringLiteral("solicitud"));
        pulsa(p, "CmdCambiar");
    });
    EXPECT_EQ(dialogos::modal(d), QDialog::Accepted);
    EXPECT_EQ(d.texto(), QStringLiteral("Primero. La solicitud del ciudadano llegó. Otra."));
    // A single recorded title means the review screen appeared once.
    EXPECT_EQ(dialogos->pantallas, QStringList{QStringLiteral("Revisión ortográfica")});
}

// Selecting a list item makes it the text that CmdCambiar applies. The review then moves on to
// "peticion". Pressing Return in the replacement box applies the typed text, which here is two
// words, and this ends the review.
TEST_F(DialogoOrtografia, ElegirOtraSugerenciaOEscribirLaPropia)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("Fue recivido con la peticion."));
    dialogos->respondePantalla([](QDialog& p) {
        auto* lista = p.findChild<QListWidget*>(QStringLiteral("LstSugerencias"));
        const auto encontrados = lista->findItems(QStringLiteral("recibido"), Qt::MatchExactly);
        ASSERT_EQ(encontrados.size(), 1);
        lista->setCurrentItem(encontrados.first());
        pulsa(p, "CmdCambiar");
        // The sentence view is refreshed after the change, so "recibido" already shows in it.
        EXPECT_EQ(oracion(p), QStringLiteral("Fue recibido con la peticion."));
        escribe(p, QStringLiteral("petición formal"));
        QTest::keyClick(p.findChild<QLineEdit*>(QStringLiteral("TxtCambiarPor")), Qt::Key_Return);
    });
    EXPECT_EQ(dialogos::modal(d), QDialog::Accepted);
    EXPECT_EQ(d.texto(), QStringLiteral("Fue recibido con la petición formal."));
}

// CmdCambiarTodas applies the typed word to all three "peticion", including the one after the line
// break. No unknown word is left, so the dialog closes as Accepted.
TEST_F(DialogoOrtografia, CambiarTodasCambiaCadaAparicion)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("La peticion y otra peticion.\nUna peticion más."));
    dialogos->respondePantalla([](QDialog& p) {
        escribe(p, QStringLiteral("petición"));
        pulsa(p, "CmdCambiarTodas");
    });
    EXPECT_EQ(dialogos::modal(d), QDialog::Accepted);
    EXPECT_EQ(d.texto(), QStringLiteral("La petición y otra petición.\nUna petición más."));
}

// CmdOmitir skips only the first "asunnto", so the dialog stays open on the second one.
// CmdOmitirTodas then skips the remaining two and leaves the text unchanged.
TEST_F(DialogoOrtografia, OmitirYOmitirTodas)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("asunnto uno, asunnto dos, asunnto tres"));
    dialogos->respondePantalla([](QDialog& p) {
        pulsa(p, "CmdOmitir");
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(oracion(p), QStringLiteral("asunnto uno, asunnto dos, asunnto tres"));
        pulsa(p, "CmdOmitirTodas");
    });
    EXPECT_EQ(dialogos::modal(d), QDialog::Accepted);
    EXPECT_EQ(d.texto(), QStringLiteral("asunnto uno, asunnto dos, asunnto tres"));
}

// Cancelling after one change gives Rejected, and the review stays unfinished.
TEST_F(DialogoOrtografia, CancelarNoTermina)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("La peticion y la reunion."));
    dialogos->respondePantalla([](QDialog& p) {
        pulsa(p, "CmdCambiar");
        pulsa(p, "CmdCancelar");
    });
    EXPECT_EQ(dialogos::modal(d), QDialog::Rejected);
    EXPECT_FALSE(d.terminada());
}

// The text is 30 characters and the limit is 31. Changing to "documento oficial" would give 38 and
// changing all to "documentos" would give 32, so both are refused with a warning. A single
// "documentos" gives 31 and fits. CmdOmitir then skips the second word.
TEST_F(DialogoOrtografia, UnCambioQueNoCabeSeRechazaConAviso)
{
    ortografia::DialogoOrtografia d(espaniol(), QStringLiteral("Un dokumento y otro dokumento."), 31);
    dialogos->respondePantalla([](QDialog& p) {
        escribe(p, QStringLiteral("documento oficial"));
        pulsa(p, "CmdCambiar");
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(oracion(p), QStringLiteral("Un dokumento y otro dokumento."));
        escribe(p, QStringLiteral("documentos"));
        pulsa(p, "CmdCambiarTodas");
        pulsa(p, "CmdCambiar");
        pulsa(p, "CmdOmitir");
    });
    // There are two queued answers, one for each refused change.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(dialogos::modal(d), QDialog::Accepted);
    EXPECT_EQ(d.texto(), QStringLiteral("Un documentos y otro dokumento."));
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    for (const auto& m : dialogos->mensajes) {
        EXPECT_EQ(m.texto, QStringLiteral("No se puede hacer el cambio: el texto admite a lo más 31 caracteres."));
        EXPECT_EQ(m.icono, dialogos::Icono::Advertencia);
    }
}

// Capital acronyms and numbers are not asked about, so this text is finished as soon as it is
// constructed, and texto returns it unchanged.
TEST_F(DialogoOrtografia, UnTextoSinErroresYaEstaTerminado)
{
    const QString texto = QStringLiteral("La petición del niño llegó a la Secretaría el 3 de año 2024. SCT.");
    ortografia::DialogoOrtografia d(espaniol(), texto);
    EXPECT_TRUE(d.terminada());
    EXPECT_EQ(d.texto(), texto);
}

}  // namespace
