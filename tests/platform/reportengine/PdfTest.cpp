/*
 * Builds a document from the test template and in-memory rows, then checks both ways it is drawn.
 * First it writes a PDF through QPdfWriter and inspects it by counting page objects, matching the
 * media box and extracting each page's text with an external reader. Then it rasterises a preview
 * image at a chosen resolution and counts the pixels that are not white. Both paths draw the same
 * Documento, so the page count and texts can be checked against the composed pages.
 */
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "support/Fuentes.h"
#include "support/TextoDePdf.h"

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportes;

namespace {

// The selection is every area ("*") from 1 January 2026, with no query of its own. The composition
// time is fixed so the header and footer texts stay the same on every run.
Documento documentoDePrueba(int filas)
{
    const Plantilla p = cargaPlantilla(reportesprueba::rutaFixture(reportesprueba::Plantilla));
    const Seleccion s{{QStringLiteral("*"), QDate(2026, 1, 1)}, std::nullopt, {}};
    return compone(p, reportesprueba::filas(filas, {QStringLiteral("Centro"), QStringLiteral("Norte")}), s,
                   QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
}

// The pages of a PDF file as its page objects say.
int paginasDelPdf(const QByteArray& pdf)
{
    // The negative lookahead skips "/Type /Pages", the page-tree node, so only leaf page objects
    // are counted.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s])"));
    int n = 0;
    auto it = pagina.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The text of one page as a PDF reader extracts it.
QString textoDePagina(const QString& ruta, int pagina)
{
    const QString n = QString::number(pagina);
    // Passing the same number to -f and -l limits extraction to that single page.
    return textoDePdf(ruta, {QStringLiteral("-f"), n, QStringLiteral("-l"), n});
}

// How many pixels of the rectangle are not white.
int tinta(const QImage& imagen, const QRect& zona)
{
    int n = 0;
    // Both bounds are inclusive because QRect's bottom() and right() are the last pixel inside the
    // rectangle.
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (imagen.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}

}  // namespace

TEST(ReporteEnPdf, EscribeTodasLasPaginasEnElPapelDeLaPlantilla)
{
    ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    const Documento d = documentoDePrueba(200);
    ASSERT_GT(d.paginas.size(), 3);
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("reporte.pdf"));
    {
        QPdfWriter pdf(ruta);
        pdf.setTitle(d.titulo);
        dibujaDocumento(pdf, d);
    }
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray contenido = archivo.readAll();
    EXPECT_TRUE(contenido.startsWith("%PDF"));
    EXPECT_EQ(paginasDelPdf(contenido), d.paginas.size());
    // Letter, landscape: 11 by 8.5 inches.
    static const QRegularExpression carta(QStringLiteral("/MediaBox \\[0 0 792(\\.0+)? 612(\\.0+)?\\]"));
    EXPECT_TRUE(carta.match(QString::fromLatin1(contenido)).hasMatch()) << "el papel no es carta horizontal";

    // Page numbers are written as "Página n de total", so the first and last pages must carry the
    // final page count.
    const int total = int(d.paginas.size());
    const QString primera = textoDePagina(ruta, 1);
    for (const QString& s :
         {reportesprueba::Titulo, QStringLiteral("Área: * · desde el 01/01/2026"), QStringLiteral("Área: Centro"),
          QStringLiteral("00001"), QStringLiteral("01/01/2026"), QStringLiteral("Página 1 de %1").arg(total)})
        EXPECT_TRUE(primera.contains(s)) << s.toStdString();
    // With 200 rows the grand total appears only on the last page.
    EXPECT_FALSE(primera.contains(QStringLiteral("Total de asuntos")));
    const QString ultima = textoDePagina(ruta, total);
    // filas(200, two areas) puts 100 rows in each area, and each row has an amount of 100, so the
    // total is 20,000.00.
    for (const QString& s : {QStringLiteral("Asuntos del área: 100"), QStringLiteral("Total de asuntos: 200"),
                             QStringLiteral("20,000.00"), QStringLiteral("Página %1 de %1").arg(total)})
        EXPECT_TRUE(ultima.contains(s)) << s.toStdString();
}

TEST(ReporteEnPdf, LaVistaPreviaDibujaLaMismaPaginaAEscala)
{
    ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    const Documento d = documentoDePrueba(5);
    const QImage imagen = imagenDePagina(d, d.paginas[0], 96);
    // Letter in landscape at 96 dpi is 11 × 96 = 1056 by 8.5 × 96 = 816 pixels.
    EXPECT_EQ(imagen.size(), QSize(1056, 816));
    // Ink in the title band, none past the footer at the bottom margin.
    EXPECT_GT(tinta(imagen, QRect(300, 50, 456, 30)), 50);
    // The bottom 26 pixel rows must stay blank, so nothing is drawn past the bottom margin.
    EXPECT_EQ(tinta(imagen, QRect(0, 790, 1056, 26)), 0);
    // At 192 dpi the image doubles in both sizes, which shows the drawing is scaled rather than
    // tied to one resolution.
    const QImage doble = imagenDePagina(d, d.paginas[0], 192);
    EXPECT_EQ(doble.size(), QSize(2112, 1632));
    // An empty Pagina draws nothing over the whole page.
    EXPECT_EQ(tinta(imagenDePagina(d, Pagina{}, 96), QRect(0, 0, 1056, 816)), 0);
}
