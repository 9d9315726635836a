/*
 * Tests, on each database engine, how a report gets its rows: bound parameters, a query of one's
 * own, a stored procedure, a work table, errors for values that do not fit, and a day period.
 * Before each test the base setup runs and the test table is created as the schema's owner;
 * `textos` then runs the whole report from the fixture template and gathers every page's texts in
 * order. The procedure is registered once at namespace scope, so any template naming it can call
 * it.
 */
#include "platform/reportengine/Datos.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Reporte.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "support/BaseDePrueba.h"

using namespace reportes;

namespace {

// A stored procedure for the templates that read one.
const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSPruebaReportePorArea"), [](db::Connection& c, db::Llamada& llamada) {
        // The procedure's first argument is read as text and bound to the placeholder, so the area
        // value never becomes part of the SQL text.
        return c.consulta(QStringLiteral("SELECT Area, Folio FROM PruebaReporte WHERE Area = ? ORDER BY Folio"),
                          {llamada.texto(0)});
    });

class DatosDeReporte : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        comoDuenioDelEsquema(reportesprueba::creaTabla);
    }

    QStringList textos(const Seleccion& s)
    {
        const Documento d = generaReporte(conexion(), reportesprueba::rutaFixture(reportesprueba::Plantilla), s);
        QStringList t;
        for (const Pagina& p : d.paginas)
            t << p.textos();
        return t;
    }
};

}  // namespace

TEST_P(DatosDeReporte, LosParametrosSeEnlazanAunConApostrofo)
{
    // An area with an apostrophe; per the failure messages, the area filter must drop 00001 and
    // the start date must drop 00004, leaving one row.
    const QStringList t = textos({{QStringLiteral("O'Higgins"), QDate(2026, 1, 1)}, std::nullopt, {}});
    EXPECT_TRUE(t.contains(QStringLiteral("Área: O'Higgins · desde el 01/01/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Área: O'Higgins")));
    EXPECT_TRUE(t.contains(QStringLiteral("00003")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/04/2026")));
    EXPECT_FALSE(t.contains(QStringLiteral("00004"))) << "la fecha de inicio no se aplicó";
    EXPECT_FALSE(t.contains(QStringLiteral("00001"))) << "el área no se aplicó";
    EXPECT_TRUE(t.contains(QStringLiteral("Total de asuntos: 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,000.00")));
}

TEST_P(DatosDeReporte, UnParametroSeUsaDosVecesYLasFechasLleganComoTexto)
{
    // The start date arrives as a text rather than a QDate, and "*" brings every area: Centro 2,
    // Norte 1, O'Higgins 1, totalling 4 and 5,250.00.
    const QStringList t = textos({{QStringLiteral("*"), QStringLiteral("01/01/2026 00:00:00.000")}, std::nullopt, {}});
    for (const char* s : {"Área: Centro", "Asuntos del área: 2", "4,000.00", "Área: Norte", "Asuntos del área: 1",
                          "Área: O'Higgins", "Total de asuntos: 4", "5,250.00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("00004")));
}

TEST_P(DatosDeReporte, UnaConsultaPropiaReemplazaLaDeLaPlantillaConSusValoresEnlazados)
{
    // The third member holds the values bound to the query's two placeholders, so only folios
    // 00001 and 00004 come back, whatever the area and date say.
    const Seleccion s{{QStringLiteral("*"), QDate(2026, 1, 1)},
                      QStringLiteral("SELECT Area, Folio, Fecha, Resumen, Importe FROM PruebaReporte "
                                     "WHERE Folio IN (?, ?) ORDER BY Area, Folio"),
                      {QStringLiteral("00001"), QStringLiteral("00004")}};
    const QStringList t = textos(s);
    EXPECT_TRUE(t.contains(QStringLiteral("00001")));
    EXPECT_TRUE(t.contains(QStringLiteral("00004")));
    EXPECT_FALSE(t.contains(QStringLiteral("00002")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de asuntos: 2")));
}

TEST_P(DatosDeReporte, LosValoresQueNoCuadranSonErroresClaros)
{
    // Each case pairs a selection that does not fit the template with a piece of the expected
    // message; every one must fail as ErrorParametro.
    const struct {
        Seleccion seleccion;
        const char* texto;
    } casos[] = {
        {{{QStringLiteral("*")}, std::nullopt, {}}, "Falta el valor del parámetro 2 (Desde)"},
        {{{QStringLiteral("*"), QStringLiteral("mañana")}, std::nullopt, {}}, "no es una fecha"},
        {{{QStringLiteral("*"), QDate(2026, 1, 1), 3}, std::nullopt, {}}, "no tiene el parámetro 3"},
        {{{1, 2, 3, 4}, std::nullopt, {}}, "a lo más tres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            textos(c.seleccion);
            ADD_FAILURE() << "se esperaba un error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorParametro);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.texto))) << e.description().toStdString();
        }
    }
    // A query naming a missing table fails in the database layer, so it comes out as db::Error,
    // not as the report's own Error.
    EXPECT_THROW(textos({{QStringLiteral("*"), QDate(2026, 1, 1)}, QStringLiteral("SELECT * FROM NoExiste"), {}}),
                 db::Error);
}

TEST_P(DatosDeReporte, LeeDeUnProcedimientoYDeUnaTablaDeTrabajo)
{
    ASSERT_TRUE(registrado);
    // The procedure's @Area argument takes its value from parameter 1.
    const Plantilla proc = leePlantilla(R"(<reporte titulo="T"><parametro numero="1" nombre="Área"/>
        <procedimiento nombre="TMQSPruebaReportePorArea">
          <argumento nombre="@Area" tipo="varchar" tamano="40" parametro="1"/></procedimiento>
        <columna campo="Folio"/></reporte>)",
                                        QStringLiteral("p.rpt"));
    // O'Higgins brings two rows through the procedure, and the folio read from them is 00003.
    db::Recordset rs = obtenDatos(conexion(), proc, {{QStringLiteral("O'Higgins")}, std::nullopt, {}});
    ASSERT_EQ(rs.cuenta(), 2);
    EXPECT_EQ(rs.texto(QStringLiteral("Folio")), QStringLiteral("00003"));

    // With a descending order on Folio, the folio read from the five rows is 00005.
    const Plantilla tabla = leePlantilla(
        R"(<reporte titulo="T"><tabla nombre="PruebaReporte" orden="Folio DESC"/><columna campo="Folio"/></reporte>)",
        QStringLiteral("t.rpt"));
    rs = obtenDatos(conexion(), tabla, {});
    ASSERT_EQ(rs.cuenta(), 5);
    EXPECT_EQ(rs.texto(QStringLiteral("Folio")), QStringLiteral("00005"));
}

INSTANCIA_EN_MOTORES(DatosDeReporte);

TEST_P(DatosDeReporte, UnPeriodoDeDiasEsSemiabiertoEnSusOrillas)
{
    // 00001 was received on 02/03/2026 at 10:30, 00002 on 09/03/2026.
    const Plantilla p = leePlantilla(R"(<reporte titulo="T"><parametro numero="1" nombre="Desde" tipo="fecha"/>
        <parametro numero="2" nombre="Hasta" tipo="fecha"/>
        <consulta parametros="1 2+">SELECT Folio FROM PruebaReporte WHERE Fecha &gt;= ? AND Fecha &lt; ? ORDER BY Folio</consulta>
        <columna campo="Folio"/></reporte>)",
                                     QStringLiteral("t.rpt"));
    // Collects the first column of each row the template returns for the given start and end days.
    const auto folios = [&](const QDate& desde, const QDate& hasta) {
        QStringList f;
        for (const QVariantList& fila : obtenDatos(conexion(), p, {{desde, hasta}, std::nullopt, {}}).filas())
            f << fila.value(0).toString();
        return f;
    };
    EXPECT_EQ(folios(QDate(2026, 3, 2), QDate(2026, 3, 2)), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(folios(QDate(2026, 3, 3), QDate(2026, 3, 8)), QStringList{});
    EXPECT_EQ(folios(QDate(2026, 3, 2), QDate(2026, 3, 9)),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
}
