#include "DatosDePlantillaDePrueba.h"
#include "PruebaDeCartas.h"
#include "followup/LlenaPlantillaWord.h"
#include "platform/docx/Package.h"
#include "support/Procesos.h"
#include "support/TextoDePdf.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace plantillas;

const QStringList kBotones = {"CmdPlantilla1", "CmdPlantilla2", "CmdPlantilla3",
                              "CmdPlantilla4", "CmdPlantilla5", "CmdPlantillaInteresado"};

// Each letter filled by the program with a summary as long as its column holds.
class UltimaPaginaDeLasCartas : public PruebaDeCartas {
protected:
    QString carta(const QString& boton, const QString& resumen)
    {
        DatosDePlantilla d = datosDePlantillaDePrueba();
        d.DatosCapturaInicial.ResumenAsunto = resumen;
        const QString ruta = LlenaPlantillaWord(boton, d);
        EXPECT_FALSE(ruta.isEmpty()) << boton.toStdString();
        return ruta;
    }
};

bool muestraAlgo(const pugi::xml_node nodo)
{
    return nodo.name() == std::string("w:tbl") || nodo.select_node(".//w:t | .//w:tab | .//w:br");
}

// A paragraph that shows nothing may still take a line: its line must be
// exactly none high, with no space before or after it.
std::string tomaUnRenglon(const pugi::xml_node parrafo)
{
    const pugi::xml_node espacio = parrafo.child("w:pPr").child("w:spacing");
    if (std::string(espacio.attribute("w:lineRule").value()) != "exact")
        return std::string("w:lineRule = \"") + espacio.attribute("w:lineRule").value() + "\"";
    for (const char* atributo : {"w:line", "w:before", "w:after"})
        if (espacio.attribute(atributo).as_int(-1) != 0)
            return std::string(atributo) + " = \"" + espacio.attribute(atributo).value() + "\"";
    return {};
}

// LibreOffice laid a page out with nothing on it when the hidden paragraph
// after the closings' row took a line of auto spacing.
TEST_F(UltimaPaginaDeLasCartas, NadaDespuesDeSuFinalTomaUnRenglon)
{
    for (const QString& boton : kBotones) {
        SCOPED_TRACE(boton.toStdString());
        const QByteArray xml = docx::Package::read(carta(boton, resumenMasLargo())).part("word/document.xml");
        pugi::xml_document documento;
        ASSERT_TRUE(documento.load_buffer(xml.constData(), size_t(xml.size())));
        const pugi::xml_node cuerpo = documento.child("w:document").child("w:body");
        pugi::xml_node nodo = cuerpo.last_child();
        ASSERT_EQ(std::string(nodo.name()), "w:sectPr");
        for (nodo = nodo.previous_sibling(); nodo && !muestraAlgo(nodo); nodo = nodo.previous_sibling()) {
            ASSERT_EQ(std::string(nodo.name()), "w:p");
            EXPECT_EQ(tomaUnRenglon(nodo), "");
        }
        EXPECT_TRUE(nodo);
    }
}

QStringList paginasDelPdf(const QString& ruta)
{
    QStringList paginas = textoDePdf(ruta).split(QLatin1Char('\f'));
    paginas.removeLast();  // after the last page's form feed
    return paginas;
}

// The letters as the desktop's usual application for them lays them out. A
// summary as long as its column holds gives each its pages, none blank. In
// capitals, wider than any other text of that length, growing 50 characters
// at a time (less than a line), it brings the closings to the page's foot in
// each letter: no blank page follows, and when they go on to a second page
// the paragraph before them goes with them.
TEST_F(UltimaPaginaDeLasCartas, LibreOfficeNoDejaPaginaEnBlancoNiLaDespedidaSola)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty())
        << "Falta LibreOffice (libreoffice-writer-nogui, que instala scripts/instala-dependencias.sh).";
    const struct {
        const char* boton;
        int paginas;
        const char* antesDeLaDespedida;  // empty: a sheet with no closings
    } casos[] = {
        {"CmdPlantilla1", 2, ""},
        {"CmdPlantilla2", 1, "Mucho agradeceré"},
        {"CmdPlantilla3", 1, "Mucho agradeceré"},
        {"CmdPlantilla4", 1, "Teléfono(s):"},
        {"CmdPlantilla5", 1, ""},
        {"CmdPlantillaInteresado", 1, "Teléfono(s):"},
    };
    struct Carta {
        int caso;
        int largo;  // 0: the longest summary as typed
        QString ruta;
    };
    std::vector<Carta> cartas;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString boton = QString::fromLatin1(casos[i].boton);
        cartas.push_back({i, 0, carta(boton, resumenMasLargo())});
        if (*casos[i].antesDeLaDespedida)
            for (int largo = 1000; largo <= 1500; largo += 50)
                cartas.push_back({i, largo, carta(boton, resumenMasLargo().toUpper().left(largo))});
    }
    // A profile of its own: an office suite already open would take the work over.
    QTemporaryDir perfil;
    QTemporaryDir pdfs;
    QStringList argumentos{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.path()).toString(),
                           QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"),
                           QStringLiteral("--outdir"),
                           pdfs.path()};
    for (const Carta& c : cartas)
        argumentos << c.ruta;
    const Salida s = corre(soffice, argumentos, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();

    for (const Carta& c : cartas) {
        const auto& caso = casos[c.caso];
        SCOPED_TRACE(std::string(caso.boton) + (c.largo ? ", en mayúsculas, " + std::to_string(c.largo) : ""));
        const QStringList paginas =
            paginasDelPdf(QDir(pdfs.path()).filePath(QFileInfo(c.ruta).completeBaseName() + QStringLiteral(".pdf")));
        ASSERT_FALSE(paginas.isEmpty());
        EXPECT_FALSE(paginas.last().trimmed().isEmpty()) << "la última página está en blanco";
        if (!c.largo) {
            EXPECT_EQ(paginas.size(), caso.paginas);
        } else if (c.largo == 1500) {
            EXPECT_EQ(paginas.size(), 2);
        }
        for (const QString& pagina : paginas) {
            if (pagina.contains(QStringLiteral("Sin otro particular"))) {
                EXPECT_TRUE(pagina.contains(QString::fromUtf8(caso.antesDeLaDespedida))) << pagina.toStdString();
            }
        }
    }
}

}  // namespace
