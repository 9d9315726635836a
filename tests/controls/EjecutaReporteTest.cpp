/*
 * Runs EjecutaReporte end to end on a report template copied into a temporary program folder, with
 * a main window, its status bar and a MensajeTemporal panel in place. A run may ask printer,
 * screen or cancel through the dialog stub. Answers are queued before the call, and the returned
 * string names the choice, or is empty when the run fails or is refused. vigila samples the
 * panel's progress bar from a zero-interval timer, which fires only when the run lets the event
 * loop turn, and it can press Cancelar at a chosen stage. Each test ends with
 * revisaQueTerminoLimpio.
 */
#include "controls/EjecutaReporte.h"
#include "controls/AvisoDeEspera.h"
#include "controls/FrmVerReporte.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "platform/reportengine/VisorReporte.h"
#include "platform/settings/Ajustes.h"
#include "support/BaseDePrueba.h"
#include "support/Fuentes.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace reportes;

namespace {

// The hint posted to the status bar while a run works. revisaQueTerminoLimpio expects exactly this
// text, followed by an empty message.
const QString kAyuda = QStringLiteral(
    "El tiempo de respuesta depende de la capacidad de su pc, del tráfico en la red y de los criterios seleccionados. ;)");
// The opening of each file or parameter failure message. The error number and its text follow the
// two \r.
const QString kErrorReporte = QStringLiteral(
    "No es posible imprimir el reporte. Por favor anota el error y verificalo con el personal de informática antes de intentarlo nuevamente.\r\r");

class CorridaDeReporte : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // A fatal assertion in SetUp stops the test before its body runs when the report's font is
        // missing.
        ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
        comoDuenioDelEsquema(reportesprueba::creaTabla);
        // The previous folder is saved so that TearDown can restore it.
        carpetaAnterior_ = ajustes::carpetaPrograma();
        // The template is copied into the temporary folder, which then becomes the program folder,
        // so report names resolve there.
        ASSERT_TRUE(QFile::copy(reportesprueba::rutaFixture(reportesprueba::Plantilla),
                                programa_.filePath(reportesprueba::Plantilla)));
        ajustes::fijaCarpetaPrograma(programa_.path());
        ventana.statusBar()->setObjectName(QStringLiteral("BarraEstado"));
        // Records every status bar message, including the empty one sent when it is cleared, so
        // the whole sequence can be compared.
        QObject::connect(ventana.statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& texto) { barra << texto; });
        // The session's main window is the one whose status bar receives the hint.
        Generales::sesion().VentanaPrincipal = &ventana;
        ventana.show();
    }

    void TearDown() override
    {
        // The folder is restored before the base TearDown so the setting does not carry over to
        // later tests.
        ajustes::fijaCarpetaPrograma(carpetaAnterior_);
        PruebaConBase::TearDown();
    }

    // The panel gone, the hint shown while working and cleared afterwards.
    void revisaQueTerminoLimpio()
    {
        EXPECT_FALSE(espera->isVisible());
        // The panel's label must read its resting text once the run is over.
        EXPECT_EQ(espera->findChild<QLabel*>(QStringLiteral("LblProceso"))->text(),
                  QStringLiteral("Generando reporte...."));
        // Exactly two messages, the hint and then the empty string that clears it; an extra or
        // missing one fails.
        EXPECT_EQ(barra, (QStringList{kAyuda, QString()}));
        EXPECT_TRUE(ventana.statusBar()->currentMessage().isEmpty());
    }

    // Matters enough for some tens of pages, in the area the selection names.
    void muchasFilas(int n)
    {
        // All rows go in one transaction, committed at the end.
        db::Transaction t(conexion());
        for (int i = 0; i < n; ++i)
            conexion().ejecuta(QStringLiteral("INSERT INTO PruebaReporte (Area, Folio, Fecha, Resumen, Importe) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {QStringLiteral("O'Higgins"), QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')),
                                QDateTime(QDate(2026, 6, 1), QTime(9, 0)), QStringLiteral("Solicitud de apoyo"), 10});
        t.commit();
    }

    // Matters of two areas by folio: Este, Oeste, then Este again from the
    // second chunk of rows on, with a third still to read.
    void areasQueRegresan()
    {
        db::Transaction t(conexion());
        for (int i = 0; i < 2500; ++i)
            conexion().ejecuta(QStringLiteral("INSERT INTO PruebaReporte (Area, Folio, Fecha, Resumen, Importe) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {i < 1200 || i >= 1500 ? QStringLiteral("Este") : QStringLiteral("Oeste"),
                                QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')),
                                QDateTime(QDate(2026, 6, 1), QTime(9, 0)), QStringLiteral("Solicitud de apoyo"), 10});
        t.commit();
    }

    // Each text the panel's bar shows while the run works; the first that
    // starts with `detenerEn` (once the printer-or-screen question was asked,
    // with `trasLaPregunta`) makes the panel's "Cancelar" clicked.
    QStringList vigila(const std::function<void()>& corre, const QString& detenerEn = {}, bool trasLaPregunta = false)
    {
        QStringList vistos;
        // A zero-interval timer fires each time the event loop turns while EjecutaReporte works,
        // so it samples the bar from inside the run.
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* barra = espera->findChild<QProgressBar*>(QStringLiteral("BarraAvance"));
            // Skips a hidden panel or bar and any text equal to the last one recorded.
            // vistos.value(-1) on an empty list is an empty QString, so a nonempty first text is
            // always recorded.
            if (!espera->isVisible() || !barra->isVisible() || vistos.value(vistos.size() - 1) == barra->text())
                return;
            vistos << barra->text();
            // With trasLaPregunta, a nonempty message log is taken as the question having been
            // asked.
            if (!detenerEn.isEmpty() && barra->text().startsWith(detenerEn) &&
                (!trasLaPregunta || !dialogos->mensajes.empty()))
                QTest::mouseClick(espera->findChild<QPushButton*>(QStringLiteral("CmdCancelarProceso")),
                                  Qt::LeftButton);
        });
        // The timer lives on the stack of this function, so it samples only during this run.
        vigia.start();
        corre();
        return vistos;
    }

    // The parameters are the area and a start date, with no query of their own and no query
    // values.
    const Seleccion seleccion{{QStringLiteral("O'Higgins"), QDate(2026, 1, 1)}, std::nullopt, {}, {}};
    QMainWindow ventana;
    // The panel is a child of ventana and lives as long as the window does.
    MensajeTemporal* espera = new MensajeTemporal(&ventana);
    QStringList barra;

private:
    QTemporaryDir programa_;
    QString carpetaAnterior_;
};

}  // namespace

TEST_P(CorridaDeReporte, ImpresoraImprimeSinPreguntarMas)
{
    dialogos->responde(dialogos::Respuesta::Si);
    // A leading backslash on the name still finds the template in the program folder.
    EXPECT_EQ(EjecutaReporte(QStringLiteral("\\") + reportesprueba::Plantilla, seleccion, espera),
              QStringLiteral("Impresora"));
    // Choosing the printer sends one print job, logged by the report's title.
    EXPECT_EQ(escritorio.impresiones, QStringList{reportesprueba::Titulo});
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("Pelarix"));
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, PantallaAbreLaVistaPreviaConSusPaginas)
{
    dialogos->responde(dialogos::Respuesta::No);
    bool revisada = false;
    // The callback receives the dialog the run shows, and the run returns only after the dialog is
    // closed inside it.
    dialogos->respondePantalla([&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        ASSERT_NE(vista, nullptr);
        // By the time the preview shows, the panel and the hint are gone.
        EXPECT_FALSE(espera->isVisible());
        EXPECT_TRUE(ventana.statusBar()->currentMessage().isEmpty());
        const auto reporte = vista->CRViewer1->reportSource();
        ASSERT_TRUE(reporte);
        const Documento documento = reporte->documento();
        // The selection's area and date leave a single page, which holds folio 00003 but not
        // 00001.
        ASSERT_EQ(documento.paginas.size(), 1);
        const QStringList t = documento.paginas[0].textos();
        EXPECT_TRUE(t.contains(QStringLiteral("00003")));
        EXPECT_FALSE(t.contains(QStringLiteral("00001")));
        // The viewer has rendered the current page image by the time the dialog shows.
        EXPECT_FALSE(vista->CRViewer1->imagenActual().isNull());
        vista->CmdCerrar->click();
        revisada = true;
    });
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Pantalla"));
    EXPECT_TRUE(revisada);
    // The stub logs the preview by its window title.
    EXPECT_EQ(dialogos->pantallas, QStringList{QStringLiteral("Vista previa del reporte")});
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, NoArrancaDosVecesMientrasCorre)
{
    dialogos->responde(dialogos::Respuesta::No);
    dialogos->respondePantalla([&](QDialog& d) {
        // A call made while the first run still shows its preview returns empty at once, asking
        // and showing nothing.
        EXPECT_TRUE(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera).isEmpty());
        EXPECT_EQ(dialogos->mensajes.size(), 1u) << "la segunda corrida preguntó o mostró algo";
        d.reject();
    });
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Pantalla"));
    // Once finished, a new run goes ahead.
    barra.clear();
    dialogos->responde(dialogos::Respuesta::Cancelar);
    // A new run, answered Cancelar, goes ahead, so the first run released its busy state when it
    // returned.
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Cancelar"));
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, CancelarNoHaceNadaMas)
{
    dialogos->responde(dialogos::Respuesta::Cancelar);
    // Cancelar ends the run after the question, with no print and no preview.
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Cancelar"));
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    EXPECT_EQ(dialogos->mensajes.size(), 1u);
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, SinImpresoraLoDice)
{
    // With no default printer, choosing the printer still returns "Impresora", but nothing is
    // printed and an error box shows, answered by the queued Aceptar.
    escritorio.hayImpresora = false;
    dialogos->responde(dialogos::Respuesta::Si);
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Impresora"));
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_TRUE(dialogos->mensajes[1].texto.startsWith(QStringLiteral("No hay una impresora predeterminada")));
    EXPECT_EQ(dialogos->mensajes[1].icono, dialogos::Icono::Error);
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, CadaFallaSeMuestraConElTextoDeErrorYSinPreguntar)
{
    // Each case gives the report name, the selection and the start the error text must have. Names
    // that leave the program folder, upward or absolute, fail as ErrorArchivo "El nombre". A
    // missing file fails as "No se encontró", and a "*" parameter without its date fails as
    // ErrorParametro.
    const struct {
        QString archivo;
        Seleccion seleccion;
        QString inicio;
    } casos[] = {
        {QStringLiteral("NoExiste.rpt"),
         {},
         kErrorReporte + QString::number(ErrorArchivo) + QStringLiteral(" No se encontró")},
        {QStringLiteral("..\\") + reportesprueba::Plantilla,
         {},
         kErrorReporte + QString::number(ErrorArchivo) + QStringLiteral(" El nombre")},
        {QStringLiteral("/tmp/") + reportesprueba::Plantilla,
         {},
         kErrorReporte + QString::number(ErrorArchivo) + QStringLiteral(" El nombre")},
        {reportesprueba::Plantilla,
         {{QStringLiteral("*")}, std::nullopt, {}},
         kErrorReporte + QString::number(ErrorParametro) + QStringLiteral(" Falta el valor")},
        // The database's own words go only to the detail line.
        {reportesprueba::Plantilla,
         {{QStringLiteral("*"), QDate(2026, 1, 1)}, QStringLiteral("SELECT * FROM NoExiste"), {}},
         QStringLiteral(
             "No es posible imprimir el reporte.\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: error 1002: ")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        // The message log and the bar record are reset for each case, since revisaQueTerminoLimpio
        // compares the whole record.
        dialogos->mensajes.clear();
        barra.clear();
        dialogos->responde(dialogos::Respuesta::Aceptar);
        // Each failure returns an empty string and shows only the error box, without the printer
        // question.
        EXPECT_TRUE(EjecutaReporte(c.archivo, c.seleccion, espera).isEmpty());
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
        EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("Tramiq"));
        EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(c.inicio)) << dialogos->mensajes[0].texto.toStdString();
        revisaQueTerminoLimpio();
    }
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
}

TEST_P(CorridaDeReporte, UnReporteLargoDiceCuantoLlevaYDetenidoNoImprimeNada)
{
    muchasFilas(1000);
    const auto corre = [&] {
        dialogos->responde(dialogos::Respuesta::Si);
        EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Impresora"));
    };
    // The run is stopped once while counting pages and once while printing; either way nothing
    // reaches the printer.
    for (const QString& detenerEn : {QStringLiteral("Contando páginas: "), QStringLiteral("Imprimiendo página ")}) {
        SCOPED_TRACE(detenerEn.toStdString());
        barra.clear();
        const QStringList vistos = vigila(corre, detenerEn, true);
        ASSERT_FALSE(vistos.isEmpty());
        // The last text seen is the stage where Cancelar was pressed, so the run stopped there
        // without moving to a later stage.
        EXPECT_TRUE(vistos.last().startsWith(detenerEn)) << vistos.join(" | ").toStdString();
        EXPECT_TRUE(escritorio.impresiones.isEmpty());
        // Only the question is logged: stopping shows no message of its own.
        EXPECT_EQ(dialogos->mensajes.size(), 1u) << "solo la pregunta";
        dialogos->mensajes.clear();
        revisaQueTerminoLimpio();
    }
    // Left alone, it reads, gathers the rows by group, counts, then prints page after page.
    barra.clear();
    const QStringList vistos = vigila(corre);
    EXPECT_EQ(escritorio.impresiones, QStringList{reportesprueba::Titulo});
    qsizetype desde = 0;
    for (const QString& paso : {QStringLiteral("Leyendo los datos: "), QStringLiteral("Agrupando las filas: "),
                                QStringLiteral("Contando páginas: "), QStringLiteral("Imprimiendo página ")}) {
        // Finds each stage at or after the previous one, so the four stages must appear in this
        // order, though each may repeat.
        while (desde < vistos.size() && !vistos[desde].startsWith(paso))
            ++desde;
        ASSERT_LT(desde, vistos.size()) << paso.toStdString() << ": " << vistos.join(" | ").toStdString();
    }
    EXPECT_TRUE(vistos[0].startsWith(QStringLiteral("Leyendo los datos: "))) << vistos.join(" | ").toStdString();
    // The last text counts the pages against a total, as in "Imprimiendo página 3 de 12".
    EXPECT_TRUE(vistos.last().contains(QRegularExpression(QStringLiteral("^Imprimiendo página \\d+ de \\d+$"))))
        << vistos.join(" | ").toStdString();
    revisaQueTerminoLimpio();
}

TEST_P(CorridaDeReporte, MientrasLeeLosDatosDiceCuantoLlevaYDetenidaNoMuestraNadaMas)
{
    // A read that lasts as long as it is let: a count to two thousand million.
    const Seleccion lenta{seleccion.parametros,
                          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "SELECT * FROM PruebaReporte WHERE (SELECT count(*) FROM n) > 0"),
                          {2000000000}};
    // The program's own notice would come after a second: the panel stands in for it.
    EsperaEnPantalla delPrograma;
    // delPrograma is installed as the connection's wait observer, and the run must hand it back
    // unchanged.
    conexion().observaEsperas(&delPrograma);
    bool huboAviso = false;
    QTimer vigiaDelAviso;
    vigiaDelAviso.setInterval(0);
    QObject::connect(&vigiaDelAviso, &QTimer::timeout,
                     [&] { huboAviso = huboAviso || ventana.findChild<AvisoDeEspera*>() != nullptr; });
    vigiaDelAviso.start();
    const QStringList vistos =
        vigila([&] { EXPECT_TRUE(EjecutaReporte(reportesprueba::Plantilla, lenta, espera).isEmpty()); },
               QStringLiteral("Leyendo los datos: 1 s"));
    vigiaDelAviso.stop();
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.first(), QStringLiteral("Leyendo los datos: 0 s")) << vistos.join(" | ").toStdString();
    EXPECT_EQ(vistos.last(), QStringLiteral("Leyendo los datos: 1 s")) << vistos.join(" | ").toStdString();
    EXPECT_FALSE(huboAviso);
    EXPECT_EQ(conexion().observadorDeEsperas(), &delPrograma);
    // Nothing asked, shown or printed.
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
    revisaQueTerminoLimpio();
    // The stopped query must not leave the connection busy, and the second connection is used to
    // check this.
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
    // The connection serves the next run.
    barra.clear();
    dialogos->responde(dialogos::Respuesta::Cancelar);
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Cancelar"));
    // The observer is removed so the connection keeps no pointer to the local delPrograma after
    // the test.
    conexion().observaEsperas(nullptr);
}

TEST_P(CorridaDeReporte, CerrarLaVistaPreviaTerminaLaLecturaDeSusFilas)
{
    muchasFilas(2500);
    Seleccion porGrupo = seleccion;
    // A grouped report over 2500 rows, so the preview opens while rows remain unread, and closing
    // it must end that read.
    porGrupo.porGrupo = true;
    dialogos->responde(dialogos::Respuesta::No);
    bool revisada = false;
    dialogos->respondePantalla([&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        ASSERT_NE(vista, nullptr);
        ASSERT_TRUE(vista->CRViewer1->reportSource());
        EXPECT_FALSE(vista->CRViewer1->imagenActual().isNull());
        vista->CmdCerrar->click();
        revisada = true;
    });
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, porGrupo, espera), QStringLiteral("Pantalla"));
    EXPECT_TRUE(revisada);
    revisaQueTerminoLimpio();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

TEST_P(CorridaDeReporte, UnaFallaAlLeerElRestoCierraLaVistaPreviaConSuMensaje)
{
    muchasFilas(2500);
    // Past folio 01500 a value overflows on both engines, after the first chunk came.
    Seleccion conFalla{seleccion.parametros,
                       QStringLiteral("SELECT Area, Folio, Fecha, Resumen, "
                                      "Importe + abs(CASE WHEN Folio > ? THEN -9223372036854775807 - 1 ELSE 0 END) "
                                      "AS Importe FROM PruebaReporte WHERE Area = ?"),
                       {QStringLiteral("01500"), QStringLiteral("O'Higgins")}};
    conFalla.porGrupo = true;
    dialogos->responde(dialogos::Respuesta::No);
    bool revisada = false;
    dialogos->respondePantalla([&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        ASSERT_NE(vista, nullptr);
        // The count goes on in the background; the last page waits for all of it.
        if (vista->CRViewer1->reportSource())
            vista->CRViewer1->muestraUltimaPagina();
        EXPECT_FALSE(vista->CRViewer1->reportSource());
        EXPECT_TRUE(vista->CRViewer1->imagenActual().isNull());
        EXPECT_FALSE(vista->mensajeTemporal->isVisible());
        EXPECT_FALSE(d.isVisible());
        revisada = true;
    });
    // Answers the error box that follows the closing of the preview.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // The run still returns "Pantalla", because the choice was made before the failure.
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, conFalla, espera), QStringLiteral("Pantalla"));
    EXPECT_TRUE(revisada);
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(dialogos->mensajes[1].icono, dialogos::Icono::Error);
    EXPECT_TRUE(dialogos->mensajes[1].texto.startsWith(QStringLiteral(
        "No es posible imprimir el reporte.\r\rLa base de datos respondió con un error que Tramiq no esperaba.")))
        << dialogos->mensajes[1].texto.toStdString();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

// A grouped report gathers its rows by group before its first page, in
// slices with the panel saying so; stopped there, nothing is asked nor shown.
TEST_P(CorridaDeReporte, AgrupaLasFilasConElPanelYDetenidaNoPreguntaNada)
{
    muchasFilas(1000);
    // No answer is queued: stopping while the rows are grouped must end the run before the
    // question is asked.
    const QStringList vistos =
        vigila([&] { EXPECT_TRUE(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera).isEmpty()); },
               QStringLiteral("Agrupando las filas: "));
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_TRUE(vistos.last().startsWith(QStringLiteral("Agrupando las filas: "))) << vistos.join(" | ").toStdString();
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
    revisaQueTerminoLimpio();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

// Holds back the preview's count in the background (its timer's ticks) while
// it lives, so that the test, not the clock, says how far the count goes.
class SinConteoDeFondo : public QObject {
public:
    // Installed on the application, the filter sees every event of every object while it lives.
    SinConteoDeFondo() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Returning true swallows timer events only for a QTimer whose parent is a VisorReporte;
        // all other events pass through.
        return e->type() == QEvent::Timer && qobject_cast<QTimer*>(o) && qobject_cast<VisorReporte*>(o->parent());
    }
};

// A click of the clerk's on the window while the rows are gathered waits for
// the run: it reaches its button once the run has returned to the loop, and
// the run itself goes on to its question meanwhile.
TEST_P(CorridaDeReporte, UnClicMientrasAgrupaLlegaAlTerminarLaCorrida)
{
    muchasFilas(1000);
    // The button is the window's central widget, so the click has a real target during the run.
    auto* boton = new QPushButton(QStringLiteral("Consultar"), &ventana);
    ventana.setCentralWidget(boton);
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++clics; });
    bool clicado = false;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* barra = espera->findChild<QProgressBar*>(QStringLiteral("BarraAvance"));
        if (clicado || !espera->isVisible() || !barra->isVisible() ||
            !barra->text().startsWith(QStringLiteral("Agrupando las filas: ")))
            return;
        clicado = true;
        // The click is sent once, the first time the bar reads the grouping stage.
        QTest::mouseClick(boton, Qt::LeftButton);
    });
    vigia.start();
    dialogos->responde(dialogos::Respuesta::Cancelar);
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, seleccion, espera), QStringLiteral("Cancelar"));
    vigia.stop();
    ASSERT_TRUE(clicado);
    // The click is held while the run works, so no handler has run by the time EjecutaReporte
    // returns.
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(dialogos->mensajes.size(), 1u) << "la pregunta de impresora o pantalla";
    // Delivering the posted DeferredDelete events releases the held click, which then reaches the
    // button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(clics, 1);
    revisaQueTerminoLimpio();
}

// The preview closed while its count gathers rows that came back to their
// group lets the report go, its read closed, and nothing more is shown.
TEST_P(CorridaDeReporte, CerrarLaVistaPreviaMientrasAgrupaLaSueltaSinMostrarMas)
{
    areasQueRegresan();
    // Keeps the preview's background count still, so the loop below moves it forward step by step.
    const SinConteoDeFondo sinConteo;
    Seleccion porFolio{seleccion.parametros,
                       QStringLiteral("SELECT Area, Folio, Fecha, Resumen, Importe FROM PruebaReporte ORDER BY Folio"),
                       {}};
    porFolio.porGrupo = true;
    dialogos->responde(dialogos::Respuesta::No);
    // A weak_ptr observes the report's release without keeping the report alive.
    std::weak_ptr<Composicion> suelta;
    dialogos->respondePantalla([&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        ASSERT_NE(vista, nullptr);
        const std::shared_ptr<Composicion> reporte = vista->CRViewer1->reportSource();
        ASSERT_TRUE(reporte);
        suelta = reporte;
        // The count goes on until the group comes back.
        while (!reporte->agrupando())
            ASSERT_FALSE(reporte->cuentaDurante(std::chrono::milliseconds(0)));
        EXPECT_FALSE(reporte->datosCompletos());
        vista->CmdCerrar->click();
    });
    EXPECT_EQ(EjecutaReporte(reportesprueba::Plantilla, porFolio, espera), QStringLiteral("Pantalla"));
    QCoreApplication::processEvents();
    // Expired, so nothing else still held the report once the preview closed.
    EXPECT_TRUE(suelta.expired());
    EXPECT_EQ(dialogos->mensajes.size(), 1u) << "solo la pregunta";
    EXPECT_EQ(dialogos->pantallas.size(), 1);
    revisaQueTerminoLimpio();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

// Supplies the parameters for the CorridaDeReporte cases, which run only once they are
// instantiated.
INSTANCIA_EN_MOTORES(CorridaDeReporte);
