#include "platform/docx/Package.h"
#include "platform/settings/Ajustes.h"
#include "support/Fuentes.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

const QStringList kPlantillas = {
    "PlantillaAcuerdo2SPOK",         "PlantillaOficio01", "PlantillaOficio01V02", "PlantillaAcuseRecibo",
    "PlantillaInteresadoSuscriptor", "PlantillaAcuerdo2", "PtSecretario"};

pugi::xml_document cuerpoDe(const QString& plantilla)
{
    const docx::Package paquete =
        docx::Package::read(QDir(ajustes::carpetaPrograma()).filePath(plantilla + QStringLiteral(".dotx")));
    const QByteArray xml = paquete.part(QStringLiteral("word/document.xml"));
    pugi::xml_document documento;
    EXPECT_TRUE(documento.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    return documento;
}

QString textoDe(const pugi::xml_node parrafo)
{
    QString texto;
    for (const pugi::xpath_node& t : parrafo.select_nodes(".//w:t"))
        texto += QString::fromUtf8(t.node().text().get());
    return texto;
}

// A line of underscores to write on stays within the text's width: wider,
// it wraps and leaves a stub under it.
TEST(HechuraDeLasPlantillas, NingunRenglonDeGuionesEsMasAnchoQueElTexto)
{
    ASSERT_TRUE(fuentesDePrueba::hayLasDeLasPlantillas());
    static const QRegularExpression guiones(QStringLiteral("_{10,}"));
    for (const QString& plantilla : kPlantillas) {
        SCOPED_TRACE(plantilla.toStdString());
        const pugi::xml_document documento = cuerpoDe(plantilla);
        const pugi::xml_node seccion = documento.select_node("//w:body/w:sectPr").node();
        const double ancho = seccion.child("w:pgSz").attribute("w:w").as_double() -
                             seccion.child("w:pgMar").attribute("w:left").as_double() -
                             seccion.child("w:pgMar").attribute("w:right").as_double();
        ASSERT_GT(ancho, 0);
        for (const pugi::xpath_node& p : documento.select_nodes("//w:p")) {
            const QString texto = textoDe(p.node());
            for (const QRegularExpressionMatch& m : guiones.globalMatch(texto)) {
                // Measured in twips, in the template's letter (11 points unless the run says).
                const pugi::xml_node tamano = p.node().select_node(".//w:r/w:rPr/w:sz").node();
                QFont fuente(QStringLiteral("Arial"));
                fuente.setPixelSize(tamano ? tamano.attribute("w:val").as_int() * 10 : 220);
                const pugi::xml_node celda = p.node().parent();
                const double disponible = std::string(celda.name()) == "w:tc"
                                              ? celda.child("w:tcPr").child("w:tcW").attribute("w:w").as_double() - 216
                                              : ancho;
                EXPECT_LE(QFontMetricsF(fuente).horizontalAdvance(m.captured()), disponible)
                    << m.capturedLength() << " guiones";
            }
        }
    }
}

// A long letter goes on to a second page with its farewell, signature and
// copy lines together: none of them is left alone on a page.
TEST(HechuraDeLasPlantillas, LaDespedidaLaFirmaYLasCopiasVanJuntas)
{
    int cartas = 0;
    for (const QString& plantilla : kPlantillas) {
        SCOPED_TRACE(plantilla.toStdString());
        const pugi::xml_document documento = cuerpoDe(plantilla);
        std::vector<pugi::xml_node> parrafos;
        for (const pugi::xml_node n : documento.child("w:document").child("w:body").children("w:p"))
            parrafos.push_back(n);
        const auto despedida = std::find_if(parrafos.begin(), parrafos.end(), [](const pugi::xml_node p) {
            return textoDe(p).startsWith(QStringLiteral("Sin otro particular"));
        });
        if (despedida == parrafos.end())
            continue;
        ++cartas;
        ASSERT_TRUE(textoDe(parrafos.back()).startsWith(QStringLiteral("c.c.p. Archivo.")) ||
                    plantilla == QLatin1String("PlantillaInteresadoSuscriptor"));
        // So is the sentence before the farewell: the letter's last page never holds only its closing.
        ASSERT_NE(despedida, parrafos.begin());
        for (auto p = despedida - 1; p + 1 != parrafos.end(); ++p)
            EXPECT_TRUE(p->child("w:pPr").child("w:keepNext")) << textoDe(*p).toStdString();
    }
    EXPECT_EQ(cartas, 4);
}

}  // namespace
