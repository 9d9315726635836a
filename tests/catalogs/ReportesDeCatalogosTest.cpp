/*
 * Checks that catalog reports from the program's folder, run on the test database, produce text
 * with the expected titles, rows and totals. The fixture gets its connection from PruebaConBase
 * and refuses to run without the report font. textoDelReporte builds the Documento with
 * generaReporte and gets its text back through textoDeDocumento. Each test first inserts its rows
 * through the same conexion(), so the report reads them. INSTANCIA_EN_MOTORES instantiates the
 * TEST_P cases.
 */
#include "platform/reportengine/Reporte.h"
#include "support/BaseDePrueba.h"
#include "support/Fuentes.h"
#include "support/TextoDePdf.h"

namespace {

class ReportesDeCatalogos : public PruebaConBase {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the connection exists before any test body uses it.
        PruebaConBase::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no text drawn without the
        // report font is ever compared.
        ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    }

    // The report of the program's folder drawn into a PDF, as a PDF reader reads its text.
    QString textoDelReporte(const QString& archivo)
    {
        // The macro expands to a string literal, which joins the literal "/" at compile time; the
        // file name is appended at run time.
        const reportes::Documento d =
            reportes::generaReporte(conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/") + archivo);
        // EXPECT, not ASSERT, so the text is still extracted and the failure names the report
        // file.
        EXPECT_FALSE(d.paginas.isEmpty()) << archivo.toStdString();
        // With -layout, texts printed on one line, such as "Página 1 de 1", come out on one line
        // of text and can be matched whole.
        return textoDeDocumento(d, {QStringLiteral("-layout")});
    }
};

TEST_P(ReportesDeCatalogos, CadaCatalogoImprimeSusFilas)
{
    // The type is inserted before the loop, and only CatTipoDocto expects it. Its apostrophe and Ñ
    // must survive both the report and the text extraction.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO TipoDocto (CveTipoDocto, Descripcion, GeneroDocto) VALUES (?, ?, ?)"),
        {"07", "Circular d'Ñuble", "la"});
    const struct {
        const char* archivo;
        QStringList textos;
    } casos[] = {
        {"CatTipoDocto.rpt",
         {"Catálogo de Tipo de Documento", "Circular d'Ñuble", "Tarjeta informativa", "Página 1 de 1"}},
        {"CatPrioridadAsunto.rpt", {"Catálogo de Prioridad del Asunto", "Importante"}},
        {"CatOrigenDocto.rpt", {"Catálogo de Origen del Documento", "Dependencia federal"}},
        {"CatInstruccionAsunto.rpt", {"Catálogo de Instrucción del Asunto", "Para su conocimiento"}},
        {"CatCategoriaAsuntos.rpt", {"Catálogo de Categoría del Asunto", "Invitaciones y eventos"}},
        {"CatCategoriaTipoAsuntos.rpt",
         {"Categoría 01: Solicitudes ciudadanas", "Gestión de servicios públicos", "Tipos de la categoría: 4",
          "Tipos de asunto: 8"}},
        {"CatSuscriptorFrecuente.rpt",
         {"Catálogo de Suscriptores Frecuentes", "Dra. Lucía Montes Arriaga", "Comisión Estatal del Agua"}},
    };
    // Each case only reads, so a failing case cannot change what the cases after it see.
    for (const auto& c : casos) {
        // Every expectation failure in this iteration is labelled with the report's file name.
        SCOPED_TRACE(c.archivo);
        const QString texto = textoDelReporte(QString::fromLatin1(c.archivo));
        // Each check is a substring search, and a miss prints the whole extracted text for
        // comparison.
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

// alta is an INSERT whose ? placeholders take valores in order, and esperados are substrings the
// report's text must hold.
struct CasoReporte {
    const char* archivo;
    const char* alta;
    QVariantList valores;
    QStringList esperados;
};

// Each catalog's report lists the row just stored, with the texts of its
// references where it has them.
TEST_P(ReportesDeCatalogos, CadaReporteMuestraUnaFilaConocida)
{
    // The totals, such as "Áreas: 7", count the row each case inserts along with those already in
    // the base. The Funcionarios case stores area, dependency and position codes, and expects
    // their names rather than the codes.
    const CasoReporte casos[] = {
        {"CatAreas.rpt",
         "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) VALUES (?, ?, ?, ?, ?)",
         {"090", "Oficialía de Partes", "Calle Ñandú 7", "800 555 0190", "SP"},
         {"Catálogo de Áreas", "090", "Oficialía de Partes", "Calle Ñandú 7", "800 555 0190", "Áreas: 7"}},
        {"CatCargos.rpt",
         "INSERT INTO Cargos (CveCargo, Descripcion) VALUES (?, ?)",
         {"090", "Asesor Jurídico"},
         {"Catálogo de Cargos", "090", "Asesor Jurídico", "Cargos: 6"}},
        {"CatDependencias.rpt",
         "INSERT INTO Dependencias (CveDependencia, Nombre) VALUES (?, ?)",
         {"090", "Contraloría Interna"},
         {"Catálogo de Dependencias", "090", "Contraloría Interna", "Dependencias: 4"}},
        {"TMQSRepCatEdosRep.rpt",
         "INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)",
         {"LX", "Lúxora"},
         {"Catálogo de Estados de la República", "LX", "Lúxora", "Estados: 5"}},
        {"TMQSRepCatFuncionarios.rpt",
         "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, CveGenero, Correo, "
         "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         {"090", "Lic. Eva Ríos", "002", "003", "004", "M", "erios@ejemplo.org", "NO"},
         {"Catálogo de Funcionarios", "090", "Lic. Eva Ríos", "Dirección Jurídica", "Secretaría de Desarrollo",
          "Jefe de Departamento", "erios@ejemplo.org", "Funcionarios: 8"}},
        {"CatMunicipios.rpt",
         "INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)",
         {"090", "VALLE DE LA ÑORA"},
         {"Catálogo de Municipios", "090", "VALLE DE LA ÑORA", "Municipios: 6"}},
        {"CatMunicipiosLocalidades.rpt",
         "INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES (?, ?, ?)",
         {"0090", "003", "EL ZAPOTAL"},
         {"Catálogo de Municipios y Localidades", "Municipio 003 LAS CUMBRES", "0090", "EL ZAPOTAL",
          "Municipio 005 PUERTO ALBOR", "PLAYA DORADA"}},
    };
    for (const CasoReporte& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        // Rows inserted here stay for the later cases in the loop, but each case reads a different
        // catalog.
        conexion().ejecuta(QString::fromUtf8(caso.alta), caso.valores);
        const QString texto = textoDelReporte(QString::fromUtf8(caso.archivo));
        for (const QString& s : caso.esperados)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    }
}

// The localities report shows a municipality that has none, under its own heading.
TEST_P(ReportesDeCatalogos, UnMunicipioSinLocalidadesTambienSeImprime)
{
    // The municipality gets no Localidades row, so its heading must come from the municipalities
    // themselves.
    conexion().ejecuta(QStringLiteral("INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)"),
                       {"090", "SAN ROQUE"});
    EXPECT_TRUE(textoDelReporte(QStringLiteral("CatMunicipiosLocalidades.rpt"))
                    .contains(QStringLiteral("Municipio 090 SAN ROQUE")));
}

// An official whose position has no row any more still appears in the report.
TEST_P(ReportesDeCatalogos, UnFuncionarioSinSuCargoSigueEnElReporte)
{
    // Only CveArea is given among the references, so the report must still list an official with
    // no position.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, Activo) VALUES (?, ?, ?, ?)"),
        {"091", "Ing. Luis Mora", "003", "SI"});
    const QString texto = textoDelReporte(QStringLiteral("TMQSRepCatFuncionarios.rpt"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ing. Luis Mora")));
    // The other test also expects 8 officials after inserting one row, so this count relies on
    // each test starting from the same base.
    EXPECT_TRUE(texto.contains(QStringLiteral("Funcionarios: 8")));
}

INSTANCIA_EN_MOTORES(ReportesDeCatalogos);

}  // namespace
