/*
 * Tests the two dependent combo pairs, category to type (CmbCatTipoAsunto) and municipality to
 * locality (CmbMuniLoca), on every engine. The fixture lays them out in a shown, active window
 * together with a plain line edit and a close button that skips validation, then fills the parent
 * lists. Tests either set elements directly or leave a field with Tab through salDe. They then
 * check the child list items, the keys read back and where the focus ends up.
 */
#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "support/BaseDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Reads the item texts up to ListCount through the inner combo, in list order.
QStringList elementos(CmbClaveDescrip* lista)
{
    QStringList r;
    for (int i = 0; i < lista->ListCount(); ++i)
        r << lista->combo()->itemText(i);
    return r;
}

class Cascadas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        auto* disposicion = new QVBoxLayout(&anfitrion);
        categoria = new CmbCatTipoAsunto(&anfitrion);
        municipio = new CmbMuniLoca(&anfitrion);
        otro = new QLineEdit(&anfitrion);
        // Like the close button: takes the focus without validating.
        cerrar = new QPushButton(QStringLiteral("&Cerrar"), &anfitrion);
        cerrar->setProperty("causaValidacion", false);
        disposicion->addWidget(categoria);
        disposicion->addWidget(municipio);
        disposicion->addWidget(otro);
        disposicion->addWidget(cerrar);
        anfitrion.show();
        // The window must be active before focus and Tab behave as they do for a user. An ASSERT
        // failing in SetUp stops the test.
        QApplication::setActiveWindow(&anfitrion);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anfitrion));
        categoria->LlenaCmbCatTipoAsuntos(
            QStringLiteral("SELECT CveCatAsunto, Descripcion FROM CategoriaAsuntos ORDER BY CveCatAsunto"));
        municipio->LlenaCmbMunicipios();
    }

    // Moves the focus from a field with Tab, as the user would.
    void salDe(QWidget* campo)
    {
        // Events are processed so the focus arrives before the Tab is sent. The Tab goes to
        // whichever widget holds focus, and the second pass lets the focus-out handling finish
        // before the checks.
        campo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    QWidget anfitrion;
    CmbCatTipoAsunto* categoria = nullptr;
    CmbMuniLoca* municipio = nullptr;
    QLineEdit* otro = nullptr;
    QPushButton* cerrar = nullptr;
};

TEST_P(Cascadas, ElegirUnaCategoriaLlenaSusTiposYLaNuevaLosReemplaza)
{
    // Category 01 fills its four types. Choosing category 03 replaces them and empties the type
    // text, but SeleccionDeCategoriaYTipo stays true.
    categoria->categorias()->EstableceElemento(QStringLiteral("01"), 2);
    EXPECT_EQ(elementos(categoria->tipos()), QStringList({"AP Apoyo económico", "EM Solicitud de empleo",
                                                          "GS Gestión de servicios públicos", "QJ Queja"}));
    categoria->tipos()->EstableceElemento(QStringLiteral("QJ"), 2);
    EXPECT_TRUE(categoria->SeleccionDeCategoriaYTipo());
    EXPECT_EQ(categoria->ClaveCatAsunto(), QStringLiteral("01"));
    EXPECT_EQ(categoria->ClaveTipoAsunto(), QStringLiteral("QJ"));

    // A new category empties the types; the flag keeps its last value.
    categoria->categorias()->EstableceElemento(QStringLiteral("03"), 2);
    EXPECT_EQ(elementos(categoria->tipos()), QStringList({"EV Evento público", "IV Invitación"}));
    EXPECT_EQ(categoria->tipos()->Text(), QString());
    EXPECT_TRUE(categoria->SeleccionDeCategoriaYTipo());

    categoria->LimpiaControles();
    EXPECT_EQ(categoria->ClaveCatAsunto(), QString());
    EXPECT_EQ(categoria->ClaveTipoAsunto(), QString());
}

TEST_P(Cascadas, ElegirUnMunicipioLlenaSusLocalidades)
{
    // Localities of municipality 001 are listed by name with the key after the dash. Municipality
    // 005 replaces them.
    municipio->municipios()->EstableceElementoDerecha(QStringLiteral("001"), 3);
    EXPECT_EQ(elementos(municipio->localidades()),
              QStringList({"EL ENCINAL - 0002", "LA ESPERANZA - 0003", "SANTA ELVIRA DEL MONTE - 0001"}));
    municipio->localidades()->EstableceElementoDerecha(QStringLiteral("0003"), 4);
    EXPECT_TRUE(municipio->SeleccionDeMuniYLoca());
    EXPECT_EQ(municipio->ClaveMunicipio(), QStringLiteral("001"));
    EXPECT_EQ(municipio->ClaveLocalidad(), QStringLiteral("0003"));

    municipio->municipios()->EstableceElementoDerecha(QStringLiteral("005"), 3);
    EXPECT_EQ(elementos(municipio->localidades()), QStringList({"PLAYA DORADA - 0002", "PUERTO ALBOR - 0001"}));

    municipio->LimpiaControles();
    EXPECT_EQ(municipio->ClaveMunicipio(), QString());
    EXPECT_EQ(municipio->ClaveLocalidad(), QString());
}

// Leaving the category as it was keeps the types as they were read, without
// reading them again, and the type chosen; leaving it changed (typed over)
// reads the types again and drops the one chosen.
TEST_P(Cascadas, SalirDelPadreCambiadoRellenaLaListaDependienteYSinCambioLaConserva)
{
    categoria->categorias()->EstableceElemento(QStringLiteral("02"), 2);
    categoria->tipos()->EstableceElemento(QStringLiteral("IN"), 2);
    // A type added since: only a new read of the list shows it.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO TipoAsuntos (CveTipoAsunto, CveCatAsunto, Descripcion) VALUES (?, ?, ?)"),
        {"RE", "02", "Reunión"});
    salDe(categoria->categorias()->combo());
    // Leaving category 02 unchanged keeps the old list without the new Reunión type and keeps IN
    // chosen. Typing in 03 re-reads the types and drops IN.
    EXPECT_EQ(elementos(categoria->tipos()), QStringList({"CV Convenio", "IN Informe"}));
    EXPECT_EQ(categoria->tipos()->Text(), QStringLiteral("IN Informe"));
    EXPECT_EQ(categoria->ClaveTipoAsunto(), QStringLiteral("IN"));
    EXPECT_EQ(categoria->TipoDelTexto(), QStringLiteral("IN"));

    categoria->categorias()->setText(categoria->categorias()->TextoDeLaClave(QStringLiteral("03")));
    salDe(categoria->categorias()->combo());
    EXPECT_EQ(elementos(categoria->tipos()), QStringList({"EV Evento público", "IV Invitación"}));
    EXPECT_EQ(categoria->tipos()->Text(), QString());
    EXPECT_EQ(categoria->TipoDelTexto(), QString());

    categoria->categorias()->setText(categoria->categorias()->TextoDeLaClave(QStringLiteral("02")));
    salDe(categoria->categorias()->combo());
    // Returning to 02 reads the list afresh, so Reunión now appears.
    EXPECT_EQ(elementos(categoria->tipos()), QStringList({"CV Convenio", "IN Informe", "RE Reunión"}));
}

TEST_P(Cascadas, UnPadreVacioRetieneElFocoSalvoAnteCerrar)
{
    QWidget* lista = municipio->municipios()->combo();
    // An empty parent keeps the focus on Tab.
    salDe(lista);
    EXPECT_TRUE(lista->hasFocus());

    // A click elsewhere is refused; the close button still works.
    QSignalSpy cierres(cerrar, &QPushButton::clicked);
    // A click on the line edit is refused. The close button, marked with causaValidacion false,
    // still gets its click.
    QTest::mouseClick(otro, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(lista->hasFocus());
    QTest::mouseClick(cerrar, Qt::LeftButton);
    EXPECT_EQ(cierres.count(), 1);
}

TEST_P(Cascadas, UnPadreEscritoUsaLoEscritoComoClave)
{
    // Text not in the list is used as is: the key is 99, and no type belongs to it.
    categoria->categorias()->setText(QStringLiteral("99 inventada"));
    salDe(categoria->categorias()->combo());
    EXPECT_EQ(categoria->tipos()->ListCount(), 0);
    EXPECT_EQ(categoria->ClaveCatAsunto(), QStringLiteral("99"));
}

// Runs the cascade tests once for every database engine.
INSTANCIA_EN_MOTORES(Cascadas);

}  // namespace
