/*
 * Tests three controls: the five-position folio box, the interested party's data panel and the
 * folio selection list. Each fixture builds its control as a child of a host widget and shows the
 * host. Keys are sent through QTest, so the input masks and key handlers receive real key events.
 * Message boxes go to the dialog stub, and each one is answered in advance with responde before
 * the action that raises it. Interesado and ListaDeFolios are parameterized tests, instantiated at
 * the end by INSTANCIA_EN_MOTORES.
 */
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosInteresado.h"
#include "controls/Folio.h"
#include "controls/SeleccionDeFolios.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class CajaDeFolio : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        // The box is parented to anfitrion, so the host deletes it. No test deletes caja.
        caja = new Folio(&anfitrion);
        anfitrion.show();
    }
    QWidget anfitrion;
    Folio* caja = nullptr;
};

TEST_F(CajaDeFolio, SeLeeConUnBlancoEnCadaPosicionNoEscrita)
{
    // An empty box reads as five blanks, not as an empty string, and vacio is true only in that
    // state.
    EXPECT_EQ(caja->folio(), QStringLiteral("     "));
    EXPECT_TRUE(caja->vacio());
    QTest::keyClicks(caja->caja(), QStringLiteral("17"));
    // Typing "17" fills the first two positions and leaves three blanks. folioCompleto turns "17
    // " into the zero-padded "00017".
    EXPECT_EQ(caja->folio(), QStringLiteral("17   "));
    EXPECT_FALSE(caja->vacio());
    EXPECT_EQ(folioCompleto(caja->folio()), QStringLiteral("00017"));
    // Only digits, at most five.
    caja->setFolio(QString());
    // Home moves the cursor back to the first position after the box is cleared. Of "1a23456", the
    // letter is refused and the sixth digit has no position left, which gives "12345".
    QTest::keyClick(caja->caja(), Qt::Key_Home);
    QTest::keyClicks(caja->caja(), QStringLiteral("1a23456"));
    EXPECT_EQ(caja->folio(), QStringLiteral("12345"));
    caja->setFolio(QStringLiteral("00042"));
    EXPECT_EQ(caja->folio(), QStringLiteral("00042"));
}

TEST_F(CajaDeFolio, F2YEnterSeAvisanAlAnfitrion)
{
    // The spies must exist before the keys are sent. Return reaches KeyPress with 13, the
    // carriage-return code, as its first argument.
    QSignalSpy f2(caja, &Folio::KeyDownF2);
    QSignalSpy enter(caja, &Folio::KeyPress);
    QTest::keyClick(caja->caja(), Qt::Key_F2);
    QTest::keyClick(caja->caja(), Qt::Key_Return);
    ASSERT_EQ(f2.count(), 1);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 13);

    // Locking disables the inner edit that caja() returns, and unlocking re-enables it.
    caja->BloqueaFolio();
    EXPECT_FALSE(caja->caja()->isEnabled());
    caja->DesBloqueaFolio();
    EXPECT_TRUE(caja->caja()->isEnabled());
}

class Interesado : public PruebaConBase {};

TEST_P(Interesado, TomaElEstadoPorOmisionYLoRecuperaAlLimpiar)
{
    QWidget anfitrion;
    auto* datos = new DatosInteresado(&anfitrion);
    anfitrion.show();
    // PreparaControl sets the default state key "QN". Before anything is typed, the postal code
    // reads as five blanks.
    datos->PreparaControl();
    EXPECT_EQ(datos->CveEstadoRep(), QStringLiteral("QN"));
    EXPECT_EQ(datos->CodigoPostal(), QStringLiteral("     "));

    // The children are found by object name, so renaming them in the panel breaks these lookups.
    datos->findChild<QLineEdit*>(QStringLiteral("TxtNombre"))->setText(QStringLiteral("Ana Pérez"));
    QTest::keyClicks(datos->findChild<QLineEdit*>(QStringLiteral("TxtCalleyNumero")), QStringLiteral("Hidalgo 4"));
    QTest::keyClicks(datos->findChild<QLineEdit*>(QStringLiteral("TxtColonia")), QStringLiteral("Centro"));
    // Three digits in the five-position postal mask read back as "640  ".
    QTest::keyClicks(datos->findChild<QLineEdit*>(QStringLiteral("MskCodigoPostal")), QStringLiteral("640"));
    datos->findChild<CmbClaveDescrip*>(QStringLiteral("CmbEstado"))->EstableceElemento(QStringLiteral("VL"), 2);
    EXPECT_EQ(datos->Nombre(), QStringLiteral("Ana Pérez"));
    EXPECT_EQ(datos->CalleyNumero(), QStringLiteral("Hidalgo 4"));
    EXPECT_EQ(datos->Colonia(), QStringLiteral("Centro"));
    EXPECT_EQ(datos->CodigoPostal(), QStringLiteral("640  "));
    EXPECT_EQ(datos->CveEstadoRep(), QStringLiteral("VL"));

    // Clearing empties the text fields and blanks the mask. It restores the default state key
    // instead of leaving no state chosen.
    datos->LimpiaControles();
    EXPECT_EQ(datos->Nombre(), QString());
    EXPECT_EQ(datos->CalleyNumero(), QString());
    EXPECT_EQ(datos->Colonia(), QString());
    EXPECT_EQ(datos->CodigoPostal(), QStringLiteral("     "));
    EXPECT_EQ(datos->CveEstadoRep(), QStringLiteral("QN"));
}

// Fixture data: folio 00017 exists in both 2024 and 2023, and 00003 exists in 2024. This gives one
// folio in two years and two folios in one year.
class ListaDeFolios : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The clock is fixed before the matters are inserted and before the list is built. The
        // first test then expects 2024 as the year shown.
        reloj::fija(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
        AsuntoDePrueba(QStringLiteral("00017"), QStringLiteral("2024")).inserta(conexion());
        AsuntoDePrueba(QStringLiteral("00017"), QStringLiteral("2023")).inserta(conexion());
        AsuntoDePrueba(QStringLiteral("00003"), QStringLiteral("2024")).inserta(conexion());
        lista = new SeleccionDeFolios(&anfitrion);
        anfitrion.show();
        lista->EstableceAnio();
        folio = lista->findChild<Folio*>(QStringLiteral("MskFolio"));
        anio = lista->findChild<CmbClaveDescrip*>(QStringLiteral("CmbAnio"));
        items = lista->findChild<QListWidget*>(QStringLiteral("LstFolios"));
    }
    // Works as a user would: it writes the folio and year, then presses the add button. All checks
    // and messages come from the button's handler.
    void agrega(const QString& f, const QString& a)
    {
        folio->setFolio(f);
        anio->setText(a);
        lista->findChild<QPushButton*>(QStringLiteral("CmdAgregarFolio"))->click();
    }
    // Returns the list's item texts in row order.
    QStringList listados() const
    {
        QStringList r;
        for (int i = 0; i < items->count(); ++i)
            r << items->item(i)->text();
        return r;
    }

    QWidget anfitrion;
    SeleccionDeFolios* lista = nullptr;
    Folio* folio = nullptr;
    CmbClaveDescrip* anio = nullptr;
    QListWidget* items = nullptr;
};

TEST_P(ListaDeFolios, AgregaFoliosExistentesRellenadosYFiltraPorFolioYAnio)
{
    EXPECT_EQ(anio->Text(), QStringLiteral("2024"));
    // The year list is refilled, not appended to.
    const int anios = anio->ListCount();
    lista->EstableceAnio();
    EXPECT_EQ(anio->ListCount(), anios);

    // Short folios are zero-padded ("17" becomes "00017"), and items read as folio/year. The added
    // order is 17/2024, 00017/2023, 3/2024, but the list shows them sorted.
    agrega(QStringLiteral("17"), QStringLiteral("2024"));
    agrega(QStringLiteral("00017"), QStringLiteral("2023"));
    agrega(QStringLiteral("3"), QStringLiteral("2024"));
    EXPECT_EQ(listados(), QStringList({"00003/2024", "00017/2023", "00017/2024"}));

    // One parenthesized folio-and-year pair per item, joined by Or, with the values bound
    // separately in c.valores. Run against DetalleDelAsunto, the condition matches all three
    // inserted matters.
    const CondicionDeFolios c = lista->SentenciaDeFolios();
    EXPECT_EQ(c.texto,
              QStringLiteral("(Folio = ? And Anio = ?) Or (Folio = ? And Anio = ?) Or (Folio = ? And Anio = ?)"));
    const db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE ") + c.texto, c.valores);
    EXPECT_EQ(rs.campo(0).toInt(), 3);
}

TEST_P(ListaDeFolios, ElAnioSeTomaSinBlancosYSinCortarlo)
{
    // A leading blank in " 2024" is trimmed. "20241" is rejected with the invalid-year text
    // instead of being cut to 2024, and the list stays as it was.
    agrega(QStringLiteral("17"), QStringLiteral(" 2024"));
    EXPECT_EQ(listados(), QStringList({"00017/2024"}));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    agrega(QStringLiteral("3"), QStringLiteral("20241"));
    EXPECT_EQ(dialogos->mensajes.back().texto, db::textoAnioNoValido());
    EXPECT_EQ(listados(), QStringList({"00017/2024"}));
}

TEST_P(ListaDeFolios, RechazaLoIncompletoLoRepetidoYLoInexistente)
{
    // Trace: the empty folio raises message 0. Then 17/2024 is added with no message. "00017"/2024
    // pads to the same item, which raises the duplicate message. 17/2022 is not in the data, which
    // raises the not-found message with the padded folio. That makes three messages and one item.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    agrega(QString(), QStringLiteral("2024"));
    agrega(QStringLiteral("17"), QStringLiteral("2024"));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    agrega(QStringLiteral("00017"), QStringLiteral("2024"));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    agrega(QStringLiteral("17"), QStringLiteral("2022"));
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("Es necesario dar un folio y un año."));
    EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("El folio ya fue seleccionado, verifique. ;)"));
    EXPECT_EQ(dialogos->mensajes[1].titulo, QStringLiteral("TramiqNV"));
    EXPECT_EQ(dialogos->mensajes[2].texto, QStringLiteral("El folio:00017 del año:2022 no existe, verifique. ;)"));
    EXPECT_EQ(listados(), QStringList({"00017/2024"}));

    // Removing needs a chosen item.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // With no current row, removal only warns. Once row 0 is chosen, removal empties the list, and
    // the condition text becomes empty.
    lista->QuitaFolioDeLista();
    EXPECT_EQ(dialogos->mensajes.back().texto, QStringLiteral("Seleccione un folio para para eliminarlo."));
    items->setCurrentRow(0);
    lista->QuitaFolioDeLista();
    EXPECT_TRUE(listados().isEmpty());
    EXPECT_EQ(lista->SentenciaDeFolios().texto, QString());
}

INSTANCIA_EN_MOTORES(Interesado);
INSTANCIA_EN_MOTORES(ListaDeFolios);

}  // namespace
