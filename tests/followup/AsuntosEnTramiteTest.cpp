/*
 * Tests the pending-matter lists of an area. Each list's stored procedure and report are checked,
 * and so is the `FrmAsuntosEnTramite` dialog that queries, shows, prints and hands a folio to the
 * capture form. `asuntosEnCadaEstado` builds one matter per waiting state through the follow-up
 * stores, plus one routed to another area. Other tests insert rows directly with `AsuntoDePrueba`
 * to control folios and statuses. Every test runs once per database engine through
 * `INSTANCIA_EN_MOTORES`.
 */
#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "controls/MensajeTemporal.h"
#include "followup/FrmAsuntosEnTramite.h"
#include "followup/ListasDePendientes.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Reporte.h"
#include "support/LecturaQueTarda.h"
#include "support/TextoDePdf.h"

#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <optional>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// The user, and the moment, passed to every store call in the fixture as the one who acted and
// when.
const Sello kArea{QStringLiteral("juridico"), QDateTime(QDate(2026, 12, 14), QTime(9, 0))};

// One matter of area "002" in each waiting state, and one of another area.
struct Asuntos {
    // `otraArea` is routed to the SP ("001"); every other matter is routed to area "002".
    Llave conocimiento, indeciso, aceptado, devuelto, respondido, concluido, otraArea;
};

// Builds each state from the one before it. Each store call rereads the matter through
// `prueba::leido`, so it acts on the state the previous call left. The "returned" matter is
// accepted and answered, then sent back with `almacenaTramite`. The "concluded" one is accepted,
// answered and concluded.
Asuntos asuntosEnCadaEstado(db::Connection& c)
{
    Asuntos a;
    a.conocimiento = prueba::capturaAsunto(c, prueba::kAnio, QStringLiteral("Para que lo sepa"));
    prueba::concluyeParaConocimiento(c, a.conocimiento, false);
    a.indeciso = prueba::asuntoTurnado(c);
    // Accepts the matter as area "002" at the fixture moment.
    const auto acepta = [&](const Llave& l) {
        almacenaAceptaRechaza(c, prueba::leido(c, l), true, kArea.momento, QStringLiteral("Sí"), QStringLiteral(" "),
                              kArea);
    };
    // Answers the matter with "Listo", as area "002" at the fixture moment.
    const auto responde = [&](const Llave& l) {
        almacenaRespuesta(c, prueba::leido(c, l), {}, kArea.momento, QStringLiteral("Listo"), QStringLiteral("h"),
                          kArea);
    };
    a.aceptado = prueba::asuntoTurnado(c);
    acepta(a.aceptado);
    a.devuelto = prueba::asuntoTurnado(c);
    acepta(a.devuelto);
    responde(a.devuelto);
    almacenaTramite(c, prueba::leido(c, a.devuelto), kArea.momento, QStringLiteral("Falta"), kArea);
    a.respondido = prueba::asuntoTurnado(c);
    acepta(a.respondido);
    responde(a.respondido);
    a.concluido = prueba::asuntoTurnado(c);
    acepta(a.concluido);
    responde(a.concluido);
    // The concluded matter waits on nothing, so no list below expects it.
    almacenaConclusion(c, prueba::leido(c, a.concluido), kArea.momento, QStringLiteral("Bien"), true, kArea);
    a.otraArea = prueba::asuntoTurnado(c, true);
    return a;
}

// Calls the named procedure with `@CveArea` as a three-character parameter, and gathers the Folio
// column in the order the procedure returns the rows.
QStringList folios(db::Connection& c, const QString& procedimiento, const QString& area)
{
    db::Command cmd(c);
    cmd.setProcedure(procedimiento);
    cmd.appendChar(QStringLiteral("@CveArea"), 3, area);
    db::Recordset rs = cmd.execute();
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs.texto(QStringLiteral("Folio"));
    return r;
}

// Fixture for the pending-list tests; each test is parameterized by database engine.
class ListasDePendientes : public PruebaDePantalla {};

// List 0 holds every waiting matter of the area, in creation order, without the concluded one or
// the other area's matter. Lists 1 to 5 each hold the single matter in their state.
TEST_P(ListasDePendientes, CadaListaTieneLosAsuntosDeSuEstado)
{
    const Asuntos a = asuntosEnCadaEstado(conexion());
    const struct {
        int indice;
        QStringList esperados;
    } casos[] = {
        {0, {a.conocimiento.folio, a.indeciso.folio, a.aceptado.folio, a.devuelto.folio, a.respondido.folio}},
        {1, {a.conocimiento.folio}},
        {2, {a.indeciso.folio}},
        {3, {a.aceptado.folio}},
        {4, {a.devuelto.folio}},
        {5, {a.respondido.folio}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(folios(conexion(), pendientes::lista(caso.indice).procedimiento, "002"), caso.esperados)
            << caso.indice;
    // The private office holds its own routed matter.
    EXPECT_EQ(folios(conexion(), "TMQSAsuntosPdtesEnEsperaDeResp", "001"), QStringList{a.otraArea.folio});
}

// Starts with option 0 checked and Print and Select disabled until a query returns rows.
TEST_P(ListasDePendientes, LaVentanaConsultaEligeYEntregaElFolio)
{
    const Asuntos a = asuntosEnCadaEstado(conexion());
    entraComo("juridico", "002", "Dirección Jurídica");
    DatosCapturaInicial destino;
    destino.EstableceAnio();
    FrmAsuntosEnTramite f(&destino);
    EXPECT_TRUE(f.OptTipoDeAsuntos[0]->isChecked());
    EXPECT_FALSE(f.CmdImprimir->isEnabled());
    EXPECT_FALSE(f.CmdSeleccionar->isEnabled());

    // Option 4 is the list of answers returned for completion. Querying it gives one row, and the
    // row's summary, state and area are shown, along with the report name with its leading
    // backslash. Print is then enabled.
    f.OptTipoDeAsuntos[4]->click();
    f.CmdConsultar->click();
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
    EXPECT_EQ(f.TxtAsunto->toPlainText(), "Solicitud de apoyo");
    EXPECT_EQ(f.LblEstadoAsunto->text(), "Respuesta devuelta al área para complementarse");
    EXPECT_EQ(f.lblArea->text(), "002");
    EXPECT_EQ(f.lblNombreReporte->text(), "\\TMQSRepAsuntosPdtesEnEsperaDeNvaInterv.rpt");
    EXPECT_TRUE(f.CmdImprimir->isEnabled());

    // Another option empties the grid until the next query.
    f.OptTipoDeAsuntos[0]->click();
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(f.CmdImprimir->isEnabled());
    f.CmdConsultar->click();
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 5);
    // Row 1 of the full list is `indeciso`, because `conocimiento` was created first. Making it
    // current shows the state "En trámite".
    f.DataGrid1->setCurrentIndex(f.DataGrid1->model()->index(1, 0));
    EXPECT_EQ(f.DataGrid1->model()->index(1, 0).data().toString(), a.indeciso.folio);
    EXPECT_EQ(f.LblEstadoAsunto->text(), "En trámite");
    // Select accepts the dialog and puts the folio into the destination form's folio box.
    f.CmdSeleccionar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(destino.cajaFolio()->folio(), a.indeciso.folio);
}

// Area "005" has no matters, so the query only shows a message made of the session greeting and a
// fixed text, with no icon and the "TramiqNV" title.
TEST_P(ListasDePendientes, UnaListaVaciaLoDiceYDeshabilitaLosBotones)
{
    entraComo("obras", "005", "Dirección de Obras Públicas");
    FrmAsuntosEnTramite f(nullptr);
    // The answer to the message box is queued before the click that raises it.
    dialogos->responde(Respuesta::Aceptar);
    f.CmdConsultar->click();
    ASSERT_FALSE(dialogos->mensajes.empty());
    EXPECT_EQ(dialogos->mensajes.back().texto,
              Generales::sesion().Saludo + "No existen Asuntos con el estatus seleccionado, verifique. ;)");
    EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Ninguno);
    EXPECT_EQ(dialogos->mensajes.back().titulo, QStringLiteral("TramiqNV"));
    EXPECT_FALSE(f.CmdImprimir->isEnabled());
    EXPECT_FALSE(f.CmdSeleccionar->isEnabled());
}

// Statuses alternate by folio, yet the full report groups them: one "Estado" heading per state,
// its folios, then a count line. From the page texts, only the headings, the count lines and the
// five-character folios starting with "0000" are kept.
TEST_P(ListasDePendientes, ElReporteDeTodosJuntaCadaEstadoBajoUnSoloEncabezado)
{
    // By folio the states alternate.
    const struct {
        const char* folio;
        const char* segui;
        const char* asunto;
    } asuntos[] = {{"00001", "TURNADOA", "ENTRAMITE"},
                   {"00002", "CONCLUIDOC", "CONCLUIDO"},
                   {"00003", "ACEPTADO", "ENTRAMITE"},
                   {"00004", "CONRESPUESTA", "TRAMITAREA"},
                   {"00005", "CONCLUIDOC", "CONCLUIDO"}};
    for (const auto& a : asuntos)
        AsuntoDePrueba(QString::fromLatin1(a.folio), prueba::kAnio)
            .turnadoA(QStringLiteral("002"), QStringLiteral("002"))
            .con(QStringLiteral("CveEstatusSegui"), QString::fromLatin1(a.segui))
            .con(QStringLiteral("CveEstatusAsunto"), QString::fromLatin1(a.asunto))
            .inserta(conexion());
    reportes::Seleccion s;
    s.parametros = {QStringLiteral("002")};
    // `mid(1)` drops the leading backslash of the list's report name, so it can be joined to the
    // program folder with "/".
    const reportes::Documento d = reportes::generaReporte(
        conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/") + pendientes::lista(0).reporte.mid(1), s);
    QStringList lineas;
    for (const reportes::Pagina& p : d.paginas)
        for (const QString& t : p.textos())
            if (t.startsWith(QStringLiteral("Estado: ")) || t.startsWith(QStringLiteral("Asuntos en este estado: ")) ||
                (t.size() == 5 && t.startsWith(QStringLiteral("0000"))))
                lineas << t;
    EXPECT_EQ(lineas, (QStringList{"Estado: En trámite", "00001", "00003", "Asuntos en este estado: 2",
                                   "Estado: Concluido", "00002", "00005", "Asuntos en este estado: 2",
                                   "Estado: Respuesta devuelta al área para complementarse", "00004",
                                   "Asuntos en este estado: 1"}));
}

// Each list's report must have at least one page, and drawing it through `QPdfWriter` must give a
// file that starts with "%PDF".
TEST_P(ListasDePendientes, CadaReporteSeGeneraEnPDF)
{
    asuntosEnCadaEstado(conexion());
    QTemporaryDir carpeta;
    for (int i = 0; i < pendientes::NumListas; ++i) {
        const QString ruta =
            QStringLiteral(TRAMIQ_PROGRAM_DIR) + QLatin1Char('/') + pendientes::lista(i).reporte.mid(1);
        reportes::Seleccion s;
        s.parametros = {QStringLiteral("002")};
        const reportes::Documento d = reportes::generaReporte(conexion(), ruta, s);
        ASSERT_FALSE(d.paginas.isEmpty()) << ruta.toStdString();
        const QString pdf = carpeta.filePath(QStringLiteral("lista%1.pdf").arg(i));
        {
            QPdfWriter escritor(pdf);
            reportes::dibujaDocumento(escritor, d);
        }
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF")) << i;
    }
}

// The pending list with the longest summary and answer a matter holds: the
// rows go on over the pages, and every page names the folio and year of the
// row it begins with, level with its first line, and in its PDF text.
TEST_P(ListasDePendientes, CadaPaginaDeLaListaNombraSuFolio)
{
    // The answer is the sentence repeated nine times, cut to 500 characters and trimmed. With the
    // longest summary, each row runs over several pages.
    const QString respuesta =
        QStringLiteral("Se gestionó ante la oficina de obras públicas el oficio. ").repeated(9).left(500).trimmed();
    for (const char* folio : {"00001", "00002", "00003", "00004"})
        AsuntoDePrueba(QString::fromLatin1(folio), prueba::kAnio)
            .turnadoA(QStringLiteral("002"), QStringLiteral("002"))
            .con(QStringLiteral("CveEstatusSegui"), QStringLiteral("ACEPTADO"))
            .con(QStringLiteral("CveEstatusAsunto"), QStringLiteral("ENTRAMITE"))
            .con(QStringLiteral("ResumenAsunto"), resumenMasLargo())
            .con(QStringLiteral("ResumenRespuesta"), respuesta)
            .inserta(conexion());
    reportes::Seleccion s;
    s.parametros = {QStringLiteral("002")};
    const reportes::Documento d = reportes::generaReporte(
        conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/") + pendientes::lista(0).reporte.mid(1), s);
    // At least three pages, each beginning with a row's folio; the Año column repeats `kAnio` once
    // per such page, and "(continúa)" marks a row carried on. The text split on form feeds has one
    // entry per page, so each page's PDF text can be checked for a whole-word folio.
    ASSERT_GE(d.paginas.size(), 3);
    const QRegularExpression folio(QStringLiteral("^0000[1-4]$"));
    const QMap<int, QString> primeras = primeraLineaDeColumna(d, QStringLiteral("Folio"));
    ASSERT_GE(primeras.size(), 3);
    for (const QString& f : primeras)
        EXPECT_TRUE(folio.match(f).hasMatch()) << f.toStdString();
    EXPECT_EQ(primeraLineaDeColumna(d, QStringLiteral("Año")).values(), QStringList(primeras.size(), prueba::kAnio));
    EXPECT_TRUE(lineasDeColumna(d, QStringLiteral("Folio")).contains(QStringLiteral("(continúa)")));
    const QStringList paginas = textoDeDocumento(d).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), d.paginas.size());
    for (const int i : primeras.keys())
        EXPECT_TRUE(paginas[i].contains(QRegularExpression(QStringLiteral("\\b0000[1-4]\\b"))))
            << paginas[i].toStdString();
}

// The status table is made slow as the schema owner. `cancelaLaLectura` clicks Consult and cancels
// while the read waits, and the temporary message is checked by `revisaConsultaCancelada`.
TEST_P(ListasDePendientes, MientrasLeeLaListaLaVentanaSigueVivaYCancelarNoMuestraNada)
{
    asuntosEnCadaEstado(conexion());
    entraComo("juridico", "002", "Dirección Jurídica");
    comoDuenioDelEsquema([](db::Connection& c) { tablaQueTarda(c, QStringLiteral("EstatusAsunto")); });
    FrmAsuntosEnTramite f(nullptr);
    f.show();
    const LecturaCancelada vio = cancelaLaLectura(conexion(), f.mensajeTemporal, [&] { f.CmdConsultar->click(); });

    revisaConsultaCancelada(vio, f.mensajeTemporal);
    // Stopped: nothing shown, nothing said, nothing to print or choose.
    EXPECT_TRUE(dialogos->mensajes.empty()) << ultimoMensaje().toStdString();
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(f.CmdImprimir->isEnabled());
    EXPECT_FALSE(f.CmdSeleccionar->isEnabled());
    // The connection serves the next call.
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT COUNT(*) FROM Areas WHERE CveArea = ?"), {QStringLiteral("002")})
                  .campo(0)
                  .toInt(),
              1);
}

// Instantiates every `ListasDePendientes` test once per database engine.
INSTANCIA_EN_MOTORES(ListasDePendientes);

}  // namespace
