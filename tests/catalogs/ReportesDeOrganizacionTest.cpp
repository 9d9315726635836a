/*
 * Checks the same catalog reports through a real PDF file. textoDelPdf draws the generated
 * Documento into a file in a per-fixture temporary folder, then runs the external pdftotext
 * -layout on it and reads its standard output. Each test inserts rows through conexion() first,
 * then matches expected substrings in that text.
 */
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Reporte.h"
#include "support/BaseDePrueba.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportesDeOrganizacion : public PruebaConBase {
protected:
    // The report of the program's folder drawn into a PDF, as a PDF reader reads its text.
    QString textoDelPdf(const QString& archivo)
    {
        const reportes::Documento d =
            reportes::generaReporte(conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/") + archivo);
        // The file name adds ".pdf" to the report's name, inside the fixture's own temporary
        // folder.
        const QString pdf = carpeta_.filePath(archivo + QStringLiteral(".pdf"));
        {
            // The inner block destroys the writer before pdftotext opens the file, so the drawing
            // is complete on disk.
            QPdfWriter escritor(pdf);
            reportes::dibujaDocumento(escritor, d);
        }
        QProcess pdftotext;
        // The last argument "-" sends the text to standard output, so no second file is needed.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The wait is capped at 30000 ms. If pdftotext is missing or hangs, the failure is
        // recorded and the empty output makes every content check fail with its text shown.
        EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) no corrió";
        // The PDF writes "fi" and "fl" as one ligature glyph.
        return QString::fromUtf8(pdftotext.readAllStandardOutput())
            .replace(QChar(0xFB01), QStringLiteral("fi"))
            .replace(QChar(0xFB02), QStringLiteral("fl"));
    }

private:
    // A QTemporaryDir removes its folder when it is destroyed, so the PDFs last only as long as
    // the fixture.
    QTemporaryDir carpeta_;
};

// This struct has the same shape as the one in the catalog tests; each lives in its own anonymous
// namespace, so the two do not clash.
struct CasoReporte {
    const char* archivo;
    const char* alta;
    QVariantList valores;
    QStringList esperados;
};

// Each catalog's report lists the row just stored, with the texts of its
// references where it has them.
TEST_P(ReportesDeOrganizacion, CadaReporteMuestraUnaFilaConocida)
{
    // Same cases as the catalog tests. The counts include each case's inserted row, and the
    // Funcionarios row's codes must come out as area, dependency and position names.
    const CasoReporte casos[] = {
        {"CatAreas.rpt", "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) VALUES (?, ?, ?, ?, ?)",
         {"090", "Oficialía de Partes", "Calle Ñandú 7", "800 555 0190", "SP"},
         {"Catálogo de Áreas", "090", "Oficialía de Partes", "Calle Ñandú 7", "800 555 0190", "Áreas: 7"}},
        {"CatCargos.rpt", "INSERT INTO Cargos (CveCargo, Descripcion) VALUES (?, ?)", {"090", "Asesor Jurídico"},
         {"Catálogo de Cargos", "090", "Asesor Jurídico", "Cargos: 6"}},
        {"CatDependencias.rpt", "INSERT INTO Dependencias (CveDependencia, Nombre) VALUES (?, ?)",
         {"090", "Contraloría Interna"}, {"Catálogo de Dependencias", "090", "Contraloría Interna", "Dependencias: 4"}},
        {"TMQSRepCatEdosRep.rpt", "INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)",
         {"LX", "Lúxora"}, {"Catálogo de Estados de la República", "LX", "Lúxora", "Estados: 5"}},
        {"TMQSRepCatFuncionarios.rpt",
         "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, CveGenero, Correo, "
         "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         {"090", "Lic. Eva Ríos", "002", "003", "004", "M", "erios@ejemplo.org", "NO"},
         {"Catálogo de Funcionarios", "090", "Lic. Eva Ríos", "Dirección Jurídica", "Secretaría de Desarrollo",
          "Jefe de Departamento", "erios@ejemplo.org", "Funcionarios: 8"}},
        {"CatMunicipios.rpt", "INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)", {"090", "VALLE DE LA ÑORA"},
         {"Catálogo de Municipios", "090", "VALLE DE LA ÑORA", "Municipios: 6"}},
        {"CatMunicipiosLocalidades.rpt", "INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES (?, ?, ?)",
         {"0090", "003", "EL ZAPOTAL"},
         {"Catálogo de Municipios y Localidades", "Municipio 003 LAS CUMBRES", "0090", "EL ZAPOTAL",
          "Municipio 005 PUERTO ALBOR", "PLAYA DORADA"}},
    };
    for (const CasoReporte& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        // The insert runs before the report is generated, so the report's query sees the new row.
        conexion().ejecuta(QString::fromUtf8(caso.alta), caso.valores);
        const QString texto = textoDelPdf(QString::fromUtf8(caso.archivo));
        for (const QString& s : caso.esperados)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    }
}

// The localities report shows a municipality that has none, under its own heading.
TEST_P(ReportesDeOrganizacion, UnMunicipioSinLocalidadesTambienSeImprime)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)"), {"090", "SAN ROQUE"});
    // The municipality has no localities; only its heading proves it was printed.
    EXPECT_TRUE(textoDelPdf(QStringLiteral("CatMunicipiosLocalidades.rpt")).contains(QStringLiteral("Municipio 090 SAN ROQUE")));
}

// An official whose position has no row any more still appears in the report.
TEST_P(ReportesDeOrganizacion, UnFuncionarioSinSuCargoSigueEnElReporte)
{
    // No CveCargo is given, so this official's position join finds nothing.
    conexion().ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, Activo) VALUES (?, ?, ?, ?)"),
                       {"091", "Ing. Luis Mora", "003", "SI"});
    const QString texto = textoDelPdf(QStringLiteral("TMQSRepCatFuncionarios.rpt"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ing. Luis Mora")));
    // This count is unchanged from the other test's, since both start from the same base and add
    // one official.
    EXPECT_TRUE(texto.contains(QStringLiteral("Funcionarios: 8")));
}

// The TEST_P cases above run only through this instantiation.
INSTANCIA_EN_MOTORES(ReportesDeOrganizacion);

}  // namespace
