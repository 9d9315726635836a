#include "platform/docx/Package.h"
#include "platform/settings/Ajustes.h"
#include "support/Fuentes.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// The secretary's listing heads its columns in bold 9-point letters: no word
// of a heading is wider than its cell (inside the cell's margins), so none
// is broken in two ("No." over two lines).
TEST(PlantillaDelListado, NingunaPalabraDeLosEncabezadosSeParte)
{
    ASSERT_TRUE(fuentesDePrueba::hayLasDeLasPlantillas());
    const docx::Package plantilla =
        docx::Package::read(QDir(ajustes::carpetaPrograma()).filePath(QStringLiteral("PtSecretario.dotx")));
    const QByteArray xml = plantilla.part(QStringLiteral("word/document.xml"));
    pugi::xml_document documento;
    ASSERT_TRUE(documento.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    const pugi::xml_node fila = documento.select_node("//w:tbl/w:tr").node();
    ASSERT_TRUE(fila);
    // Measured in twips: a 9-point letter is 180 twips high. Whatever font
    // stands in for the template's, a bold sans serif is at least as wide.
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPixelSize(180);
    fuente.setBold(true);
    const QFontMetricsF fm(fuente);
    constexpr double kMargenes = 2 * 108;
    QStringList titulos;
    for (pugi::xml_node celda = fila.child("w:tc"); celda; celda = celda.next_sibling("w:tc")) {
        const double ancho = celda.child("w:tcPr").child("w:tcW").attribute("w:w").as_double();
        QString titulo;
        for (const pugi::xpath_node& t : celda.select_nodes(".//w:t"))
            titulo += QString::fromUtf8(t.node().text().get());
        titulos << titulo;
        for (const QString& palabra : titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(palabra), ancho - kMargenes) << palabra.toStdString();
    }
    EXPECT_EQ(titulos,
              QStringList({"No.", "Folio", "Fecha del documento", "Documento", "Remitente y cargo", "Asunto"}));
}

}  // namespace
