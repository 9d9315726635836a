/*
 * Checks how report templates are read. cargaPlantilla reads from a file, and leePlantilla reads
 * from XML bytes plus a file name that error messages use. The tests cover the test template's
 * fields, how query placeholders bind to declared parameters, and the procedure and table data
 * sources. They also check the errors: ErrorArchivo for a missing file, and ErrorFormato for bad
 * content, with a message that names the file and gives a reason.
 */
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/ReportesDePrueba.h"

#include <gtest/gtest.h>

using namespace reportes;

TEST(Plantilla, LeeLaPlantillaDePrueba)
{
    const Plantilla p = cargaPlantilla(reportesprueba::rutaFixture(reportesprueba::Plantilla));
    EXPECT_EQ(p.archivo, reportesprueba::Plantilla);
    EXPECT_EQ(p.titulo, reportesprueba::Titulo);
    EXPECT_EQ(p.papel, QPageSize::Letter);
    EXPECT_EQ(p.orientacion, QPageLayout::Landscape);
    ASSERT_EQ(p.parametros.size(), 2);
    // The second parameter of the test template is a date.
    EXPECT_EQ(p.parametro(2)->tipo, TipoValor::Fecha);
    EXPECT_EQ(p.datos.tipo, OrigenDatos::Tipo::Consulta);
    // There is one entry per "?" in the query, giving the parameter it binds. Here the first two
    // placeholders both take parameter 1.
    EXPECT_EQ(p.datos.enlaces, (QVector<int>{1, 1, 2}));
    EXPECT_TRUE(p.datos.consulta.contains(QStringLiteral("Fecha >= ?")));
    ASSERT_EQ(p.columnas.size(), 4);
    EXPECT_EQ(p.columnas[0].alineacion, Qt::AlignRight);
    EXPECT_TRUE(p.columnas[2].ajuste);
    EXPECT_TRUE(p.columnas[3].suma);
    EXPECT_TRUE(p.hayGrupo);
    EXPECT_EQ(p.grupo.campo, QStringLiteral("Area"));
    EXPECT_EQ(p.total, QStringLiteral("Total de asuntos: {@cuenta}"));
}

TEST(Plantilla, SinListaDeParametrosLaConsultaTomaLosDeclaradosEnOrden)
{
    // The parameters are declared as 2 and then 1, and the consulta has no parametros attribute.
    const Plantilla p = leePlantilla(R"(<reporte titulo="T"><parametro numero="2" nombre="B"/>
        <parametro numero="1" nombre="A"/><consulta>SELECT 1 AS x WHERE ? = ?</consulta>
        <columna campo="x"/></reporte>)",
                                     QStringLiteral("t.rpt"));
    // The placeholders bind by parameter number, not by declaration order: {1, 2} rather than {2,
    // 1}.
    EXPECT_EQ(p.datos.enlaces, (QVector<int>{1, 2}));
}

TEST(Plantilla, LeeLasFuentesDeProcedimientoYDeTabla)
{
    // papel="oficio" maps to QPageSize::Legal. The argument's tamano attribute is read as an
    // integer size.
    const Plantilla proc = leePlantilla(R"(<reporte titulo="T" papel="oficio"><parametro numero="1" nombre="Área"/>
        <procedimiento nombre="TMQSAsuntos"><argumento nombre="@CveArea" tipo="char" tamano="3" parametro="1"/></procedimiento>
        <columna campo="x"/></reporte>)",
                                        QStringLiteral("p.rpt"));
    EXPECT_EQ(proc.papel, QPageSize::Legal);
    EXPECT_EQ(proc.datos.tipo, OrigenDatos::Tipo::Procedimiento);
    ASSERT_EQ(proc.datos.argumentos.size(), 1);
    EXPECT_EQ(proc.datos.argumentos[0].tamano, 3);

    // A table source keeps its orden text as given, to sort the rows by.
    const Plantilla tabla = leePlantilla(
        R"(<reporte titulo="T"><tabla nombre="TMQSTablaTmp" orden="Anio DESC, Folio"/><columna campo="Folio"/></reporte>)",
        QStringLiteral("t.rpt"));
    EXPECT_EQ(tabla.datos.tipo, OrigenDatos::Tipo::Tabla);
    EXPECT_EQ(tabla.datos.orden, QStringLiteral("Anio DESC, Folio"));
}

TEST(Plantilla, UnArchivoQueFaltaEsUnErrorDeArchivo)
{
    try {
        // The file named does not exist.
        cargaPlantilla(reportesprueba::rutaFixture(QStringLiteral("NoExiste.rpt")));
        FAIL() << "se esperaba un error";
    } catch (const Error& e) {
        // A missing file is an ErrorArchivo, not an ErrorFormato, and its message names the file.
        EXPECT_EQ(e.number(), ErrorArchivo);
        EXPECT_TRUE(e.description().contains(QStringLiteral("NoExiste.rpt")));
    }
}

// Each case pairs bad XML with a fragment its error message must contain. The cases are unclosed
// XML, a wrong root, no title, no data source or two of them, and no columns. They also include a
// parameter used but not declared, a number outside 1 to 3, and a duplicate number. Then come
// table names or orders carrying extra statement text, a column that cannot be summed, a zero
// width, an unknown paper, and an ajuste that is neither yes nor no.
TEST(Plantilla, RechazaLasPlantillasMalFormadas)
{
    const struct {
        const char* xml;
        const char* motivo;
    } casos[] = {
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta>", "posición"},
        {"<informe titulo=\"T\"/>", "<reporte>"},
        {"<reporte><consulta>SELECT 1</consulta><columna campo=\"x\"/></reporte>", "titulo"},
        {"<reporte titulo=\"T\"><columna campo=\"x\"/></reporte>", "fuente de datos"},
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta><tabla nombre=\"A\"/><columna campo=\"x\"/></reporte>",
         "fuente de datos"},
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta></reporte>", "ninguna columna"},
        {"<reporte titulo=\"T\"><consulta parametros=\"1\">SELECT ?</consulta><columna campo=\"x\"/></reporte>",
         "no está declarado"},
        {"<reporte titulo=\"T\"><parametro numero=\"4\" nombre=\"D\"/><consulta>SELECT 1</consulta>"
         "<columna campo=\"x\"/></reporte>",
         "de 1 a 3"},
        {"<reporte titulo=\"T\"><parametro numero=\"1\" nombre=\"A\"/><parametro numero=\"1\" nombre=\"B\"/>"
         "<consulta>SELECT 1</consulta><columna campo=\"x\"/></reporte>",
         "dos veces"},
        {"<reporte titulo=\"T\"><tabla nombre=\"Areas; DROP TABLE Areas\"/><columna campo=\"x\"/></reporte>",
         "no es un nombre"},
        {"<reporte titulo=\"T\"><tabla nombre=\"Areas\" orden=\"1; DELETE FROM Areas\"/><columna "
         "campo=\"x\"/></reporte>",
         "ordenar"},
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta><columna campo=\"x\" suma=\"si\"/></reporte>", "sumarse"},
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta><columna campo=\"x\" ancho=\"0\"/></reporte>",
         "mayor que cero"},
        {"<reporte titulo=\"T\" papel=\"tabloide\"><consulta>SELECT 1</consulta><columna campo=\"x\"/></reporte>",
         "papel"},
        {"<reporte titulo=\"T\"><consulta>SELECT 1</consulta><columna campo=\"x\" ajuste=\"quizá\"/></reporte>",
         "si o no"},
    };
    // The loop keeps going after a failure, so every case is tried, and SCOPED_TRACE shows which
    // XML failed.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        try {
            leePlantilla(QByteArray(caso.xml), QStringLiteral("Malo.rpt"));
            ADD_FAILURE() << "se esperaba un error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorFormato);
            // The name passed to leePlantilla must appear in every format error.
            EXPECT_TRUE(e.description().contains(QStringLiteral("Malo.rpt")));
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(caso.motivo))) << e.description().toStdString();
        }
    }
}

TEST(Plantilla, UnaFechaConMasSeEnlazaAlDiaSiguienteYSoloSiEsFecha)
{
    // In parametros="1 2+", the "+" marks a date bound as the day after the one given. The
    // placeholder still takes parameter 2, as the enlaces below show.
    const Plantilla p = leePlantilla(R"(<reporte titulo="T"><parametro numero="1" nombre="Desde" tipo="fecha"/>
        <parametro numero="2" nombre="Hasta" tipo="fecha"/><consulta parametros="1 2+">SELECT 1 AS x WHERE ? &lt; ?</consulta>
        <columna campo="x"/></reporte>)",
                                     QStringLiteral("t.rpt"));
    EXPECT_EQ(p.datos.enlaces, (QVector<int>{1, 2}));
    // diaSiguiente runs parallel to enlaces, with one flag per placeholder.
    EXPECT_EQ(p.datos.diaSiguiente, (QVector<bool>{false, true}));
    // A "+" on a parameter that is not a date is rejected.
    EXPECT_THROW(leePlantilla(R"(<reporte titulo="T"><parametro numero="1" nombre="Área"/>
        <consulta parametros="1+">SELECT 1 AS x WHERE ? = ''</consulta><columna campo="x"/></reporte>)",
                              QStringLiteral("t.rpt")),
                 Error);
}
