/*
 * Tests the DatosAcuerdo and DatosFuncionario panels against matters and officials inserted
 * through the shared test helpers. PanelAcuerdo fixes the clock before it builds its panel, so the
 * due-date colour is judged against a known day. It spies on AlDesplegarDatosAcuerdo to count the
 * loads that found a matter. PanelFuncionario places its panel beside a second line edit, so focus
 * can leave the official list, and fills that list once in SetUp. Children are looked up by object
 * name through findChild, so renaming a child widget breaks these lookups.
 */
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosAcuerdo.h"
#include "controls/DatosFuncionario.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The fixed "today". A matter due on this date reads as current, and moving the clock one day
// later makes the same date overdue.
const QDateTime kHoy(QDate(2024, 6, 10), QTime(9, 0));

// An area without address or telephones, with one active official.
void areaSinDomicilio(db::Connection& c)
{
    // The NULL address and telephone are the point of this row: the panels must show them as empty
    // text.
    c.ejecuta(QStringLiteral("INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) "
                             "VALUES ('T09', 'Área sin domicilio', NULL, NULL, 'NORMAL')"));
    // Activo 'SI' lets this official into the list filled by LLenaComboFuncionario, which offers
    // only active officials.
    c.ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, "
                             "CveGenero, Correo, Activo) VALUES ('T09', 'Lic. Sin Domicilio', 'T09', '002', '004', "
                             "'H', NULL, 'SI')"));
}

class PanelAcuerdo : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The clock is set before the panel is built, so every date comparison uses kHoy until a
        // test moves it.
        reloj::fija(kHoy);
        panel = new DatosAcuerdo(&anfitrion);
        anfitrion.show();
        // The spy is created after show, so it counts only emissions from ConsultaDatosAcuerdo. A
        // lookup that finds no matter leaves the count unchanged.
        desplegado = std::make_unique<QSignalSpy>(panel, &DatosAcuerdo::AlDesplegarDatosAcuerdo);
    }
    // findChild searches every level under the panel, not only its direct children.
    QWidget* hijo(const char* nombre) const { return panel->findChild<QWidget*>(QString::fromLatin1(nombre)); }
    QString texto(const char* nombre) const { return panel->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }

    QWidget anfitrion;
    DatosAcuerdo* panel = nullptr;
    std::unique_ptr<QSignalSpy> desplegado;
};

TEST_P(PanelAcuerdo, MuestraElAcuerdoConSuFuncionarioYElAvisoDeVencimiento)
{
    // Midnight of kHoy's date, so the matter falls due today, which the panel shows as current
    // along with the notice.
    const QDateTime vence(kHoy.date(), QTime(0, 0));
    const AsuntoDePrueba asunto =
        AsuntoDePrueba(QStringLiteral("00021")).turnadoA(QStringLiteral("002"), QStringLiteral("002"), vence);
    asunto.inserta(conexion());
    panel->ConsultaDatosAcuerdo(QStringLiteral("00021"), QStringLiteral("2024"));

    ASSERT_EQ(desplegado->count(), 1);
    // Dates are shown as day/month/year, with hours, minutes and seconds where the value keeps a
    // time. A missing physical delivery reads "Sin Entregar".
    EXPECT_EQ(texto("LblFechaEnvioALaQEM"), QStringLiteral("18/03/2024 10:30:00"));
    EXPECT_EQ(texto("LblFechaVencimiento"), QStringLiteral("10/06/2024"));
    EXPECT_EQ(texto("LblFechaEntregaFisica"), QStringLiteral("Sin Entregar"));
    EXPECT_EQ(panel->InstruccionAsunto(), QStringLiteral("Para su atención y/o resolución"));
    EXPECT_EQ(panel->PrioridadAsunto(), QStringLiteral("Normal"));
    EXPECT_EQ(panel->Indicacion(), QStringLiteral("Atender a la brevedad."));
    EXPECT_EQ(panel->NombreFuncionario(), QStringLiteral("Lic. Patricia Salinas Mora"));
    EXPECT_EQ(panel->DescripCargo(), QStringLiteral("Director de Área"));
    EXPECT_EQ(panel->NombreArea(), QStringLiteral("Dirección Jurídica"));
    EXPECT_EQ(panel->NombreDependencia(), QStringLiteral("Secretaría General de Gobierno"));
    EXPECT_EQ(panel->Domicilio(), QStringLiteral("Palacio de Gobierno, ala norte"));
    EXPECT_EQ(panel->Telefono(), QStringLiteral("800 100 0002"));
    EXPECT_EQ(panel->FechaDeAcuerdo(), QStringLiteral("19/03/2024 10:30:00"));
    // The formatted label and the raw QDateTime come from the same stored value.
    EXPECT_EQ(panel->ValorFechaDeAcuerdo(), QDateTime(QDate(2024, 3, 19), QTime(10, 30)));
    // The getters return the keys as stored. The descriptions read above are looked up from them.
    EXPECT_EQ(panel->CveEstatusSegui(), QStringLiteral("TURNADOA"));
    EXPECT_EQ(panel->TurnadoAlSec(), QStringLiteral("NO"));
    EXPECT_EQ(panel->CveInstruccionAsunto(), QStringLiteral("C"));
    EXPECT_EQ(panel->CveArea(), QStringLiteral("002"));

    // Due today: green, with the notice.
    EXPECT_TRUE(hijo("TxtEstablecerFechaVen")->isHidden());
    EXPECT_FALSE(hijo("LblMensajeFechaVen")->isHidden());
    EXPECT_EQ(
        texto("LblMensajeFechaVen"),
        QStringLiteral("El asunto ha sido marcado con una Fecha de Vencimiento para su atención y/o resolución."));
    // The colour is read from the label's Window palette role and compared with the panel's public
    // colour constants.
    EXPECT_EQ(hijo("LblFechaVencimiento")->palette().color(QPalette::Window), DatosAcuerdo::kColorVigente);
    // The next day it is overdue.
    reloj::fija(kHoy.addDays(1));
    // The matter is loaded again so that the colour is judged against the moved clock.
    panel->ConsultaDatosAcuerdo(QStringLiteral("00021"), QStringLiteral("2024"));
    EXPECT_EQ(hijo("LblFechaVencimiento")->palette().color(QPalette::Window), DatosAcuerdo::kColorVencido);
}

TEST_P(PanelAcuerdo, SinVencimientoDiceNoTieneYLaEntregaAceptadaMuestraSuFecha)
{
    // turnadoA is given no due date here, and the physical delivery is set to db::FechaAceptada().
    AsuntoDePrueba(QStringLiteral("00022"))
        .turnadoA(QStringLiteral("002"), QStringLiteral("002"))
        .con(QStringLiteral("FechaEntregaFisica"), db::FechaAceptada())
        .inserta(conexion());
    panel->ConsultaDatosAcuerdo(QStringLiteral("00022"), QStringLiteral("2024"));
    // Without a due date the editable field shows "No Tiene" and the notice hides, the reverse of
    // the due case above.
    EXPECT_FALSE(hijo("TxtEstablecerFechaVen")->isHidden());
    EXPECT_EQ(panel->findChild<QLineEdit*>(QStringLiteral("TxtEstablecerFechaVen"))->text(),
              QStringLiteral("No Tiene"));
    EXPECT_TRUE(hijo("LblMensajeFechaVen")->isHidden());
    // The accepted value is shown as a formatted date, not as "Sin Entregar".
    EXPECT_EQ(texto("LblFechaEntregaFisica"), QStringLiteral("01/01/8888"));
}

TEST_P(PanelAcuerdo, LosDatosQueFaltanSeMuestranVacios)
{
    areaSinDomicilio(conexion());
    // A blank TurnadoAlSec and a NULL CveInstruccionAsunto show how missing values come back
    // through the getters.
    AsuntoDePrueba(QStringLiteral("00023"))
        .turnadoA(QStringLiteral("T09"), QStringLiteral("T09"))
        .con(QStringLiteral("TurnadoAlSec"), QString())
        .con(QStringLiteral("CveInstruccionAsunto"), QVariant())
        .inserta(conexion());
    // The matter is turned to official "999", who is absent from the catalog, and is stored
    // through insertaComoAntiguo.
    AsuntoDePrueba(QStringLiteral("00024"))
        .turnadoA(QStringLiteral("999"), QStringLiteral("002"))
        .insertaComoAntiguo(conexion());

    panel->ConsultaDatosAcuerdo(QStringLiteral("00023"), QStringLiteral("2024"));
    EXPECT_EQ(panel->NombreFuncionario(), QStringLiteral("Lic. Sin Domicilio"));
    EXPECT_EQ(panel->Domicilio(), QString());
    EXPECT_EQ(panel->Telefono(), QString());
    EXPECT_EQ(panel->InstruccionAsunto(), QString());
    // Missing keys come back as fixed-width blanks, two for TurnadoAlSec and one for
    // CveInstruccionAsunto. The missing instruction's description is empty instead.
    EXPECT_EQ(panel->TurnadoAlSec(), QStringLiteral("  "));
    EXPECT_EQ(panel->CveInstruccionAsunto(), QStringLiteral(" "));

    // An official missing from the catalog leaves the official's labels empty.
    panel->ConsultaDatosAcuerdo(QStringLiteral("00024"), QStringLiteral("2024"));
    // The second emission shows that the load still counts as displayed, although the official was
    // not found.
    EXPECT_EQ(desplegado->count(), 2);
    EXPECT_EQ(panel->NombreFuncionario(), QString());
    EXPECT_EQ(panel->NombreArea(), QString());
    // The matter's own fields still load; only the official's side is left empty.
    EXPECT_EQ(panel->PrioridadAsunto(), QStringLiteral("Normal"));

    // A matter that does not exist empties the panel and raises nothing.
    panel->ConsultaDatosAcuerdo(QStringLiteral("00099"), QStringLiteral("2024"));
    EXPECT_EQ(desplegado->count(), 2);
    // The priority from the earlier load is cleared rather than kept.
    EXPECT_EQ(panel->PrioridadAsunto(), QString());
    EXPECT_EQ(panel->CveArea(), QString());
}

TEST_P(PanelAcuerdo, ElEstatusEscritoSeConservaHastaLaSiguienteCarga)
{
    AsuntoDePrueba(QStringLiteral("00025")).turnadoA(QStringLiteral("002"), QStringLiteral("002")).inserta(conexion());
    panel->ConsultaDatosAcuerdo(QStringLiteral("00025"), QStringLiteral("2024"));
    // The status is written by hand. LimpiaControles keeps it and also keeps the official's name,
    // while the next load overwrites the status with the stored one.
    panel->setCveEstatusSegui(QStringLiteral("ACEPTADO"));
    panel->LimpiaControles();
    EXPECT_EQ(panel->CveEstatusSegui(), QStringLiteral("ACEPTADO"));
    EXPECT_EQ(panel->NombreFuncionario(), QStringLiteral("Lic. Patricia Salinas Mora"));
    panel->ConsultaDatosAcuerdo(QStringLiteral("00025"), QStringLiteral("2024"));
    EXPECT_EQ(panel->CveEstatusSegui(), QStringLiteral("TURNADOA"));
}

class PanelFuncionario : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The layout holds the panel and a second line edit, which gives focus somewhere to go
        // when it leaves the list.
        auto* disposicion = new QVBoxLayout(&anfitrion);
        panel = new DatosFuncionario(&anfitrion);
        otro = new QLineEdit(&anfitrion);
        disposicion->addWidget(panel);
        disposicion->addWidget(otro);
        anfitrion.show();
        // The list is filled once here. A test that adds officials must Clear it and fill it
        // again, as the leave-the-list test does.
        panel->LLenaComboFuncionario();
    }
    QString texto(const char* nombre) const { return panel->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }

    QWidget anfitrion;
    DatosFuncionario* panel = nullptr;
    QLineEdit* otro = nullptr;
};

TEST_P(PanelFuncionario, OfreceSoloLosActivosYMuestraAlElegido)
{
    CmbClaveDescrip* lista = panel->lista();
    // Six active officials, each shown as "Name - key", with the description first and the key
    // last.
    ASSERT_EQ(lista->ListCount(), 6);
    EXPECT_EQ(lista->combo()->itemText(0), QStringLiteral("Lic. Andrés Villarreal Ochoa - 001"));
    EXPECT_EQ(lista->combo()->itemText(4), QStringLiteral("Ing. Fernanda Rivas Olmedo - 006"));

    // Choosing by the right-hand key "002" updates the panel: each label shows the key followed by
    // its description, and the Cve getters hold the chosen keys.
    lista->EstableceElementoDerecha(QStringLiteral("002"), 3);
    EXPECT_EQ(texto("LblCargo"), QStringLiteral("002 Director de Área"));
    EXPECT_EQ(texto("LblArea"), QStringLiteral("002 Dirección Jurídica"));
    EXPECT_EQ(texto("LblDependencia"), QStringLiteral("002 Secretaría General de Gobierno"));
    EXPECT_EQ(texto("LblDomicilio"), QStringLiteral("Palacio de Gobierno, ala norte"));
    EXPECT_EQ(texto("LblTelefonos"), QStringLiteral("800 100 0002"));
    EXPECT_EQ(panel->CveFuncionario(), QStringLiteral("002"));
    EXPECT_EQ(panel->CveCargo(), QStringLiteral("002"));
    EXPECT_EQ(panel->CveArea(), QStringLiteral("002"));
    EXPECT_EQ(panel->CveDependencia(), QStringLiteral("002"));
}

TEST_P(PanelFuncionario, UnTextoQueNoNombraFuncionarioYLimpiarVacianTodo)
{
    CmbClaveDescrip* lista = panel->lista();
    lista->EstableceElementoDerecha(QStringLiteral("004"), 3);
    ASSERT_EQ(panel->CveArea(), QStringLiteral("004"));

    // This text ends in the existing key 002 yet matches no item. The panel empties everything
    // rather than take the key from the text.
    lista->setText(QStringLiteral("Alguien - 002"));
    // Click is a public signal, so the test emits it directly to make the panel read the list
    // again.
    emit lista->Click();
    EXPECT_EQ(texto("LblArea"), QString());
    EXPECT_EQ(panel->CveFuncionario(), QString());

    lista->EstableceElementoDerecha(QStringLiteral("004"), 3);
    // LimpiaControles drops the list's choice as well as every label and key.
    panel->LimpiaControles();
    EXPECT_EQ(lista->ListIndex(), -1);
    for (const char* l : {"LblCargo", "LblArea", "LblDependencia", "LblDomicilio", "LblTelefonos"})
        EXPECT_EQ(texto(l), QString()) << l;
    EXPECT_EQ(panel->CveFuncionario(), QString());
    EXPECT_EQ(panel->CveCargo(), QString());
    EXPECT_EQ(panel->CveArea(), QString());
    EXPECT_EQ(panel->CveDependencia(), QString());
}

TEST_P(PanelFuncionario, SalirDeLaListaCargaAlFuncionarioYSinDomicilioQuedaVacio)
{
    areaSinDomicilio(conexion());
    // Clear and fill again so the list includes the official inserted just above.
    panel->lista()->Clear();
    panel->LLenaComboFuncionario();
    // Qt delivers focus changes only within the active window, so the window is activated and
    // awaited first.
    QApplication::setActiveWindow(&anfitrion);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anfitrion));
    panel->lista()->combo()->setFocus();
    QApplication::processEvents();
    // The text is set while the combo has focus; the official is read when focus moves to the
    // other field.
    panel->lista()->setText(QStringLiteral("Lic. Sin Domicilio - T09"));
    otro->setFocus();
    // Processing events delivers the focus-out to the list before the checks run.
    QApplication::processEvents();
    EXPECT_EQ(panel->CveFuncionario(), QStringLiteral("T09"));
    EXPECT_EQ(texto("LblArea"), QStringLiteral("T09 Área sin domicilio"));
    // The area's NULL address and telephones come out as empty labels.
    EXPECT_EQ(texto("LblDomicilio"), QString());
    EXPECT_EQ(texto("LblTelefonos"), QString());
}

INSTANCIA_EN_MOTORES(PanelAcuerdo);
INSTANCIA_EN_MOTORES(PanelFuncionario);

}  // namespace
