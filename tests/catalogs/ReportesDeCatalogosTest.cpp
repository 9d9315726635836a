#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Reporte.h"
#include "support/BaseDePrueba.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ReportesDeCatalogos : public PruebaConBase {
protected:
    // The report drawn into a PDF file, as a PDF reader extracts its text.
    QString textoDelPdf(const QString& archivo)
    {
        const reportes::Documento d =
            reportes::generaReporte(conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/") + archivo);
        EXPECT_FALSE(d.paginas.isEmpty()) << archivo.toStdString();
        const QString pdf = carpeta_.filePath(archivo + QStringLiteral(".pdf"));
        {
            QPdfWriter escritor(pdf);
            reportes::dibujaDocumento(escritor, d);
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) no corrió";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

private:
    QTemporaryDir carpeta_;
};

TEST_P(ReportesDeCatalogos, CadaCatalogoImprimeSusFilas)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO TipoDocto (CveTipoDocto, Descripcion, GeneroDocto) VALUES (?, ?, ?)"),
                       {"07", "Circular d'Ñuble", "la"});
    const struct {
        const char* archivo;
        QStringList textos;
    } casos[] = {
        {"CatTipoDocto.rpt", {"Catálogo de Tipo de Documento", "Circular d'Ñuble", "Tarjeta informativa", "Página 1 de 1"}},
        {"CatPrioridadAsunto.rpt", {"Catálogo de Prioridad del Asunto", "Importante"}},
        {"CatOrigenDocto.rpt", {"Catálogo de Origen del Documento", "Dependencia federal"}},
        {"CatInstruccionAsunto.rpt", {"Catálogo de Instrucción del Asunto", "Para su conocimiento"}},
        {"CatCategoriaAsuntos.rpt", {"Catálogo de Categoría del Asunto", "Invitaciones y eventos"}},
        {"CatCategoriaTipoAsuntos.rpt",
         {"Categoría 01: Solicitudes ciudadanas", "Gestión de servicios públicos", "Tipos de la categoría: 4",
          "Tipos de asunto: 8"}},
        {"CatSuscriptorFrecuente.rpt", {"Catálogo de Suscriptores Frecuentes", "Dra. Lucía Montes Arriaga",
                                        "Comisión Estatal del Agua"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QString texto = textoDelPdf(QString::fromLatin1(c.archivo));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

INSTANCIA_EN_MOTORES(ReportesDeCatalogos);

}  // namespace
