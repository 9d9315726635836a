/*
 * Tests for the report queries and the report files, with each test run once per database engine.
 * DatosDeReportes inserts sample matters with asunto(...).inserta. It builds a Consulta with the
 * query functions and checks the folios that the query returns through folios. The report tests
 * then fill the connection's work table TMQSTablaTmp with llenaTablaDeTrabajo, or pass a selection
 * built by seleccionConFolios. They render a report file from the program folder and search the
 * extracted PDF text. Report queries read the work table when they run, not when they are built,
 * so the table must be filled before the query or the report runs.
 */
#include "PruebaDeReportes.h"
#include "platform/db/Error.h"
#include "platform/reportengine/Reporte.h"
#include "platform/settings/Ajustes.h"
#include "reports/ConsultaPorDelegaciones.h"
#include "reports/ConsultaPorFolios.h"
#include "reports/ConsultaRespuesta.h"
#include "reports/CorridasFrecuentes.h"
#include "reports/TablaDeTrabajo.h"

#include <QDir>

using namespace informes;

namespace {

// Builds a timestamp in March 2026; any omitted field defaults to zero, so marzo(5) is 5 March at
// 00:00:00.000 and marzo(4, 23, 59, 59, 999) is the last millisecond of 4 March, the pair used to
// probe both edges of a day period.
QDateTime marzo(int dia, int h = 0, int m = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(h, m, s, ms));
}

// Fixture that adds report rendering to PruebaDeReportes; every helper goes through the test's own
// conexion().
class DatosDeReportes : public PruebaDeReportes {
protected:
    // Resolves the report file against ajustes::carpetaPrograma(), so tests pass only a file name,
    // and hands the selection to generaReporte unchanged.
    reportes::Documento genera(const QString& archivo, const reportes::Seleccion& s)
    {
        return reportes::generaReporte(conexion(), QDir(ajustes::carpetaPrograma()).filePath(archivo), s);
    }
    // Builds the Seleccion in the order parameters, SQL, bound values, so a query's placeholders
    // are bound from c.valores while the parameters feed the report's header texts.
    QString pdf(const QString& archivo, const Consulta& c, const QVariantList& parametros = {})
    {
        return textoDelPdf(genera(archivo, {parametros, c.sql, c.valores}));
    }

    // 00001 at the very end of 04/03, 00002 at the start of 05/03, 00004 at
    // the start of 03/03, 00003 by beto and routed; 00001 of 2025 shares a
    // folio number.
    void capturas()
    {
        // With no user argument the row is captured by the default user, which the "ana" cases
        // below show to be ana.
        asunto("00001", "2026", marzo(4, 23, 59, 59, 999)).inserta(conexion());
        asunto("00002", "2026", marzo(5)).inserta(conexion());
        asunto("00003", "2026", marzo(4, 12), "beto").turnadoA("002", "002").inserta(conexion());
        asunto("00004", "2026", marzo(3)).inserta(conexion());
        // Same folio number and same day-of-month as 00001/2026 but a year earlier, so any query
        // that joined on Folio alone would return it twice.
        asunto("00001", "2025", QDateTime(QDate(2025, 3, 4), QTime(9, 0))).inserta(conexion());
    }
};

// The day period is half-open: periodoDeDias(3 March, 4 March) keeps 00004 at 3 March 00:00 and
// 00001 at 4 March 23:59:59.999, but drops 00002 at 5 March 00:00. A null QString user means all
// users, nullopt means no date bound (so 2025 appears), and a reversed period yields no rows.
TEST_P(DatosDeReportes, LosFoliosSeListanPorUsuarioYPeriodoSemiabierto)
{
    capturas();
    const Periodo marzo3a4 = periodoDeDias(QDate(2026, 3, 3), QDate(2026, 3, 4));
    const struct {
        ReporteDeFolios tipo;
        CriteriosDeFolios criterios;
        QStringList esperados;
    } casos[] = {
        {ReporteDeFolios::Capturados, {QStringLiteral("ana"), marzo3a4}, {"00001/2026", "00004/2026"}},
        {ReporteDeFolios::Capturados, {QString(), marzo3a4}, {"00001/2026", "00003/2026", "00004/2026"}},
        {ReporteDeFolios::Capturados,
         {QStringLiteral("ana"), std::nullopt},
         {"00001/2025", "00001/2026", "00002/2026", "00004/2026"}},
        {ReporteDeFolios::Turnados, {QString(), marzo3a4}, {"00003/2026"}},
        {ReporteDeFolios::Capturados, {QString(), periodoDeDias(QDate(2026, 3, 5), QDate(2026, 3, 4))}, {}},
    };
    // Streaming the SQL into the failure message shows which built query produced the wrong folio
    // list.
    for (const auto& c : casos) {
        const Consulta q = consultaDeCandidatos(c.tipo, c.criterios);
        EXPECT_EQ(folios(q.sql, q.valores), c.esperados) << q.sql.toStdString();
    }
    // A chosen folio brings its own year only.
    const QList<FolioAnio> uno = {{QStringLiteral("00001"), QStringLiteral("2026")}};
    // The query is built before the work table is filled and still sees the list, because it reads
    // TMQSTablaTmp only when executed.
    const Consulta r = consultaDelReporte(ReporteDeFolios::Capturados, {QStringLiteral("ana"), std::nullopt});
    llenaTablaDeTrabajo(conexion(), uno);
    EXPECT_EQ(folios(r.sql, r.valores), QStringList{QStringLiteral("00001/2026")});
    // The routed kind leaves out a chosen matter never routed.
    const QList<FolioAnio> dos = {{QStringLiteral("00001"), QStringLiteral("2026")},
                                  {QStringLiteral("00003"), QStringLiteral("2026")}};
    const Consulta t = consultaDelReporte(ReporteDeFolios::Turnados, {});
    llenaTablaDeTrabajo(conexion(), dos);
    EXPECT_EQ(folios(t.sql, t.valores), QStringList{QStringLiteral("00003/2026")});

    // The two strings passed as parameters appear verbatim in the header, and each folio is
    // printed with the /VOQ suffix.
    const QString capturados = textoDelPdf(genera(
        archivoDeReporte(ReporteDeFolios::Capturados),
        seleccionConFolios(uno, {QStringLiteral("Ana Pérez Luna - ana"), QStringLiteral("desde el inicio")}, r)));
    for (const char* s : {"Reporte de Folios Capturados", "Capturados por: Ana Pérez Luna - ana", "00001/2026/VOQ",
                          "María López Ríos", "Total de folios: 1", "Página 1 de 1"})
        EXPECT_TRUE(capturados.contains(QString::fromUtf8(s))) << s << "\n" << capturados.toStdString();
    const QString turnados = textoDelPdf(
        genera(archivoDeReporte(ReporteDeFolios::Turnados),
               seleccionConFolios(dos, {QStringLiteral("Todos los usuarios"), QStringLiteral("desde el inicio")}, t)));
    for (const char* s : {"Reporte de Folios Turnados", "00003/2026/VOQ", "Salinas Mora", "Página 1 de 1"})
        EXPECT_TRUE(turnados.contains(QString::fromUtf8(s))) << s << "\n" << turnados.toStdString();
}

// Only routed matters are candidates, so 00012 never appears in a search; each given key narrows
// the rows. 00011 changes priority and document type, so defaults on 00010 match the second case,
// and no row meets both area 002 and the third key 3.
TEST_P(DatosDeReportes, LaRespuestaSeBuscaPorClavesYSoloEntreAsuntosTurnados)
{
    asunto("00010", "2026", marzo(2, 9)).turnadoA("002", "002").inserta(conexion());
    asunto("00011", "2026", marzo(2, 9))
        .turnadoA("004", "004")
        .con(QStringLiteral("CvePrioridadAsunto"), QStringLiteral("3"))
        .con(QStringLiteral("CveTipoDocto"), QStringLiteral("02"))
        .inserta(conexion());
    asunto("00012", "2026", marzo(2, 9)).inserta(conexion());
    const struct {
        ClavesDeRespuesta claves;
        QStringList esperados;
    } casos[] = {
        {{}, {"00010/2026", "00011/2026"}},
        {{QStringLiteral("004"), {}, {}}, {"00011/2026"}},
        {{{}, QStringLiteral("C"), QStringLiteral("1")}, {"00010/2026"}},
        {{QStringLiteral("002"), {}, QStringLiteral("3")}, {}},
    };
    // Columns 0 and 1 of the answer query are Folio and Anio, joined here as "folio/year" to
    // compare with the expected list.
    for (const auto& c : casos) {
        const Consulta q = consultaDeRespuestas(c.claves);
        QStringList f;
        const db::Recordset rs = conexion().consulta(q.sql, q.valores);
        for (const QVariantList& fila : rs.filas())
            f << fila.value(0).toString() + QLatin1Char('/') + fila.value(1).toString();
        EXPECT_EQ(f, c.esperados);
    }
    // The area key is bound by hand as the only value, which is what the built query expects for
    // that key alone. The checks read positions 6, 8, 9 and 10, so reordering the SELECT list
    // breaks them.
    const db::Recordset rs =
        conexion().consulta(consultaDeRespuestas({QStringLiteral("002"), {}, {}}).sql, {QStringLiteral("002")});
    ASSERT_EQ(rs.cuenta(), 1);
    const QVariantList fila = rs.filas().first();
    EXPECT_EQ(fila.value(6).toString(), QStringLiteral("Atender a la brevedad."));
    EXPECT_EQ(fila.value(8).toString(), QStringLiteral("Lic. Patricia Salinas Mora"));
    EXPECT_EQ(fila.value(9).toString(), QStringLiteral("Para su atención y/o resolución"));
    EXPECT_EQ(fila.value(10).toString(), QStringLiteral("Normal"));

    // The report over a chosen list keeps 00012 even though it was never routed, unlike the search
    // above.
    const QList<FolioAnio> elegidos = {{QStringLiteral("00011"), QStringLiteral("2026")},
                                       {QStringLiteral("00012"), QStringLiteral("2026")}};
    const Consulta reporte = consultaDelReporteDeRespuesta();
    llenaTablaDeTrabajo(conexion(), elegidos);
    EXPECT_EQ(folios(reporte.sql, reporte.valores), (QStringList{"00011/2026", "00012/2026"}));
    // The first template prints the routing instruction, while the second prints "Sin la
    // indicación del turno" and must leave the instruction text out.
    const QString con = textoDelPdf(
        genera(QStringLiteral("TMQRAsuntosInstruccionRespuestaOK.rpt"), seleccionConFolios(elegidos, {}, reporte)));
    for (const char* s : {"Folios con Instrucción y Respuesta", "Con la indicación del turno", "Indicación",
                          "00011/2026/VOQ", "Carta", "Atender a la", "Página 1 de 1"})
        EXPECT_TRUE(con.contains(QString::fromUtf8(s))) << s << "\n" << con.toStdString();
    const QString sin = textoDelPdf(
        genera(QStringLiteral("TMQRAsuntosInstruccionRespuestaOK2.rpt"), seleccionConFolios(elegidos, {}, reporte)));
    EXPECT_TRUE(sin.contains(QStringLiteral("Sin la indicación del turno")));
    EXPECT_TRUE(sin.contains(QStringLiteral("00012/2026/VOQ")));
    EXPECT_FALSE(sin.contains(QStringLiteral("Atender a la")));
}

// guardaTextos trims leading and trailing spaces, stores an apostrophe as written, and returns the
// next version. It leaves the five other columns and the 2025 row with the same folio untouched. A
// missing folio or a version that is no longer current throws db::Error and writes nothing.
TEST_P(DatosDeReportes, LaCorreccionCambiaSoloLosTresTextosDelAsunto)
{
    asunto("00010", "2026", marzo(2, 9)).turnadoA("002", "002").inserta(conexion());
    asunto("00010", "2025", marzo(2, 9)).turnadoA("002", "002").inserta(conexion());
    // Reads the three editable texts first and five bookkeeping columns after them, so indexes 3
    // to 7 are the ones that must not change.
    const auto fila = [&](const QString& anio) {
        return conexion()
            .consulta(QStringLiteral("SELECT ResumenAsunto, Indicacion, ResumenRespuesta, CveUsuario, TipoOperacion, "
                                     "FechaOperacion, CveEstatusSegui, MensajeSegui FROM DetalleDelAsunto "
                                     "WHERE Folio = ? AND Anio = ?"),
                      {QStringLiteral("00010"), anio})
            .filas()
            .first();
    };
    const QVariantList antes = fila(QStringLiteral("2026"));
    const QVariantList otro = fila(QStringLiteral("2025"));
    // The version read here is the one a search would have shown; storing with it succeeds once
    // and moves the row to version + 1.
    const qint64 version = prueba::version(conexion(), QStringLiteral("00010"), QStringLiteral("2026"));
    EXPECT_EQ(guardaTextos(conexion(), {QStringLiteral("00010"), QStringLiteral("2026")}, version,
                           {QStringLiteral("  Nuevo resumen  "), QStringLiteral("Indicación nueva "),
                            QStringLiteral(" O'Brien respondió")}),
              version + 1);
    const QVariantList despues = fila(QStringLiteral("2026"));
    EXPECT_EQ(despues.value(0).toString(), QStringLiteral("Nuevo resumen"));
    EXPECT_EQ(despues.value(1).toString(), QStringLiteral("Indicación nueva"));
    EXPECT_EQ(despues.value(2).toString(), QStringLiteral("O'Brien respondió"));
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(despues.value(i), antes.value(i)) << i;
    EXPECT_EQ(fila(QStringLiteral("2025")), otro);
    // Folio 00099 has no row, so even version 1 cannot match and the call throws.
    EXPECT_THROW(guardaTextos(conexion(), {QStringLiteral("00099"), QStringLiteral("2026")}, 1, {}), db::Error);
    // A second store from the same search names a version the row no longer has.
    EXPECT_THROW(guardaTextos(conexion(), {QStringLiteral("00010"), QStringLiteral("2026")}, version, {}), db::Error);
    EXPECT_EQ(fila(QStringLiteral("2026")), despues);

    // revisaLargos returns an empty string when every text fits; the limits include 1500, 300 and
    // 500 exactly, and one character over on the second text yields the quoted message with both
    // counts.
    EXPECT_TRUE(revisaLargos({QString(1500, 'a'), QString(300, 'b'), QString(500, 'c')}).isEmpty());
    EXPECT_EQ(
        revisaLargos({QString(), QString(301, 'b'), QString()}),
        QStringLiteral("El texto de indicación tiene 301 caracteres y caben a lo más 300. Acórtelo antes de guardar."));
}

// The delegation report filters by FechaEmision, not capture time, because every matter below is
// captured on 5 March. The expected order groups by delegation: 00020 and 00026 under 01 Norte,
// then 00021 under 02 Centro. A null QString delegation means all, and an empty one matches none.
TEST_P(DatosDeReportes, LaDelegacionDaUnRenglonPorAsunto)
{
    // Area 002 gets three officials; municipality 001 has three localities.
    for (const char* clave : {"020", "021", "012"})
        conexion().ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, "
                                          "CveCargo, CveGenero, Activo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {QString::fromLatin1(clave), QStringLiteral("Funcionario ") + QString::fromLatin1(clave),
                            QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("M"),
                            QStringLiteral("SI")});
    conexion().ejecuta(QStringLiteral("INSERT INTO Delegaciones (CveDeleg, Nombre, CveMun) VALUES (?, ?, ?)"),
                       {QStringLiteral("08"), QStringLiteral("Delegación Ocho"), QStringLiteral("004")});
    // Helper for a matter captured on 5 March, routed to area 002, with the given emission time
    // overriding the capture date for this report.
    const auto emitido = [&](const char* folio, const QDateTime& emision) {
        return asunto(QString::fromLatin1(folio), QStringLiteral("2026"), marzo(5, 9))
            .turnadoA("002", "002")
            .con(QStringLiteral("FechaEmision"), emision);
    };
    emitido("00020", marzo(2, 10)).inserta(conexion());
    emitido("00021", marzo(1))
        .turnadoA("003", "003")
        .con(QStringLiteral("CveMuniInteresado"), QStringLiteral("003"))
        .con(QStringLiteral("CveLocaInteresado"), QStringLiteral("0002"))
        .inserta(conexion());
    emitido("00022", marzo(2)).turnadoA("012", "002").inserta(conexion());
    emitido("00023", marzo(2)).con(QStringLiteral("CveEstadoRepublica"), QStringLiteral("VL")).inserta(conexion());
    asunto("00024", "2026", marzo(5)).con(QStringLiteral("FechaEmision"), marzo(2)).inserta(conexion());
    emitido("00025", marzo(5)).inserta(conexion());
    // Emitted at the last millisecond of 4 March, it falls inside the half-open period that ends
    // before 5 March.
    emitido("00026", marzo(4, 23, 59, 59, 999))
        .con(QStringLiteral("CveMuniInteresado"), QStringLiteral("002"))
        .con(QStringLiteral("CveLocaInteresado"), QStringLiteral("0001"))
        .inserta(conexion());

    // Covers 1 to 4 March; 00025, emitted on 5 March at 00:00, falls just outside.
    const Periodo periodo = periodoDeDias(QDate(2026, 3, 1), QDate(2026, 3, 4));
    const Consulta todas = consultaPorDelegaciones({periodo, std::nullopt});
    EXPECT_EQ(folios(todas.sql, todas.valores), (QStringList{"00020/2026", "00026/2026", "00021/2026"}));
    const db::Recordset rs = conexion().consulta(todas.sql, todas.valores);
    EXPECT_EQ(rs.filas()[0].value(rs.indiceCampo(QStringLiteral("Localidad"))).toString(),
              QStringLiteral("EL ENCINAL"));
    EXPECT_EQ(rs.filas()[0].value(rs.indiceCampo(QStringLiteral("Funcionario"))).toString(),
              QStringLiteral("Lic. Patricia Salinas Mora"));
    EXPECT_EQ(rs.filas()[2].value(rs.indiceCampo(QStringLiteral("Delegacion"))).toString(),
              QStringLiteral("Delegación Centro"));
    const Consulta una = consultaPorDelegaciones({periodo, QStringLiteral("02")});
    EXPECT_EQ(folios(una.sql, una.valores), QStringList{QStringLiteral("00021/2026")});
    const Consulta ninguna = consultaPorDelegaciones({periodo, QString()});
    EXPECT_TRUE(folios(ninguna.sql, ninguna.valores).isEmpty());

    // The catalog lists names in name order, not key order (Norte is 01 yet comes last), and the
    // delegation 08 inserted above is not among them.
    const Consulta lista = consultaDeDelegaciones();
    QStringList nombres;
    const db::Recordset delegaciones = conexion().consulta(lista.sql, lista.valores);
    for (const QVariantList& f : delegaciones.filas())
        nombres << f.value(1).toString();
    EXPECT_EQ(nombres, (QStringList{"Delegación Centro", "Delegación Costa", "Delegación Norte"}));

    // "Solicitudes de la delegación: 2" counts 00020 and 00026 under Norte, and the total of 3
    // adds 00021 under Centro.
    const QString texto =
        pdf(ReporteDeDelegaciones, todas,
            {QStringLiteral("del 01/03/2026 al 04/03/2026"), QStringLiteral("Todas las delegaciones")});
    for (const char* s :
         {"Solicitudes por Delegación", "Delegación 01: Delegación Norte", "Delegación 02: Delegación Centro",
          "00020/2026", "Solicitudes de la delegación: 2", "Total de solicitudes: 3", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// Rendering 5000 chosen folios must print each once and only those chosen, across all pages of
// both report files.
TEST_P(DatosDeReportes, CincoMilFoliosElegidosSeImprimen)
{
    // 5 000 matters made from one, and one more that is not chosen.
    asunto("00001", "2026", marzo(2, 9)).turnadoA("002", "002").inserta(conexion());
    QList<FolioAnio> elegidos;
    for (int i = 2; i <= 5001; ++i)
        elegidos << FolioAnio{QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("2026")};
    llenaTablaDeTrabajo(conexion(), elegidos);
    QStringList columnas = {QStringLiteral("t.Folio"), QStringLiteral("t.Anio")};
    for (const QString& c : AsuntoDePrueba::columnas().mid(2))
        columnas << QStringLiteral("d.") + c;
    // The cross join with the work table copies the source row once per listed folio and swaps in
    // t.Folio and t.Anio. mid(2) skips the first two column names, so the columns must start with
    // Folio and Anio, and 5000 rows are inserted.
    EXPECT_EQ(conexion().ejecuta(
                  QStringLiteral("INSERT INTO DetalleDelAsunto (%1) SELECT %2 FROM DetalleDelAsunto d "
                                 "CROSS JOIN TMQSTablaTmp t WHERE d.Folio = ? AND d.Anio = ?")
                      .arg(AsuntoDePrueba::columnas().join(QStringLiteral(", ")), columnas.join(QStringLiteral(", "))),
                  {QStringLiteral("00001"), QStringLiteral("2026")}),
              5000);
    // Emptying the table proves the reports below get the list through their own selection, not
    // from this earlier fill.
    llenaTablaDeTrabajo(conexion(), {});

    const struct {
        QString archivo;
        Consulta consulta;
        QVariantList parametros;
    } casos[] = {
        {QStringLiteral("TMQRAsuntosInstruccionRespuestaOK2.rpt"), consultaDelReporteDeRespuesta(), {}},
        {archivoDeReporte(ReporteDeFolios::Turnados),
         consultaDelReporte(ReporteDeFolios::Turnados, {}),
         {QStringLiteral("Todos los usuarios"), QStringLiteral("desde el inicio")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        const reportes::Documento d = genera(c.archivo, seleccionConFolios(elegidos, c.parametros, c.consulta));
        QStringList textos;
        for (const reportes::Pagina& p : d.paginas)
            textos << p.textos();
        EXPECT_TRUE(textos.contains(QStringLiteral("Total de folios: 5000")));
        // Counting only lines of exactly five digits plus /2026/VOQ catches both dropped and
        // repeated folios across page breaks.
        EXPECT_EQ(textos.filter(QRegularExpression(QStringLiteral("^\\d{5}/2026/VOQ$"))).size(), 5000);
        EXPECT_TRUE(textos.contains(QStringLiteral("00002/2026/VOQ")));
        EXPECT_TRUE(textos.contains(QStringLiteral("05001/2026/VOQ")));
        EXPECT_FALSE(textos.contains(QStringLiteral("00001/2026/VOQ")));
    }
}

// Each pair must reach TMQSTablaTmp exactly as written, in list order with Orden starting at 1.
// The duplicate last pair is kept, and an empty folio stays an empty string rather than becoming
// NULL.
TEST_P(DatosDeReportes, LaListaLlegaALaTablaDeTrabajoTalComoSeEscribio)
{
    // Characters an array or a list of values could take for their own.
    const QList<FolioAnio> lista = {
        {QStringLiteral("a\"b"), QStringLiteral("2026")}, {QStringLiteral("c\\d"), QStringLiteral("\\")},
        {QStringLiteral("{x,}"), QStringLiteral("NULL")}, {QStringLiteral("NULL"), QStringLiteral("\"")},
        {QStringLiteral(" 0 1"), QStringLiteral("año")},  {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("a\"b"), QStringLiteral("2026")}};
    llenaTablaDeTrabajo(conexion(), lista);
    const db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT Orden, Folio, Anio FROM TMQSTablaTmp ORDER BY Orden"));
    ASSERT_EQ(rs.cuenta(), 7);
    for (int i = 0; i < 7; ++i) {
        const QVariantList fila = rs.filas().at(i);
        EXPECT_EQ(fila.value(0).toInt(), i + 1);
        EXPECT_FALSE(fila.value(1).isNull()) << i;
        EXPECT_EQ(fila.value(1).toString(), lista[i].folio) << i;
        EXPECT_EQ(fila.value(2).toString(), lista[i].anio) << i;
    }
}

// A refill must reuse the table's storage, so three more fills of the same 3000 rows leave
// pg_relation_size unchanged. A non-empty fill also leaves statistics for the session's temporary
// table, while an empty fill leaves none.
TEST_P(DatosDeReportes, LaTablaDeTrabajoNoCreceConCadaImpresionYElServidorLaConoce)
{
    // Page reuse after a delete would keep SQLite's size flat anyway, so the measurement proves
    // nothing there.
    if (conexion().engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite vuelve a usar las páginas que un borrado deja libres";
    const auto tamano = [&] {
        return conexion().consulta(QStringLiteral("SELECT pg_relation_size('tmqstablatmp')")).campo(0).toLongLong();
    };
    const auto medida = [&] {
        // Filtering on pg_my_temp_schema() counts only statistics for this session's temporary
        // copy of the table.
        return conexion()
                   .consulta(QStringLiteral("SELECT count(*) FROM pg_stats WHERE tablename = 'tmqstablatmp' "
                                            "AND schemaname::text::regnamespace = pg_my_temp_schema()"))
                   .campo(0)
                   .toInt() > 0;
    };
    // An empty list first: nothing to measure yet.
    llenaTablaDeTrabajo(conexion(), {});
    EXPECT_FALSE(medida());
    QList<FolioAnio> lista;
    for (int i = 1; i <= 3000; ++i)
        lista << FolioAnio{QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("2026")};
    llenaTablaDeTrabajo(conexion(), lista);
    const qint64 primera = tamano();
    EXPECT_GT(primera, 0);
    EXPECT_TRUE(medida());
    for (int vez = 0; vez < 3; ++vez)
        llenaTablaDeTrabajo(conexion(), lista);
    EXPECT_EQ(tamano(), primera);
    EXPECT_TRUE(medida());
}

// Each connection prints from its own work table when the report runs without a selection. A
// duplicate in the list prints twice, so the second connection shows 00003 twice and a total of 3.
// Refilling on the same connection replaces its earlier list.
TEST_P(DatosDeReportes, DosConexionesImprimenCadaUnaSuPropiaPlantillaDeAcuerdo)
{
    capturas();
    auto otra = otraConexion();
    llenaTablaDeTrabajo(conexion(), {{QStringLiteral("00001"), QStringLiteral("2026")}});
    llenaTablaDeTrabajo(*otra, {{QStringLiteral("00003"), QStringLiteral("2026")},
                                {QStringLiteral("00004"), QStringLiteral("2026")},
                                {QStringLiteral("00003"), QStringLiteral("2026")}});
    const QString ruta = QDir(ajustes::carpetaPrograma()).filePath(ReportePlantillaAcuerdo);
    const QString mio = textoDelPdf(reportes::generaReporte(conexion(), ruta));
    const QString suyo = textoDelPdf(reportes::generaReporte(*otra, ruta));
    for (const char* s : {"Plantilla de Acuerdo por Folio", "00001/2026/VOQ", "Total de folios: 1", "Página 1 de 1"})
        EXPECT_TRUE(mio.contains(QString::fromUtf8(s))) << s << "\n" << mio.toStdString();
    EXPECT_FALSE(mio.contains(QStringLiteral("00003/2026")));
    EXPECT_EQ(suyo.count(QStringLiteral("00003/2026/VOQ")), 2);
    EXPECT_TRUE(suyo.contains(QStringLiteral("00004/2026/VOQ")));
    EXPECT_TRUE(suyo.contains(QStringLiteral("Total de folios: 3")));
    EXPECT_FALSE(suyo.contains(QStringLiteral("00001/2026")));
    // A second run of the same connection replaces its list.
    llenaTablaDeTrabajo(conexion(), {{QStringLiteral("00002"), QStringLiteral("2026")}});
    const QString otraVez = textoDelPdf(reportes::generaReporte(conexion(), ruta));
    EXPECT_TRUE(otraVez.contains(QStringLiteral("00002/2026/VOQ")));
    EXPECT_FALSE(otraVez.contains(QStringLiteral("00001/2026/VOQ")));
}

// corridaFrecuente turns a report kind and criteria into a file and a ready selection. The same
// criteria object keeps its earlier fields as more are set, so later runs carry dia and usuario
// too.
TEST_P(DatosDeReportes, LosReportesFrecuentesTomanSusCriterios)
{
    capturas();
    asunto("00030", "2026", marzo(1, 9))
        .turnadoA("002", "002")
        .con(QStringLiteral("FechaEntregaFisica"), marzo(4, 23, 59, 59, 999))
        .inserta(conexion());
    asunto("00031", "2026", marzo(1, 9))
        .turnadoA("002", "002")
        .con(QStringLiteral("FechaEntregaFisica"), marzo(5))
        .con(QStringLiteral("CveMuniInteresado"), QStringLiteral("003"))
        .inserta(conexion());
    const auto texto = [&](ReporteFrecuente r, const CriteriosFrecuentes& c) {
        const CorridaFrecuente corrida = corridaFrecuente(r, c);
        return textoDelPdf(genera(corrida.archivo, corrida.seleccion));
    };
    CriteriosFrecuentes c;
    c.dia = QDate(2026, 3, 4);
    // With no user set, both captures of 4 March appear: 00001 by ana and 00003 by beto; 00002 at
    // 5 March 00:00 does not.
    const QString delDia = texto(ReporteFrecuente::FoliosPorDia, c);
    for (const char* s : {"Folios Capturados del Día", "Día: 04/03/2026", "Capturó: Ana Pérez Luna (ana)",
                          "00001/2026/VOQ", "00003/2026/VOQ", "Total de folios del día: 2", "Página 1 de 1"})
        EXPECT_TRUE(delDia.contains(QString::fromUtf8(s))) << s << "\n" << delDia.toStdString();
    EXPECT_FALSE(delDia.contains(QStringLiteral("00002/2026")));
    c.usuario = QStringLiteral("beto");
    const QString deBeto = texto(ReporteFrecuente::FoliosPorDia, c);
    EXPECT_TRUE(deBeto.contains(QStringLiteral("00003/2026/VOQ")));
    EXPECT_FALSE(deBeto.contains(QStringLiteral("00001/2026/VOQ")));

    c.area = QStringLiteral("002");
    c.desde = QDate(2026, 3, 3);
    c.hasta = QDate(2026, 3, 4);
    // Delivery dates follow the same half-open rule: 00030 delivered at 4 March 23:59:59.999
    // counts, while 00031 at 5 March 00:00 does not, giving a total of 1.
    const QString porArea = texto(ReporteFrecuente::AsuntosPorArea, c);
    for (const char* s : {"Asuntos Turnados al Área", "Entrega física del 03/03/2026 al 04/03/2026",
                          "Área: Dirección Jurídica", "00030/2026/VOQ", "Total de asuntos: 1"})
        EXPECT_TRUE(porArea.contains(QString::fromUtf8(s))) << s << "\n" << porArea.toStdString();
    EXPECT_FALSE(porArea.contains(QStringLiteral("00031/2026")));

    c.municipio = QStringLiteral("003");
    // Municipality 003 keeps 00031 and drops 00030, even though 00031's delivery lies outside the
    // range that excluded it from the area report.
    const QString porMunicipio = texto(ReporteFrecuente::AsuntosPorAreaYMunicipio, c);
    for (const char* s :
         {"Asuntos Turnados al Área por Municipio", "Dirección Jurídica · LAS CUMBRES", "00031/2026/VOQ", "EL MIRADOR"})
        EXPECT_TRUE(porMunicipio.contains(QString::fromUtf8(s))) << s << "\n" << porMunicipio.toStdString();
    EXPECT_FALSE(porMunicipio.contains(QStringLiteral("00030/2026")));

    const QString resumen = texto(ReporteFrecuente::ResumenPorArea, {});
    for (const char* s :
         {"Resumen de Asuntos por Área", "Área: Dirección Jurídica (002)", "En trámite", "Total de asuntos turnados"})
        EXPECT_TRUE(resumen.contains(QString::fromUtf8(s))) << s << "\n" << resumen.toStdString();
    // The count of 3 matches the three matters routed to area 002 in this test: 00003, 00030 and
    // 00031.
    EXPECT_TRUE(resumen.contains(QRegularExpression(QStringLiteral("En trámite\\s+3")))) << resumen.toStdString();
}

// Runs every test in this fixture once per engine that the macro lists, which is why the size test
// checks the engine and skips.
INSTANCIA_EN_MOTORES(DatosDeReportes);

}  // namespace
