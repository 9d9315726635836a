#include "controls/FrmVerReporte.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "support/PruebaTramiq.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace reportes;

namespace {

class VistaPreviaDelReporte : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        const Plantilla p = cargaPlantilla(reportesprueba::rutaFixture(reportesprueba::Plantilla));
        documento = std::make_shared<const Documento>(
            compone(p, reportesprueba::filas(200, {QStringLiteral("Centro"), QStringLiteral("Norte")}),
                    {{QStringLiteral("*"), QDate(2026, 1, 1)}, std::nullopt, {}}, QDateTime(QDate(2026, 12, 14), QTime(9, 30))));
        vista.CRViewer1->setReportSource(documento);
        vista.show();
        QCoreApplication::processEvents();
    }

    QString pagina() const { return vista.findChild<QLabel*>(QStringLiteral("LblPagina"))->text(); }
    void pulsa(const char* boton)
    {
        auto* b = vista.findChild<QPushButton*>(QString::fromLatin1(boton));
        ASSERT_NE(b, nullptr) << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    std::shared_ptr<const Documento> documento;
    FrmVerReporte vista;
};

}  // namespace

TEST_F(VistaPreviaDelReporte, MuestraLaVentanaConSusControles)
{
    EXPECT_EQ(vista.windowTitle(), QStringLiteral("Vista previa del reporte"));
    EXPECT_EQ(vista.size(), QSize(798, 540));
    EXPECT_EQ(vista.minimumSize(), vista.maximumSize());
    EXPECT_FALSE(vista.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(vista.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(vista.findChild<reportes::VisorReporte*>(QStringLiteral("CRViewer1")), vista.CRViewer1);
    EXPECT_EQ(vista.CmdCerrar->objectName(), QStringLiteral("CmdCerrar"));
    EXPECT_EQ(vista.CmdCerrar->text(), QStringLiteral("&Cerrar"));
    EXPECT_EQ(vista.CmdCerrar->toolTip(), QStringLiteral("Cerrar ésta pantalla"));
    EXPECT_TRUE(vista.CmdCerrar->isDefault());
    EXPECT_NE(vista.findChild<QLabel*>(QStringLiteral("Image1")), nullptr);
}

TEST_F(VistaPreviaDelReporte, RecorreLasPaginasYMuestraLasMismasQueSeImprimen)
{
    const int total = int(documento->paginas.size());
    ASSERT_GT(total, 3);
    EXPECT_EQ(pagina(), QStringLiteral("Página 1 de %1").arg(total));
    // The whole page width fits the window at first.
    EXPECT_LT(vista.CRViewer1->imagenActual().width(), vista.CRViewer1->width());
    vista.CRViewer1->fijaZoom(100);
    const int ppp = vista.CRViewer1->logicalDpiX();
    EXPECT_EQ(vista.CRViewer1->imagenActual(), imagenDePagina(*documento, 0, ppp));

    pulsa("CmdPaginaSiguiente");
    EXPECT_EQ(pagina(), QStringLiteral("Página 2 de %1").arg(total));
    EXPECT_EQ(vista.CRViewer1->imagenActual(), imagenDePagina(*documento, 1, ppp));
    pulsa("CmdUltimaPagina");
    EXPECT_EQ(pagina(), QStringLiteral("Página %1 de %1").arg(total));
    EXPECT_FALSE(vista.findChild<QPushButton*>(QStringLiteral("CmdPaginaSiguiente"))->isEnabled());
    pulsa("CmdPaginaAnterior");
    EXPECT_EQ(vista.CRViewer1->paginaActual(), total - 2);
    pulsa("CmdPrimeraPagina");
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 0);
    EXPECT_FALSE(vista.findChild<QPushButton*>(QStringLiteral("CmdPaginaAnterior"))->isEnabled());

    vista.CRViewer1->fijaZoom(100);
    const int ancho = vista.CRViewer1->imagenActual().width();
    vista.CRViewer1->fijaZoom(200);
    EXPECT_NEAR(vista.CRViewer1->imagenActual().width(), 2 * ancho, 2);
    vista.CRViewer1->fijaZoom(0);
    EXPECT_LT(vista.CRViewer1->imagenActual().width(), vista.CRViewer1->width());
}

TEST_F(VistaPreviaDelReporte, CadaVezQueSeMuestraEmpiezaEnLaPrimeraPagina)
{
    pulsa("CmdUltimaPagina");
    vista.hide();
    vista.show();
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 0);
}

TEST_F(VistaPreviaDelReporte, EscapeYEnterCierranComoCerrar)
{
    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        vista.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(vista.isVisible());
        QTest::keyClick(&vista, tecla);
        EXPECT_FALSE(vista.isVisible()) << tecla;
    }
}

TEST_F(VistaPreviaDelReporte, ImprimeEnLaImpresoraPredeterminadaOAvisaQueNoHay)
{
    pulsa("CmdImprimirReporte");
    EXPECT_EQ(escritorio.impresiones, QStringList{reportesprueba::Titulo});
    EXPECT_TRUE(dialogos->mensajes.empty());

    escritorio.hayImpresora = false;
    dialogos->responde(dialogos::Respuesta::Aceptar);
    pulsa("CmdImprimirReporte");
    EXPECT_EQ(escritorio.impresiones.size(), 1);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral("No hay una impresora predeterminada")));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_TRUE(vista.isVisible());
}
