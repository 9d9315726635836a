/*
 * Reads word/document.xml from PlantillaAcuerdo2.dotx in the program folder and checks Word's
 * pagination flags: each row of the last table directly in the body must not split, each paragraph
 * of its final row keeps with the next, and the paragraphs after the table keep with one another.
 */
#include "platform/docx/Package.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Joins the text of all w:t runs under the node in document order, with no separator, so it serves
// for a paragraph or a whole row.
QString texto(const pugi::xml_node& parrafo)
{
    QString t;
    for (const pugi::xpath_node& n : parrafo.select_nodes(".//w:t"))
        t += QString::fromUtf8(n.node().text().get());
    return t;
}

// True only when the paragraph's own w:pPr holds w:keepNext; with no pPr the chained child() calls
// yield empty nodes and the answer is false.
bool vaConElSiguiente(const pugi::xml_node& parrafo)
{
    return parrafo.child("w:pPr").child("w:keepNext");
}

// The agreement sheet is a long table followed by the signature: whatever the
// summary's length pushes onto a second page, the signature never goes there
// alone, and no row is cut in two.
TEST(HojaDeAcuerdo, LaFirmaNuncaPasaSolaALaSiguientePagina)
{
    const docx::Package plantilla =
        docx::Package::read(QDir(ajustes::carpetaPrograma()).filePath(QStringLiteral("PlantillaAcuerdo2.dotx")));
    const QByteArray xml = plantilla.part(QStringLiteral("word/document.xml"));
    pugi::xml_document documento;
    ASSERT_TRUE(documento.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    const pugi::xml_node cuerpo = documento.child("w:document").child("w:body");

    pugi::xml_node tabla;
    // Only direct children of the body are scanned and the last w:tbl wins, so a table nested in a
    // cell or an earlier table is not the one checked.
    for (pugi::xml_node n = cuerpo.first_child(); n; n = n.next_sibling())
        if (std::string_view(n.name()) == "w:tbl")
            tabla = n;
    ASSERT_TRUE(tabla);
    pugi::xml_node ultimaFila;
    for (pugi::xml_node fila = tabla.child("w:tr"); fila; fila = fila.next_sibling("w:tr")) {
        EXPECT_TRUE(fila.child("w:trPr").child("w:cantSplit")) << texto(fila).toStdString();
        ultimaFila = fila;
    }
    ASSERT_TRUE(ultimaFila);
    EXPECT_TRUE(texto(ultimaFila).startsWith(QStringLiteral("Indicación:")));
    for (const pugi::xpath_node& p : ultimaFila.select_nodes(".//w:p"))
        EXPECT_TRUE(vaConElSiguiente(p.node())) << texto(p.node()).toStdString();

    QStringList firma;
    for (pugi::xml_node p = tabla.next_sibling("w:p"); p; p = p.next_sibling("w:p")) {
        firma << texto(p);
        // The final paragraph is exempt, since nothing follows it to keep with.
        if (p.next_sibling("w:p")) {
            EXPECT_TRUE(vaConElSiguiente(p)) << texto(p).toStdString();
        }
    }
    EXPECT_EQ(firma, (QStringList{"", "Vo. Bo.", "", "", QString(40, u'_'), "Secretario Particular"}));
}

}  // namespace
