/*
 * Checks the shared image buttons and the MensajeTemporal panel. The buttons are created through
 * their BotonImagen subclasses, then checked for name, caption, tooltip, validation flag, icon,
 * sizing, clicks and the default-button role. The panel test checks its design-time texts, that
 * muestra shows and centres it, and that oculta hides it while keeping the last legend.
 */
#include "controls/BotonesComunes.h"
#include "controls/MensajeTemporal.h"
#include "support/PruebaTramiq.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class BotonesComunesTest : public PruebaTramiq {};

TEST_F(BotonesComunesTest, CadaBotonLlevaSuNombreTextoYAyuda)
{
    // Holds a button with the name, caption, tooltip and causaValidacion value it must carry.
    struct Caso {
        std::unique_ptr<BotonImagen> boton;
        const char* nombre;
        const char* texto;
        const char* ayuda;
        bool valida;
    };
    // The buttons are held by unique_ptr because QObjects cannot be copied; each Caso is moved
    // into the vector.
    std::vector<Caso> casos;
    // The '&' in each caption marks its keyboard mnemonic and is part of the text being compared.
    casos.push_back({std::make_unique<CmdAceptar>(), "CmdAceptar", "&Aceptar", "Confirmar acción", true});
    casos.push_back({std::make_unique<CmdCerrar>(), "CmdCerrar", "&Cerrar", "Cerrar el formulario", false});
    casos.push_back({std::make_unique<CmdCancelar>(), "CmdCancelar", "Cance&lar", "Limpiar Controles", true});
    casos.push_back({std::make_unique<CmdEliminar>(), "CmdEliminar", "&Eliminar", "Eliminar registro", true});
    casos.push_back({std::make_unique<CmdGuardar>(), "CmdGuardar", "&Guardar", "Almacenar los datos", true});
    casos.push_back(
        {std::make_unique<CmdImprimir>(), "CmdImprimir", "&Imprimir", "Enviar reporte a pantalla o impresora", true});
    casos.push_back({std::make_unique<CmdLimpiar>(), "CmdLimpiar", "&Limpiar", "Reestablecer campos", false});
    casos.push_back({std::make_unique<CmdSeleccionar>(), "CmdSeleccionar", "&Sel. Reg.", "Seleccionar y Cerrar", true});
    casos.push_back(
        {std::make_unique<CmdCambiaRegistro>(), "CmdCambiaRegistro", "&Otro Reg", "Consultar otro registro", true});
    casos.push_back(
        {std::make_unique<CmdConsultaVarios>(), "CmdConsultaVarios", "&Consultar", "Realizar Consulta", true});
    for (const Caso& c : casos) {
        EXPECT_EQ(c.boton->objectName(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(c.boton->text(), QString::fromUtf8(c.texto)) << c.nombre;
        EXPECT_EQ(c.boton->toolTip(), QString::fromUtf8(c.ayuda)) << c.nombre;
        EXPECT_EQ(c.boton->causaValidacion(), c.valida) << c.nombre;
        EXPECT_FALSE(c.boton->icon().isNull()) << c.nombre;
    }
    // Only the first button, CmdAceptar, is checked against the 53 by 53 size.
    EXPECT_EQ(casos[0].boton->size(), QSize(53, 53));
}

TEST_F(BotonesComunesTest, ConservaSuAnchoYSoloCreceCuandoElTextoNoCabe)
{
    // The stand-in font's metrics vary with the machine's font set: what holds
    // everywhere is the design width as a floor and the caption shown whole.
    const auto cabe = [](const BotonImagen& b) {
        // A caption fits when its advance plus the button's text margin is no more than the width.
        return b.fontMetrics().horizontalAdvance(QStringLiteral("Imprimir")) + BotonImagen::kMargenTexto <= b.width();
    };
    CmdImprimir imprimir;
    // The floor is 54 rather than an exact width, because the font's metrics differ between
    // machines.
    EXPECT_GE(imprimir.width(), 54);
    EXPECT_EQ(imprimir.height(), 53);
    EXPECT_TRUE(cabe(imprimir));
    QFont grande = imprimir.font();
    grande.setPointSize(30);
    imprimir.setFont(grande);
    // At 30 points the caption needs more than 120 pixels, so the width grows while the height
    // stays at 53.
    EXPECT_GT(imprimir.width(), 120);
    EXPECT_EQ(imprimir.height(), 53);
    EXPECT_TRUE(cabe(imprimir));
}

TEST_F(BotonesComunesTest, UnBotonDeshabilitadoNoLevantaClick)
{
    QWidget host;
    auto* guardar = new CmdGuardar(&host);
    host.show();
    QSignalSpy clics(guardar, &BotonImagen::Click);
    // The click comes after disabling, so the count of 0 shows that a disabled button raises no
    // Click.
    guardar->setEnabled(false);
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 0);
    guardar->setEnabled(true);
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
}

TEST_F(BotonesComunesTest, AceptarEsElBotonPorOmisionDeSuDialogo)
{
    QDialog d;
    auto* capa = new QVBoxLayout(&d);
    auto* caja = new QLineEdit(&d);
    auto* aceptar = new CmdAceptar(&d);
    capa->addWidget(caja);
    capa->addWidget(aceptar);
    d.show();
    caja->setFocus();
    QSignalSpy clics(aceptar, &BotonImagen::Click);
    // Return in the line edit goes to the dialog's default button, which must be CmdAceptar, and
    // raises one Click.
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(clics.count(), 1);
}

class MensajeTemporalTest : public PruebaTramiq {};

TEST_F(MensajeTemporalTest, MuestraLaUltimaLeyendaYSeOculta)
{
    QWidget host;
    host.resize(600, 400);
    auto* espera = new MensajeTemporal(&host);
    host.show();
    EXPECT_FALSE(espera->isVisible());
    auto* proceso = espera->findChild<QLabel*>(QStringLiteral("LblProceso"));
    EXPECT_EQ(proceso->text(), QStringLiteral("Leyenda en tiempo de diseño"));
    EXPECT_EQ(espera->findChild<QLabel*>(QStringLiteral("LblLeyenda2"))->text(),
              QStringLiteral("Espere un momento por favor ...."));
    // The legend set here is replaced by the text passed to muestra, which is what LblProceso
    // shows.
    espera->setLeyendaProceso(QStringLiteral("Generando reporte...."));
    espera->muestra(QStringLiteral("Consulta en proceso..."));
    EXPECT_TRUE(espera->isVisible());
    EXPECT_EQ(proceso->text(), QStringLiteral("Consulta en proceso..."));
    // Once shown, the panel's centre matches the centre of its 600 by 400 host.
    EXPECT_EQ(espera->geometry().center(), host.rect().center());
    espera->oculta();
    EXPECT_FALSE(espera->isVisible());
    // Hiding leaves the last legend in place.
    EXPECT_EQ(proceso->text(), QStringLiteral("Consulta en proceso..."));
}

}  // namespace
