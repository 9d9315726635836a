/*
 * Walks one matter end to end through four screens, each opened by its menu name through
 * pantallas::abre. Before each open call, a callback is queued with dialogos->respondePantalla; it
 * fills in the screen and presses its buttons when the screen appears. The capture screen yields
 * the folio, and each later screen loads that folio with AsignaFolioAControl followed by
 * RecuperaDatos. Nested callbacks answer the copy, attach and viewer sub-screens that a button on
 * the outer screen opens. A small JPEG in a temporary folder, set as the scanned-files setting, is
 * the file that gets attached and finally opened.
 */
#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "nucleo/Pantallas.h"
#include "platform/settings/Ajustes.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

using dialogos::Respuesta;

// Finds a descendant by object name and type; findChild returns null when nothing matches, so
// every lookup depends on the screens keeping these object names.
template <typename T>
T* hijo(QWidget& w, const char* nombre)
{
    return w.findChild<T*>(QString::fromLatin1(nombre));
}
// Clicks through QTest, so the button's own clicked path runs rather than a direct slot call.
void clic(QWidget& w, const char* boton)
{
    QTest::mouseClick(hijo<QPushButton>(w, boton), Qt::LeftButton);
}

// Parameterized by INSTANCIA_EN_MOTORES at the end of the file; the database setup comes from
// PruebaConBase.
class Recorrido : public PruebaConBase {};

// A clerk captures a matter, routes it with a copy, attaches a scanned file
// from the folder and views it, each screen opened as the main window opens it.
TEST_P(Recorrido, CapturaTurnaAdjuntaYVeUnAsunto)
{
    iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol01"));
    // The folder holds just one image, which is why the attach screen later picks row 0 and the
    // viewer expects exactly one entry.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.path());
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    ASSERT_TRUE(foto.save(carpeta.filePath("oficio 7.jpg"), "JPG"));

    QString folio;
    // Queued before pantallas::abre so that the answer is already waiting when the capture screen
    // shows.
    dialogos->respondePantalla([&](QDialog& d) {
        auto* cat = hijo<CmbCatTipoAsunto>(d, "CmbCatTipoAsuntos");
        cat->categorias()->setListIndex(0);
        cat->tipos()->setListIndex(0);
        hijo<CmbClaveDescrip>(d, "CmbTipoDocto")->setListIndex(0);
        hijo<CmbClaveDescrip>(d, "CmbOrigenDocto")->setListIndex(0);
        hijo<QComboBox>(d, "CmbNombreSuscriptor")->setEditText(QStringLiteral("Vecinos Unidos"));
        hijo<CmbClaveDescrip>(d, "CmbGenero")->setListIndex(2);
        hijo<CmbMuniLoca>(d, "CmbMuniLocaSuscriptor")->municipios()->setListIndex(0);
        hijo<CmbMuniLoca>(d, "CmbMuniLocaSuscriptor")->localidades()->setListIndex(0);
        teclea(hijo<QLineEdit>(d, "TxtNombre"), "Comité de Vecinos");
        hijo<CmbMuniLoca>(d, "CmbMuniLocaInteresado")->municipios()->setListIndex(0);
        hijo<CmbMuniLoca>(d, "CmbMuniLocaInteresado")->localidades()->setListIndex(0);
        teclea(hijo<QTextEdit>(d, "RtbAsunto"), "Piden alumbrado público");
        // The Yes for the save confirmation is queued before the click that asks for it.
        dialogos->responde(Respuesta::Si);
        clic(d, "CmdGuardar");
        // Read after saving because this folio is what every later screen loads; the first capture
        // on a fresh base is expected to be 00001.
        folio = hijo<Folio>(d, "MskFolio")->folio();
        clic(d, "CmdCerrar");
    });
    pantallas::abre(QStringLiteral("MnuCapturaAsunto"), nullptr);
    ASSERT_EQ(folio, "00001");

    dialogos->respondePantalla([&](QDialog& d) {
        auto* panel = hijo<DatosCapturaInicial>(d, "DatosCapturaInicial");
        panel->AsignaFolioAControl(folio);
        panel->RecuperaDatos();
        hijo<CmbClaveDescrip>(d, "CmbFuncionario")->EstableceElementoDerecha(QStringLiteral("002"), 3);
        // Answers the copy screen that CmdTurnarCopia opens; ticking row 3 is what the
        // CopiaFuncionario check below expects to find as key 004.
        dialogos->respondePantalla([](QDialog& copia) {
            auto* lista = hijo<QListWidget>(copia, "LstFuncionarios");
            lista->item(3)->setCheckState(Qt::Checked);
            clic(copia, "CmdAceptar");
        });
        clic(d, "CmdTurnarCopia");
        clic(d, "CmdGuardar");
        clic(d, "CmdCerrar");
    });
    pantallas::abre(QStringLiteral("MnuTurnarAsunto"), nullptr);
    // TURNADOA is the status a routing to a normal area leaves behind.
    EXPECT_EQ(prueba::columna(conexion(), {folio, "2026"}, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT CveFuncionario FROM CopiaFuncionario WHERE Folio = ?"), {folio})
                  .texto("CveFuncionario"),
              "004");

    dialogos->respondePantalla([&](QDialog& d) {
        auto* panel = hijo<DatosCapturaInicial>(d, "DatosCapturaInicial");
        panel->AsignaFolioAControl(folio);
        panel->RecuperaDatos();
        // Answers the attach screen opened by CmdAdjuntar: it takes the only listed file, adds it
        // and saves.
        dialogos->respondePantalla([](QDialog& adjuntar) {
            auto* archivos = hijo<QListWidget>(adjuntar, "Archivos");
            archivos->setCurrentRow(0);
            clic(adjuntar, "CmdAgregar");
            clic(adjuntar, "CmdGuardar");
            clic(adjuntar, "CmdCerrar");
        });
        clic(d, "CmdAdjuntar");
        clic(d, "CmdCerrar");
    });
    pantallas::abre(QStringLiteral("MnuAdjuntarArchivo"), nullptr);

    dialogos->respondePantalla([&](QDialog& d) {
        auto* panel = hijo<DatosCapturaInicial>(d, "DatosCapturaInicial");
        panel->AsignaFolioAControl(folio);
        panel->RecuperaDatos();
        // itemClicked is emitted by hand because setCurrentRow does not emit it; the viewer acts
        // on the clicked item before CmdImprimir.
        dialogos->respondePantalla([](QDialog& visor) {
            auto* lista = hijo<QListWidget>(visor, "lista");
            ASSERT_EQ(lista->count(), 1);
            lista->setCurrentRow(0);
            emit lista->itemClicked(lista->item(0));
            clic(visor, "CmdImprimir");
        });
        clic(d, "CmdArchivosAdjuntos");
        clic(d, "CmdCerrar");
    });
    pantallas::abre(QStringLiteral("MnuTurnarAsunto"), nullptr);
    // Both sides use canonical paths, so links or relative parts in the temporary folder's path
    // cannot make equal files compare unequal.
    EXPECT_EQ(escritorio.archivosAbiertos,
              QStringList({QFileInfo(carpeta.filePath("oficio 7.jpg")).canonicalFilePath()}));
    // Zero pending answers means every queued screen and message was actually shown.
    EXPECT_EQ(dialogos->pendientes(), 0);
    // Clears the setting so later tests do not point at a folder that QTemporaryDir deletes on
    // exit.
    ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), QString());
}

INSTANCIA_EN_MOTORES(Recorrido);

}  // namespace
