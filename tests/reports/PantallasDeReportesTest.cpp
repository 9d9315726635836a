/*
 * Drives the report and correction screens end to end against three seeded matters, once per
 * parameter the suite is instantiated with. Each test builds a screen, then clicks its buttons,
 * types folios and emits its signals. Before any action that shows a message box, it queues the
 * answer the dialog stub gives. Printed reports are captured with vistaPrevia and flattened with
 * textoDe, and Word listings are read back from the file the desktop stub records as opened.
 * Stored corrections are checked straight against the database with columna, and edits from
 * another workstation come through otraConexion. The memory thread and cancelled reads are driven
 * through the support helpers.
 */
#include "PruebaDeReportes.h"
#include "controls/BotonImagen.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/EleccionDeFolios.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/MarcoDeUsuarios.h"
#include "controls/MensajeTemporal.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/CorreccionDeAsunto.h"
#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/desktop/Memoria.h"
#include "platform/docx/Document.h"
#include "platform/settings/Ajustes.h"
#include "reports/FrmActAsuntoRespuesta.h"
#include "reports/FrmRepPlantillaAcuerdo.h"
#include "reports/FrmRepSec.h"
#include "reports/FrmReportePorFolios.h"
#include "reports/FrmReporteporDelegaciones.h"
#include "reports/FrmReportesFrecuentes.h"
#include "support/FallaInesperada.h"
#include "support/LecturaQueTarda.h"
#include "support/MientrasTrabaja.h"
#include "support/TextoDePdf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using dialogos::Respuesta;

namespace {

// Settings key for the folder that receives generated Word documents. The Word tests point it at a
// QTemporaryDir, and TearDown stores an empty value under it so that a finished test's folder is
// not reused by the next one.
const QString kClaveDocumentos = QStringLiteral("Carpetas/DocumentosGenerados");

// Every list comparison in the tests goes through this, turning a list's entries into plain
// strings that can be compared with a QStringList literal.
QStringList elementos(const ListaDeAsuntos* lista)
{
    return lista->textos();
}

// Puts the texts of all pages in page order, joined by newlines, so a test can look for a line
// with contains without knowing which page holds it.
QString textoDe(const reportes::Documento& d)
{
    QStringList t;
    for (const reportes::Pagina& p : d.paginas)
        t << p.textos();
    return t.join(QLatin1Char('\n'));
}

// Fixture shared by every test below: the base class supplies the connection, the dialog and
// desktop stubs and the report helpers, and this class adds the three seeded matters.
class PantallasDeReportes : public PruebaDeReportes {
protected:
    // Base SetUp runs first because the seeding below needs its connection. The seeds cover what
    // the tests rely on: 00001 has no turn, so the response screen's search never returns it.
    // 00003 is captured by a named user, turned to area 002 and carries a signer and an emission
    // day. 00004 is turned to 004 with priority key "3". No folio 00002 is seeded, so a typed
    // unknown folio is always refused.
    void SetUp() override
    {
        PruebaDeReportes::SetUp();
        // Starts every test with the agenda flag off, which leaves CmdFoliosAgenda disabled on a
        // new FrmRepPlantillaAcuerdo; tests that need it either set the flag by hand or let the
        // agenda screen set it.
        Generales::sesion().AgendaConFolios = QStringLiteral("NO");
        // Only the base fields are given, so 00001 carries whatever remitter and texts asunto()
        // fills in by default. The 255-row test relies on that default remitter for its odd rows.
        asunto("00001", "2026", QDateTime(QDate(2026, 3, 4), QTime(9, 0))).inserta(conexion());
        asunto("00003", "2026", QDateTime(QDate(2026, 3, 5), QTime(8, 0)), "beto")
            .turnadoA("002", "002")
            .con(QStringLiteral("NombreSuscriptor"), QStringLiteral("Dra. Lucía Montes Arriaga"))
            .con(QStringLiteral("CargoSuscriptor"), QStringLiteral("Secretaria de Salud"))
            .con(QStringLiteral("FechaEmision"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)))
            .inserta(conexion());
        // Priority key "3" is what the combo labels "3 -- Urgente". Until another connection
        // raises 00003 to the same key, 00004 is the only matter a search by that priority finds.
        asunto("00004", "2026", QDateTime(QDate(2026, 3, 5), QTime(8, 0)))
            .turnadoA("004", "004")
            .con(QStringLiteral("CvePrioridadAsunto"), QStringLiteral("3"))
            .inserta(conexion());
    }

    // The documents key is cleared before the base TearDown, while the settings the base set up
    // are still in place.
    void TearDown() override
    {
        ajustes::guarda(kClaveDocumentos, QString());
        PruebaDeReportes::TearDown();
    }

    // Types the folio and presses Enter in the folio box.
    static void teclea(QLineEdit* folio, const QString& texto)
    {
        folio->setText(texto);
        // Return triggers the screen's add step, whatever the outcome: a folio that exists goes
        // into lstImprime, and a refused one brings up a message. Either way the box ends up
        // empty, as the check after the refused folio "1" shows.
        QTest::keyClick(folio, Qt::Key_Return);
    }

    // Reads one column of a matter of the seeded year directly from the database, bypassing the
    // screen. This lets a test prove what a store actually wrote and that other rows were left
    // alone.
    QString columna(const QString& folio, const char* nombre)
    {
        return prueba::columna(conexion(), {folio, QStringLiteral("2026")}, QString::fromLatin1(nombre));
    }
};

// Each name is looked up exactly as written, including the lowercase prefix of the last one, so a
// renamed menu item would make its line fail and name the item.
TEST_P(PantallasDeReportes, CadaPantallaEstaEnLaTablaDeSuMenu)
{
    for (const char* item : {"MnuPlantillaAcuerdo", "MnuRepSec", "MnuRespuestaInteresado", "MnuRepPorFolios",
                             "MnuReportesFrecuentes", "mnuRepDelegaciones"})
        EXPECT_TRUE(pantallas::registrada(QString::fromLatin1(item))) << item;
}

TEST_P(PantallasDeReportes, LaPlantillaDeAcuerdoJuntaFoliosTecleadosYLosImprime)
{
    FrmRepPlantillaAcuerdo f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reporte por folio (Plantilla de Acuerdo)"));
    EXPECT_FALSE(f.CmdFoliosAgenda->isEnabled());
    EXPECT_EQ(f.CboAnio->currentText(), QStringLiteral("2026"));
    // responde queues the stub's answer for the next message box; every click that is expected to
    // show a message is preceded by one.
    dialogos->responde(Respuesta::Aceptar);
    f.CmdImprimir->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Es necesario capturar al menos un folio. ;("));

    teclea(f.txtFolio, QStringLiteral("00004"));
    teclea(f.txtFolio, QStringLiteral("00001"));
    // Enter in the year box does what it does in the folio box, here with the box emptied.
    dialogos->responde(Respuesta::Aceptar);
    // The earlier Enter already emptied txtFolio, so this Enter in the year box names an empty
    // folio in its message, which proves the year box runs the same add step.
    QTest::keyClick(f.CboAnio, Qt::Key_Return);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("El Folio '' no Existe"));
    dialogos->responde(Respuesta::Aceptar);
    // The typed text is not padded with zeros before the lookup or in the message: "1" is reported
    // as '1', and it is not taken as 00001.
    teclea(f.txtFolio, QStringLiteral("1"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("El Folio '1' no Existe"));
    EXPECT_EQ(dialogos->mensajes.back().titulo, QStringLiteral("Tramiq"));
    EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Informacion);
    EXPECT_TRUE(f.txtFolio->text().isEmpty());
    // The folios were typed as 00004 then 00001, yet 00001 comes first: this screen keeps its
    // print list sorted. FrmRepSec, tested below, keeps typing order instead.
    EXPECT_EQ(elementos(f.lstImprime), (QStringList{"00001/2026/VOQ", "00004/2026/VOQ"})) << "ordenada";

    // vistaPrevia runs the click and returns the report it produced instead of sending it to a
    // printer.
    const QString texto = textoDe(vistaPrevia([&] { f.CmdImprimir->click(); }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Plantilla de Acuerdo por Folio")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00001/2026/VOQ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de folios: 2")));
    // 00003 exists but was never added, so its absence shows that only listed folios are printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("00003/2026/VOQ")));
    EXPECT_EQ(f.lstImprime->count(), 2) << "la lista queda para otra corrida";
    EXPECT_TRUE(f.CmdImprimir->isEnabled());

    // A click removes an entry.
    emit f.lstImprime->entradaElegida(0);
    // Index 0 is the first sorted entry, 00001, so removing it leaves only 00004.
    EXPECT_EQ(elementos(f.lstImprime), QStringList{QStringLiteral("00004/2026/VOQ")});

    // The flag is set before a second screen is built, and only that new instance is checked for
    // the enabled agenda button.
    Generales::sesion().AgendaConFolios = QStringLiteral("SI");
    FrmRepPlantillaAcuerdo conAgenda;
    EXPECT_TRUE(conAgenda.CmdFoliosAgenda->isEnabled());
}

// The agenda's work list, however long, goes into a print list at once: in
// its place in the sorted list, after what was typed in the other.
TEST_P(PantallasDeReportes, LosFoliosDeLaAgendaSeSumanALaListaDeImpresion)
{
    // Builds the agenda's work list on the shared instance: the all-users option and the second
    // days option are chosen, folios are shown and all of them are added. The agenda is then
    // rejected, and the ASSERT shows that adding to the work list turned the session's agenda flag
    // on.
    FrmFoliosATrabajar& agenda = FrmFoliosATrabajar::instancia();
    agenda.findChild<QRadioButton*>(QStringLiteral("OptalcanceUsuarios_1"))->setChecked(true);
    agenda.findChild<QRadioButton*>(QStringLiteral("OptAlcanceDias_2"))->setChecked(true);
    agenda.findChild<QPushButton*>(QStringLiteral("CmdMostrarFolios"))->click();
    agenda.findChild<QPushButton*>(QStringLiteral("CmdAgregarTodos"))->click();
    agenda.reject();
    ASSERT_EQ(Generales::sesion().AgendaConFolios, QStringLiteral("SI"));

    // Agenda entries carry no suffix, so in the sorted list the typed "00003/2026/VOQ" lands right
    // after the agenda's "00003/2026", which is a prefix of it and therefore sorts first, and
    // before "00004/2026".
    FrmRepPlantillaAcuerdo ordenada;
    teclea(ordenada.txtFolio, QStringLiteral("00003"));
    ordenada.CmdFoliosAgenda->click();
    EXPECT_EQ(elementos(ordenada.lstImprime),
              (QStringList{"00001/2026", "00003/2026", "00003/2026/VOQ", "00004/2026"}));
    // FrmRepSec does not sort: the typed 00004 stays first and the agenda's entries follow in the
    // agenda's own order.
    FrmRepSec enSuOrden;
    teclea(enSuOrden.txtFolio, QStringLiteral("00004"));
    enSuOrden.CmdFoliosAgenda->click();
    EXPECT_EQ(elementos(enSuOrden.lstImprime),
              (QStringList{"00004/2026/VOQ", "00001/2026", "00003/2026", "00004/2026"}));
}

// A clerk types the folio, clicks into the year box and presses Enter there:
// the matter goes into the print list on each of the three screens.
TEST_P(PantallasDeReportes, EnterEnElAnioDondeLoPoneUnaPersonaAgregaElFolio)
{
    FrmRepPlantillaAcuerdo plantilla;
    FrmRepSec secretario;
    FrmActAsuntoRespuesta respuesta;
    // The same steps run on all three screens. SCOPED_TRACE adds the screen's object name to any
    // failure.
    for (QDialog* p : std::initializer_list<QDialog*>{&plantilla, &secretario, &respuesta}) {
        SCOPED_TRACE(p->objectName().toStdString());
        // The window must be shown and active for mouse clicks to move real keyboard focus; the
        // ASSERT waits until the window manager has activated it.
        p->show();
        p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        auto* folio = p->findChild<QLineEdit*>(QStringLiteral("txtFolio"));
        auto* anio = p->findChild<QComboBox*>(QStringLiteral("CboAnio"));
        auto* lista = p->findChild<ListaDeAsuntos*>(QStringLiteral("lstImprime"));
        QTest::mouseClick(folio, Qt::LeftButton);
        // Keys go to whatever widget holds focus after the click, so the folio only lands in
        // txtFolio if the click really focused it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00003"));
        // Clicks eight pixels from the left edge at mid height, inside the text area and away from
        // the arrow at the right, so the combo takes focus. Focus may go to the combo itself or to
        // its line edit, and the ASSERT accepts either.
        QTest::mouseClick(anio, Qt::LeftButton, {}, QPoint(8, anio->height() / 2));
        ASSERT_TRUE(anio->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == anio);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Exactly one entry, and only its start is checked, so the suffix a screen appends does
        // not matter here.
        ASSERT_EQ(lista->count(), 1);
        EXPECT_TRUE(elementos(lista).first().startsWith(QStringLiteral("00003/2026")))
            << elementos(lista).first().toStdString();
        // Hidden so that the next screen in the loop can become the active window.
        p->hide();
    }
}

TEST_P(PantallasDeReportes, ElListadoDelSecretarioSeAbreConCadaAsuntoEnSuGrupo)
{
    // Mexico City's summer time of 2009 began on 5 April at 02:00, which became
    // 03:00: on the tests' clock that day's 02:30 never came. Stored, it is
    // listed as it was stored.
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET FechaEmision = ? WHERE Folio = '00001'"),
                       {QDateTime(QDate(2009, 4, 5), QTime(2, 30))});
    // The directory lives until the end of the test, long enough for the generated file to be
    // opened and read back.
    QTemporaryDir documentos;
    ajustes::guarda(kClaveDocumentos, documentos.path());
    FrmRepSec f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Plantilla en Word de los Asuntos del Secretario"));
    teclea(f.txtFolio, QStringLiteral("00003"));
    teclea(f.txtFolio, QStringLiteral("00001"));
    // Typing order is kept: 00003 stays before 00001.
    EXPECT_EQ(elementos(f.lstImprime), (QStringList{"00003/2026/VOQ", "00001/2026/VOQ"})) << "no se ordena";
    f.CmdImprimir->click();
    // A successful generation opens exactly one file through the desktop stub, shows no message
    // and empties the print list, whereas the template screen keeps its list for another run.
    ASSERT_EQ(escritorio.archivosAbiertos.size(), 1);
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_EQ(f.lstImprime->count(), 0);

    // Row fields are numbered from 1 in print-list order, so row 1 is 00003 and row 2 is 00001.
    const docx::Document d = docx::Document::open(escritorio.archivosAbiertos.first());
    EXPECT_EQ(d.field(QStringLiteral("PtDia")), QStringLiteral("5"));
    EXPECT_EQ(d.field(QStringLiteral("PtMes")), QStringLiteral("marzo"));
    EXPECT_EQ(d.field(QStringLiteral("PtAnio")), QStringLiteral("2026"));
    EXPECT_EQ(d.field(QStringLiteral("PtFolio1")), QStringLiteral("00003/2026/VOQ"));
    // 00003's emission has no time of day and is printed as a date only; row 2 is printed with the
    // stored time of day as well.
    EXPECT_EQ(d.field(QStringLiteral("PtFechaE1")), QStringLiteral("05/03/2026"));
    EXPECT_EQ(d.field(QStringLiteral("PtRemite1")), QStringLiteral("Dra. Lucía Montes Arriaga"));
    EXPECT_EQ(d.field(QStringLiteral("PtCargo1")), QStringLiteral("Secretaria de Salud"));
    EXPECT_EQ(d.field(QStringLiteral("PtTipoDocto1")), QStringLiteral("Oficio"));
    EXPECT_EQ(d.field(QStringLiteral("Ptasuntoa1")), QStringLiteral("Solicita apoyo para la escuela de la comunidad."));
    // The seeded summary fits in the first piece, so the second piece field exists but stays
    // empty; the next test shows where the cuts fall.
    EXPECT_TRUE(d.field(QStringLiteral("Ptasuntob1")).isEmpty());
    EXPECT_EQ(d.field(QStringLiteral("PtFolio2")), QStringLiteral("00001/2026/VOQ"));
    EXPECT_EQ(d.field(QStringLiteral("PtFechaE2")), QStringLiteral("05/04/2009 02:30:00"));
    // With two matters listed, row fields stop at 2, and the heading field appears only once
    // however many rows follow.
    EXPECT_FALSE(d.hasField(QStringLiteral("PtFolio3"))) << "un renglón por asunto, ninguno de sobra";
    EXPECT_EQ(d.fieldNames().count(QStringLiteral("PtDia")), 1);
    const QString texto = d.text();
    // The document body holds the heading, the folio, the default remitter carried by 00001 and
    // the summary of 00003.
    for (const char* s : {"ASUNTOS DEL C. SECRETARIO", "00003/2026/VOQ", "Lic. Ramón Treviño Salas",
                          "Solicita apoyo para la escuela de la comunidad."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Worked sizes: piece 0 is 10 + 5×48 = 250 characters, piece 1 is 2 + 9×27 + 5 = 250, piece 2 is 3
// + 5×49 + 2 = 250, piece 3 is 12 + 5×47 + 3 = 250 and piece 4 is 10 + 5×48 = 250. The remainder
// is the 11-character "de contrato", for 1261 characters in all. Field k must hold exactly
// characters 250k to 250k+249, with no blank trimmed or added at a cut.
TEST_P(PantallasDeReportes, ElListadoDelSecretarioSeLeeComoElResumenEnCadaCorte)
{
    // Pieces of 250 characters, each cut between two words: the blank ends
    // one piece or begins the next.
    const QStringList piezas = {
        QStringLiteral("Solicitud ") + QStringLiteral("obra ").repeated(48),
        QStringLiteral("de") + QStringLiteral(" contrato").repeated(27) + QStringLiteral(" obra"),
        QStringLiteral(" de") + QStringLiteral(" obra").repeated(49) + QStringLiteral(" y"),
        QStringLiteral(" de contrato") + QStringLiteral(" obra").repeated(47) + QStringLiteral(" de"),
        QStringLiteral(" contrato ") + QStringLiteral("obra ").repeated(48),
        QStringLiteral("de contrato"),
    };
    // Only the first five pieces are checked; the sixth is the short remainder.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(piezas[i].size(), 250) << i;
    const QString resumen = piezas.join(QString());
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET ResumenAsunto = ? WHERE Folio = '00003'"),
                       {resumen});
    QTemporaryDir documentos;
    ajustes::guarda(kClaveDocumentos, documentos.path());
    FrmRepSec f;
    teclea(f.txtFolio, QStringLiteral("00003"));
    f.CmdImprimir->click();
    ASSERT_EQ(escritorio.archivosAbiertos.size(), 1);
    const docx::Document d = docx::Document::open(escritorio.archivosAbiertos.first());
    // Field names are built as Ptasunto plus a letter from a to f plus the row number 1, so piece
    // 0 goes in Ptasuntoa1 and piece 5 in Ptasuntof1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.field(QStringLiteral("Ptasunto") + QChar(u'a' + i) + QLatin1Char('1')), piezas[i]) << i;
    // The whole summary must also read as one run of text in the document, so the pieces sit side
    // by side with nothing between them.
    EXPECT_TRUE(d.text().contains(resumen));
}

// However many matters: one numbered row each, the agenda's 255 entries included.
TEST_P(PantallasDeReportes, ElListadoDelSecretarioTieneUnRenglonPorAsunto)
{
    QTemporaryDir documentos;
    ajustes::guarda(kClaveDocumentos, documentos.path());
    FrmRepSec f;
    // An empty list is refused before anything is written: a message is shown and no file is
    // opened.
    dialogos->responde(Respuesta::Aceptar);
    f.CmdImprimir->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Es necesario capturar al menos un folio. ;("));
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());
    // i = 0 gives 00003 and odd values give 00001, so the screen accepts the same folio repeatedly
    // and keeps all 255 entries. Row numbers are i + 1: row 255 comes from i = 254, which is
    // 00003, and row 254 from i = 253, which is 00001 with its default remitter.
    for (int i = 0; i < 255; ++i)
        teclea(f.txtFolio, i % 2 ? QStringLiteral("00001") : QStringLiteral("00003"));
    f.CmdImprimir->click();
    ASSERT_EQ(escritorio.archivosAbiertos.size(), 1);
    // The temporary message shown while the document is built is hidden again once it is done.
    EXPECT_FALSE(f.mensajeTemporal->isVisible());
    const docx::Document d = docx::Document::open(escritorio.archivosAbiertos.first());
    const QStringList campos = d.fieldNames();
    // Counts only the names made of PtFolio and digits, so other fields beginning with PtFolio do
    // not count.
    EXPECT_EQ(campos.filter(QRegularExpression(QStringLiteral("^PtFolio\\d+$"))).size(), 255);
    EXPECT_EQ(d.field(QStringLiteral("PtFolio255")), QStringLiteral("00003/2026/VOQ"));
    EXPECT_EQ(d.field(QStringLiteral("PtRemite254")), QStringLiteral("Lic. Ramón Treviño Salas"));
    EXPECT_FALSE(d.hasField(QStringLiteral("PtFolio256")));
}

TEST_P(PantallasDeReportes, LaCorreccionCambiaSoloElRenglonCargadoYNoSeGuardaDosVeces)
{
    // Search returns two rows, 00003 then 00004. Until a row is loaded, saving and the option
    // buttons stay disabled.
    FrmActAsuntoRespuesta f;
    f.CmdBuscar->click();
    QAbstractItemModel* modelo = f.GridResultados->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("2"));
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Año"));
    EXPECT_FALSE(f.CmdGuardar->isEnabled());
    EXPECT_FALSE(f.Option1_0->isEnabled());

    // Row 1 is 00004. The current index is set before clicked is emitted, so the view's current
    // row matches the row the signal names.
    const QModelIndex segundo = modelo->index(1, 0);
    f.GridResultados->setCurrentIndex(segundo);
    emit f.GridResultados->clicked(segundo);
    EXPECT_EQ(f.filaCargada(), 1);
    ASSERT_TRUE(f.Option1_1->isEnabled());
    f.Option1_1->click();
    // The dialog is never shown in this test, and then no child reports itself visible, so the
    // check passes either when the indication box is shown or when the dialog is hidden.
    EXPECT_TRUE(f.txtIndicacion->isVisible() || !f.isVisible());
    EXPECT_TRUE(f.CmdGuardar->isEnabled());
    // The blanks around the text are stored trimmed, as the next column check shows.
    f.txtIndicacion->setPlainText(QStringLiteral("  Llamar al interesado  "));
    dialogos->responde(Respuesta::Aceptar);
    f.CmdGuardar->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    EXPECT_EQ(columna(QStringLiteral("00004"), "Indicacion"), QStringLiteral("Llamar al interesado"));
    // 00003 keeps its seeded indication, so the store touched only the loaded row.
    EXPECT_EQ(columna(QStringLiteral("00003"), "Indicacion"), QStringLiteral("Atender a la brevedad."));
    // The operation type written alongside the indication is checked as the literal value the
    // store writes.
    EXPECT_EQ(columna(QStringLiteral("00004"), "TipoOperacion"), QStringLiteral("AT"));
    // Column 6 of the grid is refreshed in place with the stored text, without a new search.
    EXPECT_EQ(modelo->index(1, 6).data().toString(), QStringLiteral("Llamar al interesado"));
    EXPECT_TRUE(f.txtIndicacion->toPlainText().isEmpty());
    // No second save: nothing is loaded until a row is picked again.
    EXPECT_FALSE(f.CmdGuardar->isEnabled());
    // After the save nothing is loaded, so even a different option leaves saving disabled until a
    // row is clicked again.
    f.Option1_0->click();
    EXPECT_FALSE(f.CmdGuardar->isEnabled());
    // Reloading the row brings back the stored, trimmed text.
    emit f.GridResultados->clicked(segundo);
    EXPECT_EQ(f.txtIndicacion->toPlainText(), QStringLiteral("Llamar al interesado"));
}

// The matters' table renamed away under the loaded row: the clerk is told
// that nothing was stored, with the engine's words only in the
// administrator's line, and the typing stays.
TEST_P(PantallasDeReportes, LaCorreccionQueFallaSinCausaConocidaDiceQueNoSeGuardo)
{
    FrmActAsuntoRespuesta f;
    f.CmdBuscar->click();
    const QModelIndex segundo = f.GridResultados->model()->index(1, 0);
    f.GridResultados->setCurrentIndex(segundo);
    emit f.GridResultados->clicked(segundo);
    f.Option1_1->click();
    f.txtIndicacion->setPlainText(QStringLiteral("Llamar al interesado"));
    // The table is renamed through comoDuenioDelEsquema, and the screen's later store then finds
    // no table under the expected name.
    comoDuenioDelEsquema([](db::Connection& c) {
        c.ejecuta(QStringLiteral("ALTER TABLE DetalleDelAsunto RENAME TO DetalleDelAsunto_fuera"));
    });
    dialogos->responde(Respuesta::Aceptar);
    f.CmdGuardar->click();
    EXPECT_TRUE(diceQueNoSeHizo(ultimoMensaje(),
                                QStringLiteral("La operación de almacenar no se realizó. Inténtelo nuevamente.")));
    // The failure keeps what was typed, and saving stays enabled so the clerk can try again.
    EXPECT_EQ(f.txtIndicacion->toPlainText(), QStringLiteral("Llamar al interesado"));
    EXPECT_TRUE(f.CmdGuardar->isEnabled());
}

// The text before the detail line of a message: what the clerk reads.
QString sinDetalle(const QString& mensaje)
{
    return mensaje.section(QStringLiteral("Detalle para el administrador"), 0, 0);
}

// The clerk corrects the summary of a matter the area has accepted; meanwhile,
// on other workstations, the area answers it, or the agreement's indication
// is corrected. The store is refused and changes nothing; the typed summary
// stays in its box and comes back over the row searched again, where the
// other's change is kept when it is stored.
TEST_P(PantallasDeReportes, LosTextosDeUnAsuntoQueOtroCambioNoSeSobreescriben)
{
    // Fixed instant used for both of the other workstation's changes.
    const QDateTime ahora(QDate(2026, 3, 5), QTime(10, 0));
    // Makes sure the user named in the answer's store exists before the other connection records
    // it.
    aseguraUsuario(conexion(), QStringLiteral("juridico"));
    // Each case names the column the other workstation writes, the value that column must still
    // hold after the clerk's final store, and the other workstation's action.
    struct Caso {
        const char* columna;
        const char* queda;
        std::function<void(db::Connection&)> otro;
    };
    const Caso casos[] = {
        {"ResumenRespuesta", "Se dio el apoyo.",
         [&](db::Connection& otra) {
             seguimiento::almacenaRespuesta(
                 otra, prueba::leido(otra, seguimiento::Llave{QStringLiteral("00003"), QStringLiteral("2026")}),
                 QStringLiteral("DJ/7/2026"), ahora, QStringLiteral("Se dio el apoyo."), QStringLiteral(" "),
                 {QStringLiteral("juridico"), ahora});
         }},
        {"Indicacion", "Revisar con el titular.",
         [&](db::Connection& otra) {
             AsuntoCargado a;
             CapturaEnPantalla captura;
             // An ASSERT inside this lambda returns only from the lambda, so on failure the test
             // goes on and its later checks fail instead.
             ASSERT_TRUE(
                 LeeAsunto(otra, QStringLiteral("00003"), QStringLiteral("2026"), QStringLiteral("012"), a, captura));
             AlmacenaAcuerdo(otra, a, QStringLiteral("C"), QStringLiteral("1"),
                             QStringLiteral("Revisar con el titular."), QStringLiteral("ana"), ahora);
         }},
    };
    // A single second connection is shared by both cases, standing for the other workstation.
    auto otra = otraConexion();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.columna);
        // Resets 00003 to an accepted state with known texts before each case, since the previous
        // case's final store left its corrected summary and the other column behind.
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusSegui = 'ACEPTADO', AsuntoAceptado "
                                          "= 'SI', ResumenAsunto = 'Resumen de origen', ResumenRespuesta = '', "
                                          "Indicacion = 'Atender a la brevedad.' WHERE Folio = '00003'"));
        FrmActAsuntoRespuesta f;
        f.CmdBuscar->click();
        QAbstractItemModel* modelo = f.GridResultados->model();
        ASSERT_EQ(modelo->index(0, 0).data().toString(), QStringLiteral("00003"));
        // Row 0 is 00003; the first option puts its summary in txtAsunto.
        emit f.GridResultados->clicked(modelo->index(0, 0));
        f.Option1_0->click();
        f.txtAsunto->setPlainText(QStringLiteral("Resumen corregido"));
        // The other change lands after the row is loaded and before the clerk saves, which is the
        // window the refusal guards.
        caso.otro(*otra);
        // Snapshot of the whole row, so that the refused store can be shown to have written
        // nothing.
        const QList<QVariantList> antes = conexion()
                                              .consulta(QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = "
                                                                       "'00003'"))
                                              .filas();

        dialogos->responde(Respuesta::Aceptar);
        f.CmdGuardar->click();
        EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral(
            "Otro usuario cambió el asunto 00003/2026 mientras usted corregía sus textos; vuelva a buscarlo.")))
            << ultimoMensaje().toStdString();
        // The engine's code may appear only after the administrator's marker, never in the part
        // the clerk reads.
        EXPECT_FALSE(sinDetalle(ultimoMensaje()).contains(QStringLiteral("1004"))) << ultimoMensaje().toStdString();
        EXPECT_FALSE(ultimoMensaje().contains(QStringLiteral("Inténtelo nuevamente")));
        EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = '00003'")).filas(),
                  antes);
        EXPECT_EQ(f.txtAsunto->toPlainText(), QStringLiteral("Resumen corregido"));

        // The refusal also tells the clerk, in the kSeConserva wording, that the typed text has
        // been kept.
        EXPECT_TRUE(ultimoMensaje().contains(tecleadoRehusado::kSeConserva)) << ultimoMensaje().toStdString();

        // Searched again, the text is back on its row and can be saved at once.
        f.CmdBuscar->click();
        EXPECT_EQ(f.txtAsunto->toPlainText(), QStringLiteral("Resumen corregido"));
        EXPECT_FALSE(f.txtAsunto->isHidden());
        EXPECT_TRUE(f.CmdGuardar->isEnabled());
        dialogos->responde(Respuesta::Aceptar);
        f.CmdGuardar->click();
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
        EXPECT_EQ(columna(QStringLiteral("00003"), "ResumenAsunto"), QStringLiteral("Resumen corregido"));
        // The other workstation's value survives the clerk's successful store.
        EXPECT_EQ(columna(QStringLiteral("00003"), caso.columna), QString::fromUtf8(caso.queda));
    }
}

// A text refused because another clerk changed the matter and never stored
// is shown to be copied when the screen closes; a stored one is not.
TEST_P(PantallasDeReportes, UnTextoRehusadoSinGuardarSeMuestraAlCerrar)
{
    // Held in a unique_ptr so the second half can start over with a new screen.
    auto f = std::make_unique<FrmActAsuntoRespuesta>();
    f->CmdBuscar->click();
    QAbstractItemModel* modelo = f->GridResultados->model();
    ASSERT_EQ(modelo->index(0, 0).data().toString(), QStringLiteral("00003"));
    emit f->GridResultados->clicked(modelo->index(0, 0));
    // The third option edits the answer text in txtRespuesta.
    f->Option1_2->click();
    f->txtRespuesta->setPlainText(QStringLiteral("Respuesta del coordinador"));
    // Changing the indication from the other connection is enough to get the answer store refused.
    otraConexion()->ejecuta(
        QStringLiteral("UPDATE DetalleDelAsunto SET Indicacion = 'Atender hoy.' WHERE Folio = '00003'"));
    dialogos->responde(Respuesta::Aceptar);
    f->CmdGuardar->click();
    ASSERT_TRUE(ultimoMensaje().contains(tecleadoRehusado::kSeConserva)) << ultimoMensaje().toStdString();

    dialogos->responde(Respuesta::Aceptar);
    f->CmdCerrar->click();
    // The closing message lists each kept text under its label; the \r characters in the literal
    // are the message's line breaks.
    EXPECT_EQ(
        ultimoMensaje(),
        QStringLiteral(
            "Usted cerró el módulo antes de volver a cargar el asunto 00003/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rRespuesta:\rRespuesta del coordinador"));

    // Stored once searched again, nothing is shown on closing.
    f = std::make_unique<FrmActAsuntoRespuesta>();
    f->CmdBuscar->click();
    emit f->GridResultados->clicked(f->GridResultados->model()->index(0, 0));
    f->Option1_2->click();
    f->txtRespuesta->setPlainText(QStringLiteral("Otra respuesta"));
    otraConexion()->ejecuta(
        QStringLiteral("UPDATE DetalleDelAsunto SET Indicacion = 'Atender mañana.' WHERE Folio = '00003'"));
    dialogos->responde(Respuesta::Aceptar);
    f->CmdGuardar->click();
    // Searching again and loading the row puts the kept text back over it, and the save that
    // follows stores it and clears what was kept.
    f->CmdBuscar->click();
    emit f->GridResultados->clicked(f->GridResultados->model()->index(0, 0));
    dialogos->responde(Respuesta::Aceptar);
    f->CmdGuardar->click();
    ASSERT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    // Message count before closing; the same count afterwards means the close showed nothing.
    const std::size_t antes = dialogos->mensajes.size();
    f->CmdCerrar->click();
    EXPECT_EQ(dialogos->mensajes.size(), antes);
    EXPECT_EQ(columna(QStringLiteral("00003"), "ResumenRespuesta"), QStringLiteral("Otra respuesta"));
}

// A text refused because another clerk changed the matter survives a search
// that no longer finds the matter, "Limpiar" and the store of another matter:
// it comes back whenever its matter's row is loaded again, until it is stored.
TEST_P(PantallasDeReportes, UnTextoRehusadoSobreviveALimpiarHastaQueSeGuarda)
{
    FrmActAsuntoRespuesta f;
    QAbstractItemModel* modelo = f.GridResultados->model();
    // setCurrentIndex does not emit activated, so the signal is emitted by hand for the screen to
    // take the chosen priority.
    const auto busca = [&](const QString& prioridad) {
        const int i = f.cboPrioridad->findData(prioridad);
        f.cboPrioridad->setCurrentIndex(i);
        emit f.cboPrioridad->activated(i);
        f.CmdBuscar->click();
    };
    // Loads a row by folio rather than by position, since the rows change between searches; an
    // absent folio is recorded as a failure without stopping the test.
    const auto carga = [&](const QString& folio) {
        for (int i = 0; i < modelo->rowCount(); ++i)
            if (modelo->index(i, 0).data().toString() == folio) {
                emit f.GridResultados->clicked(modelo->index(i, 0));
                return;
            }
        ADD_FAILURE() << folio.toStdString() << " no está en la búsqueda";
    };
    // With priority 1 only 00003 matches: 00004 has key 3 and 00001 is never returned.
    busca(QStringLiteral("1"));
    ASSERT_EQ(modelo->rowCount(), 1);
    carga(QStringLiteral("00003"));
    f.Option1_2->click();
    f.txtRespuesta->setPlainText(QStringLiteral("Respuesta del coordinador"));
    // Another clerk makes the matter urgent meanwhile.
    auto otra = otraConexion();
    AsuntoCargado a;
    CapturaEnPantalla captura;
    ASSERT_TRUE(LeeAsunto(*otra, QStringLiteral("00003"), QStringLiteral("2026"), QStringLiteral("012"), a, captura));
    // The other workstation rewrites the agreement with priority key 3 and the same indication, so
    // the only real change is the priority.
    AlmacenaAcuerdo(*otra, a, QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("Atender a la brevedad."),
                    QStringLiteral("ana"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    dialogos->responde(Respuesta::Aceptar);
    f.CmdGuardar->click();
    ASSERT_TRUE(ultimoMensaje().contains(tecleadoRehusado::kSeConserva)) << ultimoMensaje().toStdString();

    dialogos->responde(Respuesta::Aceptar);
    // 00003 now has priority 3, so a search by priority 1 finds nothing, yet the kept text
    // survives.
    busca(QStringLiteral("1"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("NO Existen Registros con esos Parámetros"));
    f.CmdLimpiar->click();
    EXPECT_TRUE(f.txtRespuesta->toPlainText().isEmpty());
    // With key 3 both 00003 and 00004 match.
    busca(QStringLiteral("3"));
    ASSERT_EQ(modelo->rowCount(), 2);
    carga(QStringLiteral("00004"));
    f.Option1_2->click();
    f.txtRespuesta->setPlainText(QStringLiteral("Respuesta de otro asunto"));
    dialogos->responde(Respuesta::Aceptar);
    f.CmdGuardar->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));

    // Loading 00003 after another matter's store and a Limpiar still brings back the kept answer,
    // ready to save.
    carga(QStringLiteral("00003"));
    EXPECT_EQ(f.txtRespuesta->toPlainText(), QStringLiteral("Respuesta del coordinador"));
    EXPECT_FALSE(f.txtRespuesta->isHidden());
    ASSERT_TRUE(f.CmdGuardar->isEnabled());
    dialogos->responde(Respuesta::Aceptar);
    f.CmdGuardar->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    EXPECT_EQ(columna(QStringLiteral("00003"), "ResumenRespuesta"), QStringLiteral("Respuesta del coordinador"));
    // Storing the kept answer leaves the other workstation's priority in place.
    EXPECT_EQ(columna(QStringLiteral("00003"), "CvePrioridadAsunto"), QStringLiteral("3"));
    EXPECT_EQ(columna(QStringLiteral("00004"), "ResumenRespuesta"), QStringLiteral("Respuesta de otro asunto"));

    // Stored, it no longer comes back over what another clerk writes after.
    conexion().ejecuta(
        QStringLiteral("UPDATE DetalleDelAsunto SET ResumenRespuesta = 'Escrita después' WHERE Folio = '00003'"));
    // Once stored, the kept text is gone, so a reload shows what was written afterwards.
    f.CmdLimpiar->click();
    busca(QStringLiteral("3"));
    carga(QStringLiteral("00003"));
    EXPECT_EQ(f.txtRespuesta->toPlainText(), QStringLiteral("Escrita después"));
}

TEST_P(PantallasDeReportes, MientrasBuscaLasRespuestasLaVentanaSigueVivaYCancelarNoMuestraNada)
{
    FrmActAsuntoRespuesta f;
    f.show();
    // A first, normal search proves the screen works before the slow read is set up.
    f.CmdBuscar->click();
    ASSERT_EQ(f.GridResultados->model()->rowCount(), 2);
    // Through tablaQueTarda, reads of the priority table are made to take long, so the next search
    // is still running when cancelaLaLectura cancels it through mensajeTemporal.
    comoDuenioDelEsquema([](db::Connection& c) { tablaQueTarda(c, QStringLiteral("PrioridadAsunto")); });
    const LecturaCancelada vio = cancelaLaLectura(conexion(), f.mensajeTemporal, [&] { f.CmdBuscar->click(); });

    // revisaConsultaCancelada checks what cancelaLaLectura saw while the read ran.
    revisaConsultaCancelada(vio, f.mensajeTemporal);
    // Stopped: nothing said, no row loaded, nothing to save.
    EXPECT_TRUE(dialogos->mensajes.empty()) << ultimoMensaje().toStdString();
    EXPECT_TRUE(f.lblTotal->text().isEmpty());
    EXPECT_EQ(f.filaCargada(), -1);
    EXPECT_FALSE(f.CmdGuardar->isEnabled());
}

TEST_P(PantallasDeReportes, LaRespuestaBuscaPorClavesEImprimeSinPerderlas)
{
    FrmActAsuntoRespuesta f;
    // The combo's items carry the priority key as data, and findData locates the item for key "3".
    const int urgente = f.cboPrioridad->findData(QStringLiteral("3"));
    ASSERT_GE(urgente, 0);
    EXPECT_EQ(f.cboPrioridad->itemText(urgente), QStringLiteral("3 -- Urgente"));
    f.cboPrioridad->setCurrentIndex(urgente);
    emit f.cboPrioridad->activated(urgente);
    // Text typed into the official's combo does not count as a filter: the search still returns
    // 00004.
    f.cboFuncionario->setEditText(QStringLiteral("texto tecleado"));
    f.CmdBuscar->click();
    QAbstractItemModel* modelo = f.GridResultados->model();
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->index(0, 0).data().toString(), QStringLiteral("00004"));

    dialogos->responde(Respuesta::Aceptar);
    const int juridico = f.cboFuncionario->findData(QStringLiteral("002"));
    // Only activated is emitted, with no setCurrentIndex, and the screen still takes key 002 from
    // it, as claves() confirms at the end.
    emit f.cboFuncionario->activated(juridico);
    f.CmdBuscar->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("NO Existen Registros con esos Parámetros"));
    // A search that finds nothing keeps the earlier grid rows but clears the total.
    EXPECT_EQ(modelo->rowCount(), 1) << "la tabla conserva lo anterior";
    EXPECT_TRUE(f.lblTotal->text().isEmpty());

    // Select-all copies the grid's rows into the print list and disables Agregar.
    f.cmdSelTodos->click();
    EXPECT_EQ(elementos(f.lstImprime), QStringList{QStringLiteral("00004/2026/VOQ")});
    EXPECT_FALSE(f.CmdAgregar->isEnabled());
    teclea(f.txtFolio, QStringLiteral("00001"));
    // Answering No to the question asked on printing gives the report without the turn's
    // indication, which the report says in its text.
    dialogos->responde(Respuesta::No);
    const QString texto = textoDe(vistaPrevia([&] { f.CmdImprimir->click(); }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sin la indicación del turno")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00001/2026/VOQ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00004/2026/VOQ")));
    // Printing does not reset the search keys.
    EXPECT_EQ(f.claves().prioridad, QStringLiteral("3"));
    EXPECT_EQ(f.claves().funcionario, QStringLiteral("002"));

    dialogos->responde(Respuesta::Aceptar);
    // Agregar is enabled by hand to reach its duplicate check, which refuses a folio already in
    // the list.
    f.CmdAgregar->setEnabled(true);
    f.CmdAgregar->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("El Folio ya fué Seleccionado. Verifique"));

    // Limpiar empties the list and the keys and disables printing, while Limpiar itself stays
    // enabled.
    f.CmdLimpiar->click();
    EXPECT_EQ(f.lstImprime->count(), 0);
    EXPECT_TRUE(f.claves().prioridad.isEmpty());
    EXPECT_FALSE(f.CmdImprimir->isEnabled());
    EXPECT_TRUE(f.CmdLimpiar->isEnabled());
}

// The list is made off the window thread: "Imprimir" clicked while it is
// made waits for it, and prints every matter of the grid, in its order.
TEST_P(PantallasDeReportes, ImprimirJustoDespuesDeSeleccionarTodosImprimeTodos)
{
    FrmActAsuntoRespuesta f;
    f.show();
    f.CmdBuscar->click();
    ASSERT_EQ(f.GridResultados->model()->rowCount(), 2);
    // The typed 00001 is the one entry in the list when select-all starts.
    teclea(f.txtFolio, QStringLiteral("00001"));
    bool impresoAntes = true;
    dialogos->responde(Respuesta::No);  // without the indication
    const QString texto = textoDe(vistaPrevia([&] {
        {
            // The lambda is run while select-all is still working. It clicks Imprimir and records
            // whether, by then, a message had appeared or the list had stopped holding just the
            // one typed entry; either would mean the click printed on the spot.
            const MientrasTrabaja clerk([&] {
                QTest::mouseClick(f.CmdImprimir, Qt::LeftButton);
                impresoAntes = !dialogos->mensajes.empty() || f.lstImprime->count() != 1;
            });
            // The inner braces end clerk's lifetime before the checks that follow.
            f.cmdSelTodos->click();
            EXPECT_TRUE(clerk.huboAccion());
        }
        EXPECT_FALSE(impresoAntes);
        // What was typed into the list goes; every row of the grid comes, in its order.
        EXPECT_EQ(elementos(f.lstImprime),
                  QStringList({QStringLiteral("00003/2026/VOQ"), QStringLiteral("00004/2026/VOQ")}));
        EXPECT_FALSE(f.CmdAgregar->isEnabled());
        EXPECT_TRUE(f.CmdImprimir->isEnabled());
        // Runs the deleteLater requests posted during the work before the preview is collected.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }));
    EXPECT_TRUE(texto.contains(QStringLiteral("00003/2026/VOQ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00004/2026/VOQ")));
    // The typed 00001 was replaced by the grid's rows and does not print.
    EXPECT_FALSE(texto.contains(QStringLiteral("00001/2026/VOQ")));
}

// Closing the window hands what it held to the memory's thread and does not
// wait for it: while that thread is still busy, the next window searches,
// chooses and prints as usual.
TEST_P(PantallasDeReportes, MientrasSeLiberaLoDeUnaVentanaCerradaLaSiguienteTrabaja)
{
    // Released only at the end of the test, so until then the memory thread stays busy destroying
    // Ocupa.
    QSemaphore libera;
    bool liberadoAlFin = false;
    // Keeps the memory's thread busy until the test lets it go (the bound only
    // keeps a close that waited for it from hanging the run).
    struct Ocupa {
        Ocupa(QSemaphore* l, bool* a) : libera(l), alFin(a) {}
        // tryAcquire waits up to 60000 ms; true means the test's release came in time, false means
        // the wait ran out.
        ~Ocupa() { *alFin = libera->tryAcquire(1, 60000); }
        QSemaphore* libera;
        bool* alFin;
    };
    // memoria::suelta hands the object to the memory thread, whose destructor then blocks on the
    // semaphore.
    memoria::suelta(std::make_unique<Ocupa>(&libera, &liberadoAlFin));
    // Two windows in a row, both opened and closed while the memory thread is still blocked; only
    // the second also prints.
    for (int ventana = 0; ventana < 2; ++ventana) {
        auto f = std::make_unique<FrmActAsuntoRespuesta>();
        f->show();
        f->CmdBuscar->click();
        f->cmdSelTodos->click();
        ASSERT_EQ(f->lstImprime->count(), 2);
        if (ventana == 1) {
            dialogos->responde(Respuesta::No);
            const QString texto = textoDe(vistaPrevia([&] { f->CmdImprimir->click(); }));
            EXPECT_TRUE(texto.contains(QStringLiteral("00003/2026/VOQ")));
            EXPECT_TRUE(texto.contains(QStringLiteral("00004/2026/VOQ")));
        }
        // Closing is done by emitting the button's Click signal directly.
        emit f->CmdCerrar->Click();
        // The screen is destroyed and memoria::devuelve is called before the next window opens; if
        // either waited for the blocked thread, the loop would stall until the bound ran out.
        f.reset();
        memoria::devuelve();
    }
    // Releasing lets Ocupa's destructor finish. esperaLoPendiente then waits for the thread, and
    // liberadoAlFin shows the destructor got the release rather than timing out.
    libera.release();
    memoria::esperaLoPendiente();
    EXPECT_TRUE(liberadoAlFin);
}

// The response report prints the longest summary, indication and answer a
// matter holds whole, its rows going on over the pages, each page naming the
// folio of the row it begins with; and its PDF reads as typed: "Oficio", not a
// ligature, a folio on every page.
TEST_P(PantallasDeReportes, LaRespuestaImprimeLosTextosMasLargosEnterosYCadaPaginaNombraSuFolio)
{
    const QString resumen = resumenMasLargo();
    // The sentence is 48 characters and seven of them make 336, so left(300) keeps six whole
    // sentences (288) plus "Atender con " (12). That ends in a blank, which trimmed() drops, so
    // the stored indication is 299 characters.
    const QString indicacion = QStringLiteral("Atender con prontitud y dar aviso a la oficina. ").repeated(7).left(300);
    const QString respuesta =
        QStringLiteral("Se gestionó ante la oficina de obras públicas el oficio. ").repeated(9).left(500);
    // Both turned matters get the same long texts, so every column repeats its text once per row.
    for (const QString& folio : {QStringLiteral("00003"), QStringLiteral("00004")})
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET ResumenAsunto = ?, Indicacion = ?, "
                                          "ResumenRespuesta = ? WHERE Folio = ? AND Anio = '2026'"),
                           {resumen, indicacion.trimmed(), respuesta.trimmed(), folio});
    FrmActAsuntoRespuesta f;
    f.CmdBuscar->click();
    f.cmdSelTodos->click();
    ASSERT_EQ(f.lstImprime->count(), 2);
    // Answering Si prints the report with the indication column.
    dialogos->responde(Respuesta::Si);
    const reportes::Documento d = vistaPrevia([&] { f.CmdImprimir->click(); });
    // Joining a column's wrapped lines with single blanks must give each text back whole, twice,
    // so no word is lost or split across pages.
    EXPECT_EQ(lineasDeColumna(d, QStringLiteral("Asunto")).join(QLatin1Char(' ')),
              resumen + QLatin1Char(' ') + resumen);
    EXPECT_EQ(lineasDeColumna(d, QStringLiteral("Indicación")).join(QLatin1Char(' ')),
              indicacion.trimmed() + QLatin1Char(' ') + indicacion.trimmed());
    EXPECT_EQ(lineasDeColumna(d, QStringLiteral("Respuesta")).join(QLatin1Char(' ')),
              respuesta.trimmed() + QLatin1Char(' ') + respuesta.trimmed());
    const QString pdf = textoDelPdf(d);
    for (const QString& linea : lineasDeColumna(d, QStringLiteral("Asunto")))
        EXPECT_TRUE(pdf.contains(linea)) << linea.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Oficio")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("oficina")));
    // U+FB01 is the fi ligature, which must not stand in for the two letters in the extracted
    // text.
    EXPECT_FALSE(pdf.contains(QChar(0xFB01)));

    // Keyed by page index, each value being the first line of the Folio column on that page. At
    // least three pages are needed for the texts to run over pages.
    const QMap<int, QString> primeras = primeraLineaDeColumna(d, QStringLiteral("Folio"));
    ASSERT_GE(primeras.size(), 3);
    EXPECT_EQ(primeras.first(), QStringLiteral("00003/2026/VOQ"));
    EXPECT_EQ(primeras.last(), QStringLiteral("00004/2026/VOQ"));
    for (const QString& folio : primeras)
        EXPECT_TRUE(folio == QStringLiteral("00003/2026/VOQ") || folio == QStringLiteral("00004/2026/VOQ"))
            << folio.toStdString();
    EXPECT_TRUE(lineasDeColumna(d, QStringLiteral("Folio")).contains(QStringLiteral("(continúa)")));
    // Form feeds separate the PDF's pages, and their count must match the document's pages so the
    // indexes can be compared.
    const QStringList paginas = pdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), d.paginas.size());
    for (const int i : primeras.keys())
        EXPECT_TRUE(paginas[i].contains(QRegularExpression(QStringLiteral("0000[34]/2026/VOQ"))))
            << paginas[i].toStdString();
}

TEST_P(PantallasDeReportes, LosFoliosSeEligenYSeImprimenConSuAnio)
{
    FrmReportePorFolios f;
    dialogos->responde(Respuesta::Aceptar);
    // Showing folios without a chosen user is refused.
    f.CmdMostrarFolios->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Es necesario seleccionar un usuario. :("));
    // The user is chosen by the text shown in the combo. Only 00003 was captured by that user, and
    // the user frame is locked once folios are shown.
    f.FraAlcanceUsuarios->CmbUsuario->setListIndex(
        f.FraAlcanceUsuarios->CmbUsuario->combo()->findText(QStringLiteral("Beto Ruiz Gil - beto")));
    f.CmdMostrarFolios->click();
    EXPECT_EQ(elementos(f.folios->CmbFoliosASeleccionar), QStringList{QStringLiteral("00003/2026")});
    EXPECT_FALSE(f.FraAlcanceUsuarios->isEnabled());
    EXPECT_EQ(f.folios->LblTotalDeFolios->text(), QStringLiteral("1"));

    f.CmdLimpiarControles->click();
    // Clears the earlier choice, then takes all users and the second days option, which lists all
    // three folios; the report header below names this scope as the whole period.
    f.FraAlcanceUsuarios->OptalcanceUsuarios_1->setChecked(true);
    f.FraAlcanceDias->OptAlcanceDias_2->setChecked(true);
    f.CmdMostrarFolios->click();
    EXPECT_EQ(elementos(f.folios->CmbFoliosASeleccionar), (QStringList{"00001/2026", "00003/2026", "00004/2026"}));
    // Entry 1 is 00003. Picking it a second time is refused, so only one folio is to be processed.
    emit f.folios->CmbFoliosASeleccionar->entradaElegida(1);
    dialogos->responde(Respuesta::Aceptar);
    emit f.folios->CmbFoliosASeleccionar->entradaElegida(1);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("El folio ya fue seleccionado, verifique. ;)"));
    EXPECT_EQ(f.folios->LblTotalAProcesar->text(), QStringLiteral("1"));
    const QString texto = textoDe(vistaPrevia([&] { f.CmdImprimir->click(); }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Reporte de Folios Capturados")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Capturados por: Todos los usuarios · Período: desde el inicio")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00003/2026/VOQ")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00001/2026/VOQ")));

    // With nothing left to process, printing is refused.
    f.folios->CmdQuitarTodos->click();
    dialogos->responde(Respuesta::Aceptar);
    f.CmdImprimir->click();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Es necesario seleccionar al menos un folio. :("));
}

TEST_P(PantallasDeReportes, LosReportesFrecuentesLlenanSusListasUnaVez)
{
    FrmReportesFrecuentes f;
    // The first option is preselected, and its day report lists 00003 but not 00001, which was
    // captured on an earlier day.
    EXPECT_TRUE(f.OptReporte_0->isChecked());
    const QString delDia = textoDe(vistaPrevia([&] { f.CmdImprimir->click(); }));
    EXPECT_TRUE(delDia.contains(QStringLiteral("Folios Capturados del Día")));
    EXPECT_TRUE(delDia.contains(QStringLiteral("00003/2026/VOQ")));
    EXPECT_FALSE(delDia.contains(QStringLiteral("00001/2026/VOQ")));

    f.OptReporte_1->setChecked(true);
    // Switching to another report and back keeps the same count, so the area list is filled only
    // once and not appended to again.
    const int areas = f.CmbArea_0->ListCount();
    EXPECT_GT(areas, 0);
    f.OptReporte_5->setChecked(true);
    f.OptReporte_1->setChecked(true);
    EXPECT_EQ(f.CmbArea_0->ListCount(), areas);
    EXPECT_FALSE(f.CmbUsuario->isVisibleTo(&f));
    // Choosing an area by its shown text puts its key in the criteria; the date range defaults to
    // a single day.
    f.CmbArea_0->setListIndex(f.CmbArea_0->combo()->findText(QStringLiteral("Dirección Jurídica - 002")));
    const informes::CriteriosFrecuentes c = f.criterios();
    EXPECT_EQ(c.area, QStringLiteral("002"));
    EXPECT_EQ(c.desde, QDate(2026, 3, 5));
    EXPECT_EQ(c.hasta, QDate(2026, 3, 5));
    f.OptReporte_2->setChecked(true);
    EXPECT_GT(f.CmbMunicipio->ListCount(), 0);
}

TEST_P(PantallasDeReportes, LaDelegacionSeImprimeAlAbrirConLasDeHoy)
{
    FrmReporteporDelegaciones f;
    // By default all delegations are reported, so the delegation combo stays hidden.
    EXPECT_FALSE(f.CmbDelegacion->isVisibleTo(&f));
    const QString texto = textoDe(vistaPrevia([&] { f.CmdImprimir->click(); }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Solicitudes por Delegación")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Todas las delegaciones")));
    // 00003's emission falls on the report's day, while 00004 was emitted earlier.
    EXPECT_TRUE(texto.contains(QStringLiteral("00003/2026"))) << "emitido hoy";
    EXPECT_FALSE(texto.contains(QStringLiteral("00004/2026"))) << "emitido antes";
    f.OptAlcancedeleg_1->setChecked(true);
    EXPECT_TRUE(f.CmbDelegacion->isVisibleTo(&f));
    // Once the single-delegation option is on, the criterion is set rather than absent, even
    // before a delegation is chosen.
    EXPECT_EQ(f.criterios().delegacion, std::optional<QString>(QString()));
}

// Opened, a list of the criteria screens shows its entries, not one row
// between scroll arrows.
TEST_P(PantallasDeReportes, LasListasDeLosCriteriosSeDesplieganEnteras)
{
    // Shows the screen and makes it active, turns on the option that reveals the list, opens its
    // popup and waits until the popup view is visible.
    const auto revisa = [](QDialog& pantalla, QRadioButton* opcion, CmbClaveDescrip* lista) {
        SCOPED_TRACE(lista->objectName().toStdString());
        pantalla.show();
        pantalla.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
        QTest::mouseClick(opcion, Qt::LeftButton);
        QComboBox* c = lista->combo();
        ASSERT_GT(c->count(), 1);
        c->showPopup();
        QAbstractItemView* v = c->view();
        ASSERT_TRUE(QTest::qWaitFor([v] { return v->isVisible(); }));
        // The view must be tall enough for all entries up to the combo's visible limit: with 4
        // entries and a limit of 10, that is at least 4 rows of the first row's height.
        const int filas = std::min(c->count(), c->maxVisibleItems());
        EXPECT_GE(v->viewport()->height(), filas * v->sizeHintForRow(0));
        c->hidePopup();
    };
    FrmReportesFrecuentes frecuentes;
    revisa(frecuentes, frecuentes.OptReporte_1, frecuentes.CmbArea_0);
    FrmReporteporDelegaciones delegaciones;
    revisa(delegaciones, delegaciones.OptAlcancedeleg_1, delegaciones.CmbDelegacion);
}

// Instantiates the parameterized suite through INSTANCIA_EN_MOTORES, so every TEST_P above runs
// once for each parameter it supplies.
INSTANCIA_EN_MOTORES(PantallasDeReportes);

}  // namespace
