/*
 * Tests CmbClaveDescrip, a combo whose items join a key and a description, with one run for each
 * parameter the suite is instantiated with. Each test fills the list from a query through one of
 * three fill methods. It then checks what the list reports for selection, typed completion,
 * enabling and key cuts. The fixture builds a new list inside a shown host widget, so focus and
 * key clicks reach its line edit.
 */
#include "controls/CmbClaveDescrip.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The fixture data gives four rows for this query, and item 1 reads "QN Ostania", so "QN" is the
// key that the key-cutting tests below look for.
const QString kEstados = QStringLiteral("SELECT CveEstadoRepublica, Nombre FROM EstadosRepublica ORDER BY Nombre");

class ListaClaveDescrip : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The list is parented to anfitrion, which deletes it as a Qt child, so the raw pointer is
        // never freed by hand.
        lista = new CmbClaveDescrip(&anfitrion);
        // The host has to be shown before setFocus and QTest key clicks can reach the combo's line
        // edit.
        anfitrion.show();
    }
    // Types into the editable line edit, so the text goes through the control's own key handling
    // and completion, which setText does not.
    void escribe(const QString& texto) { QTest::keyClicks(lista->combo()->lineEdit(), texto); }

    QWidget anfitrion;
    CmbClaveDescrip* lista = nullptr;
};

TEST_P(ListaClaveDescrip, LasTresFormasDeLlenarYDeCortarLaClave)
{
    lista->LLenaCmbClaveDescrip(kEstados);
    ASSERT_EQ(lista->ListCount(), 4);
    EXPECT_EQ(lista->combo()->itemText(1), QStringLiteral("QN Ostania"));
    // Filling selects nothing: the index stays -1 and the text is empty until a choice is made.
    EXPECT_EQ(lista->ListIndex(), -1);
    EXPECT_EQ(lista->Text(), QString());

    QSignalSpy clics(lista, &CmbClaveDescrip::Click);
    // Looks for the item whose first 2 characters equal "QN". Finding it at index 1 selects it and
    // emits Click once.
    lista->EstableceElemento(QStringLiteral("QN"), 2);
    EXPECT_EQ(clics.count(), 1);
    EXPECT_EQ(lista->ListIndex(), 1);
    EXPECT_EQ(lista->Clave(2), QStringLiteral("QN"));
    // Clave(n) returns the first n characters of the shown text: 2 gives "QN", 3 keeps the blank
    // as "QN ", and 200, past the end, gives the whole text.
    EXPECT_EQ(lista->Clave(3), QStringLiteral("QN "));
    EXPECT_EQ(lista->Clave(200), QStringLiteral("QN Ostania"));

    CmbClaveDescrip municipios(&anfitrion);
    // This fill puts the description first and the key after " - ", so the key is read from the
    // right end.
    municipios.LLenaCmbDescripClave(QStringLiteral("SELECT CveMunicipio, Nombre FROM Municipios ORDER BY Nombre"));
    EXPECT_EQ(municipios.combo()->itemText(0), QStringLiteral("LAS CUMBRES - 003"));
    // Matches the last 3 characters, "004", against the right end of each item.
    municipios.EstableceElementoDerecha(QStringLiteral("004"), 3);
    EXPECT_EQ(municipios.Text(), QStringLiteral("RÍO SERENO - 004"));
    EXPECT_EQ(municipios.ClaveDerecha(3), QStringLiteral("004"));

    CmbClaveDescrip anios(&anfitrion);
    // A one-column query makes each item the bare value, so Clave(4) is expected to equal the
    // whole first item.
    anios.LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    ASSERT_GT(anios.ListCount(), 0);
    anios.setListIndex(0);
    EXPECT_EQ(anios.Clave(4), anios.combo()->itemText(0));
}

TEST_P(ListaClaveDescrip, UnSegundoLlenadoSinVaciarDuplicaYEligeLaUltimaCoincidencia)
{
    lista->LLenaCmbClaveDescrip(kEstados);
    // A second fill appends instead of replacing, so 4 rows twice give 8 items, with "QN Ostania"
    // at index 1 and again at 5.
    lista->LLenaCmbClaveDescrip(kEstados);
    ASSERT_EQ(lista->ListCount(), 8);
    QSignalSpy clics(lista, &CmbClaveDescrip::Click);
    lista->EstableceElemento(QStringLiteral("QN"), 2);
    // Click is counted twice, once for each match, and the choice ends on the later match, index
    // 5.
    EXPECT_EQ(clics.count(), 2);
    EXPECT_EQ(lista->ListIndex(), 5);

    // A key no item has leaves the choice as it was and raises nothing.
    lista->EstableceElemento(QStringLiteral("ZZ"), 2);
    EXPECT_EQ(clics.count(), 2);
    EXPECT_EQ(lista->ListIndex(), 5);

    // Dropping the choice also leaves the cuts empty, both from the left and from the right.
    lista->QuitaSeleccion();
    EXPECT_EQ(lista->ListIndex(), -1);
    EXPECT_EQ(lista->Clave(2), QString());
    EXPECT_EQ(lista->ClaveDerecha(3), QString());
    // Clear removes the items themselves, while QuitaSeleccion only drops the choice.
    lista->Clear();
    EXPECT_EQ(lista->ListCount(), 0);
    EXPECT_EQ(lista->Text(), QString());
}

TEST_P(ListaClaveDescrip, UnNuloNoAgregaTextoYEnLaListaDeUnDatoEsUnError)
{
    // The table is created with schema-owner rights, and the rows below go through the ordinary
    // test connection.
    comoDuenioDelEsquema([](db::Connection& c) {
        c.ejecuta(QStringLiteral("CREATE TABLE PruebaLista (Clave VARCHAR(3), Descrip VARCHAR(20))"));
    });
    conexion().ejecuta(QStringLiteral("INSERT INTO PruebaLista (Clave, Descrip) VALUES ('AB', NULL)"));
    lista->LLenaCmbClaveDescrip(QStringLiteral("SELECT Clave, Descrip FROM PruebaLista"));
    lista->LLenaCmbDescripClave(QStringLiteral("SELECT Clave, Descrip FROM PruebaLista"));
    // A NULL description adds no text: the key-first form gives "AB " and the description-first
    // form gives " - AB".
    EXPECT_EQ(lista->combo()->itemText(0), QStringLiteral("AB "));
    EXPECT_EQ(lista->combo()->itemText(1), QStringLiteral(" - AB"));

    conexion().ejecuta(QStringLiteral("INSERT INTO PruebaLista (Clave, Descrip) VALUES (NULL, 'x')"));
    // In the single-column fill a NULL value is not turned into an empty item; it raises
    // db::Error.
    EXPECT_THROW(lista->LlenaCmbConUnDato(QStringLiteral("SELECT Clave FROM PruebaLista")), db::Error);
}

TEST_P(ListaClaveDescrip, LoEscritoSeCompletaYLoBorradoNoSeVuelveACompletar)
{
    lista->LLenaCmbClaveDescrip(kEstados);
    lista->combo()->setFocus();
    escribe(QStringLiteral("q"));
    // Typing "q" completes to the first item that starts with it, ignoring case. The completed
    // tail "N Ostania" is left selected, so the next key replaces it.
    EXPECT_EQ(lista->Text(), QStringLiteral("QN Ostania"));
    EXPECT_EQ(lista->combo()->lineEdit()->selectedText(), QStringLiteral("N Ostania"));

    // Backspace removes the completed tail and the rest is not completed again.
    QTest::keyClick(lista->combo()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(lista->Text(), QStringLiteral("Q"));
    // The session flag OmitirAutocompletar must read false once the backspace has been handled.
    EXPECT_FALSE(Generales::sesion().OmitirAutocompletar);
    // The next letter completes as usual.
    escribe(QStringLiteral("n"));
    EXPECT_EQ(lista->Text(), QStringLiteral("QN Ostania"));
    EXPECT_EQ(lista->Clave(2), QStringLiteral("QN"));

    lista->setText(QString());
    // No item starts with "z", so nothing completes: the typed "zq" stays, Clave(1) cuts it to
    // "z", and no item is selected.
    escribe(QStringLiteral("zq"));
    EXPECT_EQ(lista->Text(), QStringLiteral("zq"));
    EXPECT_EQ(lista->Clave(1), QStringLiteral("z"));
    EXPECT_EQ(lista->ListIndex(), -1);
}

// The key of what the list shows, typed or chosen, as its catalog keeps it.
TEST_P(ListaClaveDescrip, LaClaveDelTextoEsLaDelCatalogoConSusBlancos)
{
    // Adds catalog keys that carry blanks. The test relies on one that shows as " Q Quintal".
    prueba::agregaClavesConBlancos(conexion());
    lista->LLenaCmbClaveDescrip(kEstados);
    lista->combo()->setFocus();
    escribe(QStringLiteral(" q"));
    EXPECT_EQ(lista->Text(), QStringLiteral(" Q Quintal"));
    EXPECT_EQ(lista->ListIndex(), -1);
    // ClaveDelTexto takes the key, blanks included, of the item whose text matches what is shown,
    // even with nothing selected. ClaveElegida stays empty until an item is chosen.
    EXPECT_EQ(lista->ClaveDelTexto(), QStringLiteral(" Q"));
    EXPECT_EQ(lista->ClaveElegida(), QString());
    // A text that is no item's has no key, whatever it begins with.
    lista->setText(QStringLiteral(" Q Otro"));
    EXPECT_EQ(lista->ClaveDelTexto(), QString());
    lista->EstableceElemento(QStringLiteral("QN"), 2);
    EXPECT_EQ(lista->ClaveDelTexto(), QStringLiteral("QN"));
    EXPECT_EQ(lista->ClaveElegida(), QStringLiteral("QN"));
}

TEST_P(ListaClaveDescrip, DeshabilitadaNoAceptaNada)
{
    lista->LLenaCmbClaveDescrip(kEstados);
    // Disabling the wrapper disables the inner combo too, so the typed keys are dropped.
    lista->setEnabled(false);
    EXPECT_FALSE(lista->Enabled());
    EXPECT_FALSE(lista->combo()->isEnabled());
    escribe(QStringLiteral("q"));
    EXPECT_EQ(lista->Text(), QString());
    lista->setEnabled(true);
    escribe(QStringLiteral("t"));
    // Once enabled again, typing completes as usual to the item that starts with "t".
    EXPECT_EQ(lista->Text(), QStringLiteral("TZ Tezmora"));
}

TEST_P(ListaClaveDescrip, ElegirConElTecladoLevantaClick)
{
    lista->LLenaCmbClaveDescrip(kEstados);
    lista->setListIndex(0);
    QSignalSpy clics(lista, &CmbClaveDescrip::Click);
    // The down arrow moves the choice from item 0 to item 1 and is counted as a Click.
    QTest::keyClick(lista->combo(), Qt::Key_Down);
    EXPECT_EQ(clics.count(), 1);
    EXPECT_EQ(lista->Clave(2), QStringLiteral("QN"));
}

// Supplies the parameters for the fixture's TEST_P cases, which run only once they are
// instantiated.
INSTANCIA_EN_MOTORES(ListaClaveDescrip);

}  // namespace
