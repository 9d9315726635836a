/*
 * Tests the report preview window: its fixed layout and controls, page navigation and zoom, the
 * background page count, printing, and the thread that frees the report's rows. abre builds the
 * same generated rows twice. One copy is laid out in full by compone into completo as the
 * reference. The other is a shared Composicion handed to the viewer, which lays out pages on
 * demand while it counts them in the background. Shown pages are compared at 100% zoom with the
 * reference page drawn at the viewer's DPI. The 4000-row tests rely on the count still running
 * when they first look.
 */
#include "controls/FrmVerReporte.h"
#include "controls/MensajeTemporal.h"
#include "platform/desktop/Memoria.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "support/Fuentes.h"
#include "support/PruebaTramiq.h"
#include "support/TestigoDeHilo.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>

using namespace reportes;

namespace {

class VistaPreviaDelReporte : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        // Stops when the reports' test font is missing, since every comparison draws pages with
        // it.
        ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    }

    // The report of that many rows: as the preview gets it, and every page laid out at once.
    void abre(int filas)
    {
        const db::Recordset datos = reportesprueba::filas(filas, {QStringLiteral("Centro"), QStringLiteral("Norte")});
        // completo and reporte share the same data, selection and fixed moment, so their pages can
        // be compared one to one.
        completo = compone(plantilla(), datos, seleccion(), momento());
        reporte = composicion(datos);
        vista.CRViewer1->setReportSource(reporte);
        vista.show();
    }
    static Plantilla plantilla() { return cargaPlantilla(reportesprueba::rutaFixture(reportesprueba::Plantilla)); }
    static Seleccion seleccion() { return {{QStringLiteral("*"), QDate(2026, 1, 1)}, std::nullopt, {}, {}}; }
    static QDateTime momento() { return {QDate(2026, 12, 14), QTime(9, 30)}; }
    static std::shared_ptr<Composicion> composicion(db::Recordset datos)
    {
        return std::make_shared<Composicion>(plantilla(), std::move(datos), seleccion(), momento());
    }
    // Waits up to 20000 ms for the count. An ASSERT inside this helper returns only from the
    // helper, so the calling test goes on.
    void esperaElConteo()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return vista.CRViewer1->conteoCompleto(); }, 20000));
    }

    QString pagina() const { return vista.findChild<QLabel*>(QStringLiteral("LblPagina"))->text(); }
    QPushButton* boton(const char* nombre) const { return vista.findChild<QPushButton*>(QString::fromLatin1(nombre)); }
    void pulsa(const char* nombre)
    {
        QPushButton* b = boton(nombre);
        // Streams the name on failure, so a missing button is identified.
        ASSERT_NE(b, nullptr) << nombre;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The page shown is the full draw's page.
    void muestraLaPaginaCompleta(int i)
    {
        // Leaves the viewer at 100% zoom, because imagenDePagina draws at that scale for the given
        // DPI.
        vista.CRViewer1->fijaZoom(100);
        EXPECT_EQ(vista.CRViewer1->imagenActual(),
                  imagenDePagina(completo, completo.paginas[i], vista.CRViewer1->logicalDpiX()))
            << "página " << i + 1;
    }

    Documento completo;
    std::shared_ptr<Composicion> reporte;
    // Members are destroyed in reverse order of declaration: vista first, then the reporte
    // pointer, then completo.
    FrmVerReporte vista;
};

}  // namespace

TEST_F(VistaPreviaDelReporte, MuestraLaVentanaConSusControles)
{
    abre(5);
    EXPECT_EQ(vista.windowTitle(), QStringLiteral("Vista previa del reporte"));
    // Equal minimum and maximum sizes keep the window fixed at 798 by 540. There is no close or
    // minimize button.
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
    EXPECT_FALSE(vista.mensajeTemporal->isVisible());
}

TEST_F(VistaPreviaDelReporte, RecorreLasPaginasYMuestraLasMismasQueSeImprimen)
{
    // 200 rows give more than three pages. The count is waited out before the label is checked, so
    // the total is final.
    abre(200);
    esperaElConteo();
    const int total = int(completo.paginas.size());
    ASSERT_GT(total, 3);
    EXPECT_EQ(pagina(), QStringLiteral("Página 1 de %1").arg(total));
    // The whole page width fits the window at first.
    EXPECT_LT(vista.CRViewer1->imagenActual().width(), vista.CRViewer1->width());
    muestraLaPaginaCompleta(0);

    pulsa("CmdPaginaSiguiente");
    EXPECT_EQ(pagina(), QStringLiteral("Página 2 de %1").arg(total));
    muestraLaPaginaCompleta(1);
    pulsa("CmdUltimaPagina");
    EXPECT_EQ(pagina(), QStringLiteral("Página %1 de %1").arg(total));
    // Next is disabled on the last page, and Previous on the first.
    EXPECT_FALSE(boton("CmdPaginaSiguiente")->isEnabled());
    pulsa("CmdPaginaAnterior");
    EXPECT_EQ(vista.CRViewer1->paginaActual(), total - 2);
    pulsa("CmdPrimeraPagina");
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 0);
    EXPECT_FALSE(boton("CmdPaginaAnterior")->isEnabled());

    vista.CRViewer1->fijaZoom(100);
    const int ancho = vista.CRViewer1->imagenActual().width();
    vista.CRViewer1->fijaZoom(200);
    // Double zoom doubles the width, within 2 pixels of rounding. Zoom 0 returns to fitting the
    // page within the viewer's width.
    EXPECT_NEAR(vista.CRViewer1->imagenActual().width(), 2 * ancho, 2);
    vista.CRViewer1->fijaZoom(0);
    EXPECT_LT(vista.CRViewer1->imagenActual().width(), vista.CRViewer1->width());
}

TEST_F(VistaPreviaDelReporte, LaPrimeraPaginaSeVeAntesDeContarLasDemasYLasDemasSonLasDelDibujoCompleto)
{
    abre(4000);
    const int total = int(completo.paginas.size());
    ASSERT_GT(total, 100);
    // Shown before the count ends: the first page whole, its foot without the total yet.
    EXPECT_FALSE(vista.CRViewer1->conteoCompleto());
    EXPECT_LT(vista.CRViewer1->totalPaginas(), total);
    EXPECT_TRUE(pagina().startsWith(QStringLiteral("Página 1 de "))) << pagina().toStdString();
    EXPECT_TRUE(pagina().endsWith(QStringLiteral("…"))) << pagina().toStdString();
    QStringList primera = completo.paginas[0].textos();
    // The viewer's first page equals the reference, except that its foot shows "Página 1" where
    // the reference shows "Página 1 de N".
    primera.replace(primera.indexOf(QStringLiteral("Página 1 de %1").arg(total)), QStringLiteral("Página 1"));
    EXPECT_EQ(reporte->pagina(0).textos(), primera);
    // The next pages come as they are asked for, while the count goes on.
    pulsa("CmdPaginaSiguiente");
    pulsa("CmdPaginaSiguiente");
    // Two clicks reach index 2 without waiting for the count.
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 2);

    esperaElConteo();
    EXPECT_EQ(vista.CRViewer1->totalPaginas(), total);
    EXPECT_EQ(pagina(), QStringLiteral("Página 3 de %1").arg(total));
    muestraLaPaginaCompleta(2);
    // After the count, these pages are checked: the first, the second, the middle one and the last
    // two.
    for (const int i : {0, 1, total / 2, total - 2, total - 1}) {
        vista.CRViewer1->muestraPagina(i);
        muestraLaPaginaCompleta(i);
    }
}

TEST_F(VistaPreviaDelReporte, LaUltimaPaginaEsperaElConteoConElPanelYSePuedeCancelar)
{
    abre(4000);
    const int total = int(completo.paginas.size());
    // Starts from index 1, so the test can check that cancelling keeps that page.
    pulsa("CmdPaginaSiguiente");
    // Stopped at the panel's first repaint: the page shown stays, and so does the count's state.
    QString avance;
    // Scheduled before the click, because the click returns only after the wait ends. The timer
    // can fire only in the event loop turned during that wait, where it reads the bar and presses
    // cancel.
    QTimer::singleShot(0, &vista, [&] {
        EXPECT_TRUE(vista.mensajeTemporal->isVisible());
        avance = vista.mensajeTemporal->findChild<QProgressBar*>(QStringLiteral("BarraAvance"))->text();
        QTest::mouseClick(vista.mensajeTemporal->findChild<QPushButton*>(QStringLiteral("CmdCancelarProceso")),
                          Qt::LeftButton);
    });
    pulsa("CmdUltimaPagina");
    EXPECT_TRUE(avance.startsWith(QStringLiteral("Contando páginas: "))) << avance.toStdString();
    EXPECT_FALSE(vista.mensajeTemporal->isVisible());
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 1);
    EXPECT_FALSE(vista.CRViewer1->conteoCompleto());
    EXPECT_TRUE(pagina().startsWith(QStringLiteral("Página 2 de "))) << pagina().toStdString();

    // Without a cancel, the same button waits the count out and lands on the last page.
    pulsa("CmdUltimaPagina");
    EXPECT_FALSE(vista.mensajeTemporal->isVisible());
    EXPECT_EQ(pagina(), QStringLiteral("Página %1 de %1").arg(total));
    muestraLaPaginaCompleta(total - 1);
}

// ">|" while the pages are still counted waits for the count, in slices
// between which the window's loop turns (a timer fires and finds the count
// going on), and then shows the last page.
TEST_F(VistaPreviaDelReporte, LaUltimaPaginaDuranteElConteoEsperaConLaVentanaVivaYLlegaAlFinal)
{
    abre(4000);
    const int total = int(completo.paginas.size());
    ASSERT_FALSE(vista.CRViewer1->conteoCompleto());
    // The pages known at each turn of the loop while the panel shows.
    QList<int> vueltas;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &vista, [&] {
        if (vista.mensajeTemporal->isVisible())
            vueltas << vista.CRViewer1->totalPaginas();
    });
    // A zero interval fires on every turn of the loop. It is started before the click and stopped
    // after it returns.
    reloj.start(0);
    pulsa("CmdUltimaPagina");
    reloj.stop();
    ASSERT_FALSE(vueltas.isEmpty()) << "the loop did not turn during the count";
    EXPECT_LT(vueltas.last(), total);
    EXPECT_TRUE(std::is_sorted(vueltas.begin(), vueltas.end()));
    EXPECT_FALSE(vista.mensajeTemporal->isVisible());
    EXPECT_EQ(vista.CRViewer1->paginaActual(), total - 1);
    EXPECT_EQ(pagina(), QStringLiteral("Página %1 de %1").arg(total));
    muestraLaPaginaCompleta(total - 1);
}

TEST_F(VistaPreviaDelReporte, CadaVezQueSeMuestraEmpiezaEnLaPrimeraPagina)
{
    abre(200);
    pulsa("CmdUltimaPagina");
    // Hiding and showing again returns to index 0, even after the last page was shown.
    vista.hide();
    vista.show();
    EXPECT_EQ(vista.CRViewer1->paginaActual(), 0);
}

TEST_F(VistaPreviaDelReporte, EscapeYEnterCierranComoCerrar)
{
    abre(5);
    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        vista.show();
        // Events are processed so the window is really shown before each key is sent.
        QCoreApplication::processEvents();
        ASSERT_TRUE(vista.isVisible());
        QTest::keyClick(&vista, tecla);
        EXPECT_FALSE(vista.isVisible()) << tecla;
    }
}

TEST_F(VistaPreviaDelReporte, ImprimeEnLaImpresoraPredeterminadaOAvisaQueNoHay)
{
    abre(200);
    pulsa("CmdImprimirReporte");
    EXPECT_EQ(escritorio.impresiones, QStringList{reportesprueba::Titulo});
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_FALSE(vista.mensajeTemporal->isVisible());

    // Without a default printer, the error is answered in advance, nothing new is printed, and the
    // window stays open.
    escritorio.hayImpresora = false;
    dialogos->responde(dialogos::Respuesta::Aceptar);
    pulsa("CmdImprimirReporte");
    EXPECT_EQ(escritorio.impresiones.size(), 1);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral("No hay una impresora predeterminada")));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_TRUE(vista.isVisible());
}

// Closing the preview leaves the report's rows to the memory's thread, as a
// grid's: a long report's close does not wait for them.
TEST_F(VistaPreviaDelReporte, AlCerrarseLasFilasDelReporteSeLiberanFueraDelHiloDeVentanas)
{
    TestigoDeHilo testigo;
    const db::Recordset base = reportesprueba::filas(3, {QStringLiteral("Centro")});
    QStringList campos;
    for (int i = 0; i < base.numCampos(); ++i)
        campos << base.nombreCampo(i);
    // A witness value from testigo is added to each of the three rows as a "Testigo" column, so
    // fields and values stay aligned.
    QVector<QVariantList> filas = base.filas();
    for (QVariantList& fila : filas)
        fila << testigo.campo();
    {
        // The inner block destroys otra once its single page has been counted.
        FrmVerReporte otra;
        otra.CRViewer1->setReportSource(
            composicion(db::Recordset(campos << QStringLiteral("Testigo"), std::move(filas))));
        otra.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return otra.CRViewer1->conteoCompleto(); }, 20000));
        EXPECT_EQ(otra.CRViewer1->totalPaginas(), 1);
    }
    // After pending memory work ends, there is one witness record per row, none from the test's
    // thread.
    memoria::esperaLoPendiente();
    const QList<Qt::HANDLE> hilos = testigo.hilos();
    ASSERT_EQ(hilos.size(), 3);
    for (const Qt::HANDLE hilo : hilos)
        EXPECT_NE(hilo, QThread::currentThreadId());
}
