/*
 * GUI tests for attaching scanned files to a matter and viewing them. FrmAdjuntarArchivos enables
 * CmdAdjuntar only once its panel has found a matter; the dialog that button opens lists the JPEGs
 * of the folder named by the setting Carpetas/ArchivosEscaneados and links the chosen names.
 * FrmAdjuntar takes a folio and year directly and links through AdjuntaArchivos.
 * FrmVerArchivosAdjuntos lists the linked names and shows or opens only files that resolve inside
 * that folder. Every message box is answered by a reply queued on dialogos before the click that
 * raises it. AdjuntosSinRespuesta runs on PostgreSQL only and loses the answer to the COMMIT.
 */
#include "controls/DatosCapturaInicial.h"
#include "platform/settings/Ajustes.h"
#include "registration/Adjuntos.h"
#include "registration/FrmAdjuntar.h"
#include "registration/FrmAdjuntarArchivos.h"
#include "registration/FrmVerArchivosAdjuntos.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/SesionPorElPaso.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using dialogos::Respuesta;

class FrmAdjuntosPrueba : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The login "captura" is the one that heads the refusal messages below.
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol01"));
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_TRUE(fuera.isValid());
        // TearDown blanks this setting again, so a later test never sees a temporary folder that
        // has been removed.
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.path());
        // An 8x8 image saved as JPEG three times gives real files for the lists and the viewer to
        // load.
        QImage foto(8, 8, QImage::Format_RGB32);
        foto.fill(Qt::red);
        for (const char* nombre : {"oficio.jpg", "anexo.jpg", "tercero.jpg"})
            ASSERT_TRUE(foto.save(carpeta.filePath(QString::fromLatin1(nombre)), "JPG"));
        ASSERT_TRUE(foto.save(fuera.filePath("ajeno.jpg"), "JPG"));
        // The link sits inside the folder but points outside it; its result is not checked, and
        // the viewer test relies on it.
        QFile::link(fuera.filePath("ajeno.jpg"), carpeta.filePath("liga.jpg"));
        folio = prueba::capturaAsunto(conexion(), "2026").folio;
    }
    void TearDown() override
    {
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), QString());
        PruebaConBase::TearDown();
    }
    // Selects the single item with exactly this name, then clicks CmdAgregar. A failing ASSERT
    // only leaves this helper, not the test.
    static void agrega(QDialog& d, const QString& nombre)
    {
        auto* archivos = d.findChild<QListWidget*>(QStringLiteral("Archivos"));
        const auto items = archivos->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        archivos->setCurrentItem(items.first());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAgregar")), Qt::LeftButton);
    }
    static void guarda(QDialog& d)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdGuardar")), Qt::LeftButton);
    }

    // Both temporary folders and their files go away with the fixture.
    QTemporaryDir carpeta;
    QTemporaryDir fuera;
    QString folio;
};

TEST_P(FrmAdjuntosPrueba, AdjuntarNecesitaUnAsuntoEncontradoYLigaDosArchivos)
{
    FrmAdjuntarArchivos f;
    auto* adjuntar = f.findChild<QPushButton*>(QStringLiteral("CmdAdjuntar"));
    EXPECT_FALSE(adjuntar->isEnabled());
    f.Panel()->AsignaFolioAControl(folio);
    f.Panel()->RecuperaDatos();
    ASSERT_TRUE(adjuntar->isEnabled());
    // The callback is queued before the click, and it drives the dialog that the click opens.
    dialogos->respondePantalla([](QDialog& d) {
        auto* archivos = d.findChild<QListWidget*>(QStringLiteral("Archivos"));
        QStringList vistos;
        for (int i = 0; i < archivos->count(); ++i)
            vistos << archivos->item(i)->text();
        // The list is expected to be sorted by name and to leave out liga.jpg, which resolves
        // outside the folder.
        EXPECT_EQ(vistos, QStringList({"anexo.jpg", "oficio.jpg", "tercero.jpg"}));
        agrega(d, "oficio.jpg");
        agrega(d, "anexo.jpg");
        guarda(d);
        // After a successful store, Guardar turns off.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("CmdGuardar"))->isEnabled());
    });
    QTest::mouseClick(adjuntar, Qt::LeftButton);
    // anexo comes before oficio although oficio was added first, so the stored names come back
    // sorted by name.
    EXPECT_EQ(ArchivosDelAsunto(conexion(), folio, "2026"), QStringList({"anexo.jpg", "oficio.jpg"}));
}

TEST_P(FrmAdjuntosPrueba, UnArchivoYaAdjuntoDeshaceLaSeleccionYLoNombra)
{
    QString enCurso;
    // This links anexo.jpg beforehand, so the dialog below meets a name that is already linked.
    AdjuntaArchivos(conexion(), folio, "2026", {"anexo.jpg"}, enCurso);
    FrmAdjuntar d(folio, "2026");
    agrega(d, "oficio.jpg");
    agrega(d, "anexo.jpg");
    EXPECT_EQ(dialogos->mensajes.size(), 0u);
    // The reply is queued only now, because adding two distinct files raised no message.
    dialogos->responde(Respuesta::Aceptar);
    agrega(d, "anexo.jpg");
    EXPECT_EQ(dialogos->mensajes.back().texto, "El archivo ya fue seleccionado");
    EXPECT_EQ(dialogos->mensajes.back().titulo, "TramiqNV");
    // The repeated choice is refused, and the selection keeps its two entries.
    EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("LstArchivos"))->count(), 2);
    dialogos->responde(Respuesta::Aceptar);
    guarda(d);
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        QStringLiteral(
            "captura\r\rNo es posible adjuntar los archivos debido a que el archivo: anexo.jpg ya se habían adjuntado, elimínelo de la selección y vuelva a intentar. :("));
    EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("CmdGuardar"))->isEnabled());
    // The batch is refused as a whole: oficio.jpg is not linked either, and Guardar stays on for
    // another try.
    EXPECT_EQ(ArchivosDelAsunto(conexion(), folio, "2026"), QStringList({"anexo.jpg"}));
    // A depth of 0 shows the refused store left no transaction open.
    EXPECT_EQ(conexion().transactionDepth(), 0);
}

TEST_P(FrmAdjuntosPrueba, SinSeleccionOSinCarpetaNoSeGuardaNada)
{
    {
        FrmAdjuntar d(folio, "2026");
        dialogos->responde(Respuesta::Aceptar);
        guarda(d);
        EXPECT_EQ(dialogos->mensajes.back().texto, "Seleccione al menos un archivo. ;)");
    }
    // A folder that does not exist is reported while the dialog is being built, and Guardar starts
    // off.
    ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.filePath("no-existe"));
    dialogos->responde(Respuesta::Aceptar);
    FrmAdjuntar d(folio, "2026");
    EXPECT_TRUE(dialogos->mensajes.back().texto.contains(
        QStringLiteral("La ubicación donde se encuentran los archivos digitalizados no esta disponible")));
    EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("CmdGuardar"))->isEnabled());
}

TEST_P(FrmAdjuntosPrueba, ElVisorMuestraYAbreSoloArchivosDeLaCarpeta)
{
    // A name stored by other means, pointing outside the folder through a link.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, '2026', ?)"),
        {folio, "liga.jpg"});
    QString enCurso;
    AdjuntaArchivos(conexion(), folio, "2026", {"oficio.jpg"}, enCurso);
    FrmVerArchivosAdjuntos v(folio, "2026");
    auto* lista = v.findChild<QListWidget*>(QStringLiteral("lista"));
    ASSERT_EQ(lista->count(), 2);
    auto* imprimir = v.findChild<QPushButton*>(QStringLiteral("CmdImprimir"));

    // With nothing chosen, Imprimir answers with a message and opens nothing.
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(imprimir, Qt::LeftButton);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());

    lista->setCurrentRow(0);
    // Sorting by name puts liga.jpg first.
    ASSERT_EQ(lista->currentItem()->text(), "liga.jpg");
    dialogos->responde(Respuesta::Aceptar);
    emit lista->itemClicked(lista->currentItem());
    EXPECT_EQ(dialogos->mensajes.back().texto,
              "El archivo liga.jpg no es un archivo JPEG de la carpeta de archivos digitalizados. :(");
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(imprimir, Qt::LeftButton);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());

    lista->setCurrentRow(1);
    emit lista->itemClicked(lista->currentItem());
    EXPECT_FALSE(v.findChild<QLabel*>(QStringLiteral("Imagen"))->pixmap().isNull());
    QTest::mouseClick(imprimir, Qt::LeftButton);
    // The file is handed to the desktop by its canonical path inside the folder.
    EXPECT_EQ(escritorio.archivosAbiertos,
              QStringList({QFileInfo(carpeta.filePath("oficio.jpg")).canonicalFilePath()}));
}

TEST_P(FrmAdjuntosPrueba, UnArchivoLigadoQueYaNoEstaEnLaCarpetaSeReportaComoFaltante)
{
    QString enCurso;
    AdjuntaArchivos(conexion(), folio, "2026", {"anexo.jpg", "oficio.jpg"}, enCurso);
    ASSERT_TRUE(QFile::remove(carpeta.filePath("anexo.jpg")));
    FrmVerArchivosAdjuntos v(folio, "2026");
    auto* lista = v.findChild<QListWidget*>(QStringLiteral("lista"));
    ASSERT_EQ(lista->item(0)->text(), "anexo.jpg");

    // oficio.jpg is shown first so that the later check proves the missing file clears the image
    // instead of leaving the previous one.
    lista->setCurrentRow(1);
    emit lista->itemClicked(lista->currentItem());
    lista->setCurrentRow(0);
    dialogos->responde(Respuesta::Aceptar);
    emit lista->itemClicked(lista->currentItem());
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "El archivo anexo.jpg ya no está en la carpeta de archivos digitalizados: pudo haber sido movido o borrado. :(");
    EXPECT_TRUE(v.findChild<QLabel*>(QStringLiteral("Imagen"))->pixmap().isNull());
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("CmdImprimir")), Qt::LeftButton);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());
}

TEST_P(FrmAdjuntosPrueba, SinArchivosElVisorLoDiceYOcultaImprimir)
{
    dialogos->responde(Respuesta::Aceptar);
    FrmVerArchivosAdjuntos v(folio, "2026");
    EXPECT_EQ(dialogos->mensajes.back().texto, "El Folio no tiene Archivos Adjuntos");
    EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Ninguno);
    // isVisibleTo is used because the dialog itself is never shown.
    EXPECT_FALSE(v.findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->isVisibleTo(&v));
}

INSTANCIA_EN_MOTORES(FrmAdjuntosPrueba);

class AdjuntosSinRespuesta : public FrmAdjuntosPrueba {};

// Linking the files reaches the server, which commits it or not, and its
// answer is lost on the way back: the clerk is told that nobody knows whether
// they were linked. Guardar again finds out first: linked already, they are
// not linked again, never "ya se habían adjuntado"; not linked, they are now.
// A server gone is told by its cause, not in the client library's words.
TEST_P(AdjuntosSinRespuesta, ElSiguienteGuardarAveriguaAntesDeAdjuntar)
{
    // The session's traffic passes through sesion.paso, which can lose the answer to a chosen
    // statement after it reached the server (llega) or before.
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        // The second round captures a fresh matter, so that the links from the first round do not
        // count toward it.
        const QString asunto = llega ? folio : prueba::capturaAsunto(conexion(), "2026").folio;
        FrmAdjuntar d(asunto, "2026");
        agrega(d, "oficio.jpg");
        agrega(d, "anexo.jpg");
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Aceptar);
        guarda(d);
        // The count of lost answers adds up over the rounds, so each round must lose exactly one.
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral(
            "captura\r\rNo se sabe si los archivos se adjuntaron: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Guardar» de nuevo: Tramiq revisará primero cuáles quedaron adjuntos y no los adjuntará dos veces.\r\rDetalle para el administrador: ")))
            << dialogos->mensajes[0].texto.toStdString();
        // Landed, the commit left both files linked; not landed, it left none.
        EXPECT_EQ(ArchivosDelAsunto(conexion(), asunto, "2026").size(), llega ? 2 : 0);
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("CmdGuardar"))->isEnabled());

        guarda(d);
        // Still one message means the retry stored silently; in particular it did not refuse the
        // names as already linked.
        EXPECT_EQ(dialogos->mensajes.size(), 1u) << dialogos->mensajes.back().texto.toStdString();
        QStringList ligados = ArchivosDelAsunto(conexion(), asunto, "2026");
        ligados.sort();
        EXPECT_EQ(ligados, QStringList({"anexo.jpg", "oficio.jpg"}));
    }

    FrmAdjuntar d(prueba::capturaAsunto(conexion(), "2026").folio, "2026");
    agrega(d, "tercero.jpg");
    // The link is cut outright, and the message must name the server and not repeat the client
    // library's text.
    sesion.paso.corta();
    dialogos->responde(Respuesta::Aceptar);
    guarda(d);
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(
        QStringLiteral("captura\r\rNo es posible adjuntar los archivos. :(\r\rEl servidor de la base de datos (")))
        << dialogos->mensajes.back().texto.toStdString();
}

INSTANCIA_EN_POSTGRES(AdjuntosSinRespuesta);

}  // namespace
