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
// it wraps and leaves a short piece of line under it.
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

// The row that holds a paragraph beginning with that text, if any.
pugi::xml_node renglonCon(const pugi::xml_document& documento, const QString& inicio)
{
    for (const pugi::xpath_node& p : documento.select_nodes("//w:tr//w:p"))
        if (textoDe(p.node()).startsWith(inicio))
            return p.node().select_node("ancestor::w:tr[1]").node();
    return {};
}

// What must stay together on one page goes in a row that cannot split: a
// long letter takes its farewell, signature and copy lines whole to its next
// page, never a lone copy line; a long summary takes the secretary's
// agreement and all its lines.
TEST(HechuraDeLasPlantillas, LoQueVaJuntoEstaEnUnRenglonQueNoSeParte)
{
    const struct {
        const char* plantilla;
        const char* primero;
        const char* ultimo;
    } casos[] = {
        {"PlantillaOficio01", "Sin otro particular", "c.c.p. Archivo."},
        {"PlantillaOficio01V02", "Sin otro particular", "c.c.p. Archivo."},
        {"PlantillaAcuseRecibo", "Sin otro particular", "c.c.p. Archivo."},
        {"PlantillaInteresadoSuscriptor", "Sin otro particular", "Secretaría Particular"},
        {"PlantillaAcuerdo2SPOK", "Acuerdo del C. Secretario:", "Observaciones:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plantilla);
        const pugi::xml_document documento = cuerpoDe(QString::fromLatin1(c.plantilla));
        const pugi::xml_node renglon = renglonCon(documento, QString::fromUtf8(c.primero));
        ASSERT_TRUE(renglon);
        EXPECT_TRUE(renglon.child("w:trPr").child("w:cantSplit"));
        EXPECT_EQ(renglon, renglonCon(documento, QString::fromUtf8(c.ultimo)));
    }
}

}  // namespace
