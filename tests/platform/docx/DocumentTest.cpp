/*
 * Tests for docx::Document. Each test builds a word/document.xml body from the documentoDePrueba
 * helpers, zips it into a package in a per-test temporary folder, and opens it. It then changes
 * fields and checks two things: what the in-memory reads return, and what the saved file holds,
 * either reopened as a Document or read back as raw XML through docx::Package. Failures are
 * compared by the docx::Error kind thrown, which errorDe captures. Every path from ruta lies
 * inside the fixture's QTemporaryDir, so files written by one test never reach another.
 */
#include "platform/docx/Document.h"
#include "DocumentoDePrueba.h"
#include "platform/desktop/Reloj.h"
#include "platform/docx/Error.h"
#include "platform/docx/Package.h"
#include "support/PruebaTramiq.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using documentoDePrueba::campo;
using documentoDePrueba::parrafo;
using documentoDePrueba::texto;

// This is the main part's content type when escribe writes a template. Saving under a .docx name
// has to replace it with kTipoDocumento.
const QString kTipoPlantilla =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
const QString kTipoDocumento =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");

// abre always writes to the same "fuente.dotx" in the fixture's folder. A second abre in one test
// therefore truncates and replaces the earlier source, and any Document already opened from it is
// left as it was.
class DocumentoDocxTest : public PruebaTramiq {
protected:
    // Only joins the name onto the temporary folder. It creates neither the file nor any
    // subfolder, so "generados/hoy" below starts out missing.
    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    // plantilla only chooses whether the main part's Override says template or document. The body
    // itself is inserted unchanged.
    docx::Document abre(const QString& cuerpo, bool plantilla = true)
    {
        return docx::Document::open(documentoDePrueba::escribe(ruta(QStringLiteral("fuente.dotx")), cuerpo, plantilla));
    }

    // Returns the saved main part as UTF-8 text so tests can search raw markup, such as entities,
    // xml:space and bookmark ids, that Document::text() does not show.
    QString xmlGuardado(const QString& archivo) const
    {
        return QString::fromUtf8(docx::Package::read(archivo).part(QStringLiteral("word/document.xml")));
    }

    // The error kind a call throws, or nothing.
    template <typename F>
    static std::optional<docx::Error::Kind> errorDe(F&& f)
    {
        // Only docx::Error is caught, so any other exception escapes and fails the test. A call
        // that returns normally yields nullopt, which makes an EXPECT_EQ against a Kind fail.
        try {
            f();
        } catch (const docx::Error& e) {
            return e.kind();
        }
        return std::nullopt;
    }

    // A fresh folder per fixture instance; it is removed with its contents when the test ends.
    QTemporaryDir carpeta;
};

// The table puts a second "Uno" inside a cell, so the list must keep document order and repeats.
// Check1 is a checkbox field, and "uno" shows that names compare case-sensitively.
TEST_F(DocumentoDocxTest, ListaLosCamposDeTextoEnOrdenConSusRepeticiones)
{
    // A named FORMCHECKBOX field with no separator or result; it must be skipped by both
    // fieldNames and hasField.
    const QString casilla = QStringLiteral(
        "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"Check1\"/><w:enabled/><w:checkBox><w:default w:val=\"0\"/></w:checkBox></w:ffData></w:fldChar></w:r><w:r><w:instrText> FORMCHECKBOX </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
    const auto doc =
        abre(parrafo(campo(QStringLiteral("Uno"), QStringLiteral("x"), 1) + texto(QStringLiteral(" y ")) +
                     campo(QStringLiteral("Dos"), QStringLiteral("x"), 2) + casilla) +
             QStringLiteral("<w:tbl><w:tr><w:tc>") + parrafo(campo(QStringLiteral("Uno"), QStringLiteral("x"), 3)) +
             QStringLiteral("</w:tc></w:tr></w:tbl>"));

    EXPECT_EQ(doc.fieldNames(), (QStringList{"Uno", "Dos", "Uno"}));
    EXPECT_TRUE(doc.hasField(QStringLiteral("Dos")));
    EXPECT_FALSE(doc.hasField(QStringLiteral("Check1")));
    EXPECT_FALSE(doc.hasField(QStringLiteral("uno")));
}

// nombre becomes the gtest suffix, so it has to be a unique identifier. escrito is passed to
// setField; leido is what field() and text() must give, both before and after a save.
struct CasoDeValor {
    const char* nombre;
    QString escrito;
    QString leido;
};

class ValoresDeCampo : public DocumentoDocxTest, public ::testing::WithParamInterface<CasoDeValor> {};

TEST_P(ValoresDeCampo, SeGuardanComoTextoYSeLeenIguales)
{
    // The "|" markers around the field show that the value replaces only the field result and
    // leaves the neighbouring runs as they were.
    auto doc = abre(
        parrafo(texto(QStringLiteral("antes|")) + campo(QStringLiteral("Campo")) + texto(QStringLiteral("|después"))));
    doc.setField(QStringLiteral("Campo"), GetParam().escrito);
    EXPECT_EQ(doc.field(QStringLiteral("Campo")), GetParam().leido);

    // Reopening the saved copy checks that the value survives serialisation, not only the
    // in-memory model.
    doc.saveAs(ruta(QStringLiteral("lleno.docx")));
    const auto leido = docx::Document::open(ruta(QStringLiteral("lleno.docx")));
    EXPECT_EQ(leido.fieldNames(), QStringList{QStringLiteral("Campo")});
    EXPECT_EQ(leido.field(QStringLiteral("Campo")), GetParam().leido);
    EXPECT_EQ(leido.text(), QStringLiteral("antes|") + GetParam().leido + QStringLiteral("|después"));
}

// "prohibidos" drops 0x01, 0x0B, 0xFFFE and an unpaired 0xD800, leaving "abcd". "saltos" turns
// each of \r\n, \r and \n into one \n, so four lines come back. Tabs, leading or trailing blanks,
// a lone space, the empty value and a character outside the basic plane all return exactly as
// written.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresDeCampo,
    ::testing::Values(
        CasoDeValor{"simple", QStringLiteral("Juan Pérez Núñez"), QStringLiteral("Juan Pérez Núñez")},
        CasoDeValor{"vacio", QString(), QString()},
        CasoDeValor{"especiales", QStringLiteral("A & B <c> \"d\" 'e' </w:t>"),
                    QStringLiteral("A & B <c> \"d\" 'e' </w:t>")},
        CasoDeValor{"blancosEnOrillas", QStringLiteral("  con blancos  "), QStringLiteral("  con blancos  ")},
        CasoDeValor{"unBlanco", QStringLiteral(" "), QStringLiteral(" ")},
        CasoDeValor{"prohibidos",
                    QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x0B) + QStringLiteral("c") +
                        QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("d"),
                    QStringLiteral("abcd")},
        CasoDeValor{"saltos", QStringLiteral("uno\r\ndos\rtres\ncuatro"), QStringLiteral("uno\ndos\ntres\ncuatro")},
        CasoDeValor{"tabulador", QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        CasoDeValor{"fueraDelPlanoBasico", QStringLiteral("hola 😀"), QStringLiteral("hola 😀")}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A's value holds markup that has to be stored as entities, while double quotes stay literal in
// element text. B starts with blanks, so its w:t needs xml:space="preserve".
TEST_F(DocumentoDocxTest, ElXmlGuardadoLlevaLosValoresEscapadosYSusBlancos)
{
    auto doc = abre(parrafo(campo(QStringLiteral("A"), QStringLiteral("x"), 1) + campo(QStringLiteral("B"))));
    doc.setField(QStringLiteral("A"), QStringLiteral("<w:t>x</w:t> & \"q\""));
    doc.setField(QStringLiteral("B"), QStringLiteral("  dos blancos"));
    doc.saveAs(ruta(QStringLiteral("lleno.docx")));

    const QString xml = xmlGuardado(ruta(QStringLiteral("lleno.docx")));
    EXPECT_TRUE(xml.contains(QStringLiteral("&lt;w:t&gt;x&lt;/w:t&gt; &amp; \"q\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:t xml:space=\"preserve\">  dos blancos</w:t>"))) << qPrintable(xml);
    // The value kept the look of the result it replaced.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:i/><w:noProof/></w:rPr><w:t xml:space=\"preserve\">  dos")))
        << qPrintable(xml);
    // If the escaped markup had been parsed as elements, a new run or field would appear.
    // Reopening still lists only A and B.
    EXPECT_EQ(docx::Document::open(ruta(QStringLiteral("lleno.docx"))).fieldNames(), (QStringList{"A", "B"}));
}

// The lone-space run between "a" and "b" is outside any field. It has to survive the save, giving
// "a bc" rather than "abc".
TEST_F(DocumentoDocxTest, LosBlancosDelRestoDelDocumentoSeConservan)
{
    auto doc = abre(parrafo(texto(QStringLiteral("a")) + texto(QStringLiteral(" ")) + texto(QStringLiteral("b")) +
                            campo(QStringLiteral("A"))));
    doc.setField(QStringLiteral("A"), QStringLiteral("c"));
    doc.saveAs(ruta(QStringLiteral("lleno.docx")));
    EXPECT_EQ(docx::Document::open(ruta(QStringLiteral("lleno.docx"))).text(), QStringLiteral("a bc"));
}

// Deleting A removes its runs, its result "viejo" and its bookmark with id 1, which leaves the
// double space between "Antes " and " después". B's bookmark with id 2 stays. After that, any use
// of A, a second delete included, throws FieldNotFound.
TEST_F(DocumentoDocxTest, EliminarQuitaElCampoSuTextoYSuMarcador)
{
    auto doc =
        abre(parrafo(texto(QStringLiteral("Antes ")) + campo(QStringLiteral("A"), QStringLiteral("viejo"), 1) +
                     texto(QStringLiteral(" después ")) + campo(QStringLiteral("B"), QStringLiteral("queda"), 2)));
    doc.deleteField(QStringLiteral("A"));
    EXPECT_EQ(doc.fieldNames(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(doc.text(), QStringLiteral("Antes  después queda"));
    EXPECT_EQ(errorDe([&] { doc.field(QStringLiteral("A")); }), docx::Error::Kind::FieldNotFound);
    EXPECT_EQ(errorDe([&] { doc.deleteField(QStringLiteral("A")); }), docx::Error::Kind::FieldNotFound);

    doc.saveAs(ruta(QStringLiteral("lleno.docx")));
    const QString xml = xmlGuardado(ruta(QStringLiteral("lleno.docx")));
    EXPECT_FALSE(xml.contains(QStringLiteral("w:name=\"A\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<w:bookmarkEnd w:id=\"1\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:bookmarkEnd w:id=\"2\"/>")));
}

// A listing's row repeated for each entry: its numbered fields take the
// copy's number, a field of another number or none keeps its name, and every
// bookmark keeps an id of its own.
TEST_F(DocumentoDocxTest, UnaFilaSeRepiteConSusCamposNumerados)
{
    // The row holds Folio1 (bookmark 7) in one cell, and Nota (8) with Otro21 (9) in another. Dia
    // sits outside the table with id 3, so copied ids must avoid it as well.
    const QString celda = QStringLiteral("<w:tc>%1</w:tc>");
    const QString fila = QStringLiteral("<w:tr>") +
                         celda.arg(parrafo(campo(QStringLiteral("Folio1"), QStringLiteral("     "), 7))) +
                         celda.arg(parrafo(campo(QStringLiteral("Nota"), QStringLiteral("fija"), 8) +
                                           campo(QStringLiteral("Otro21"), QStringLiteral("x"), 9))) +
                         QStringLiteral("</w:tr>");
    auto doc = abre(parrafo(campo(QStringLiteral("Dia"), QStringLiteral("1"), 3)) + QStringLiteral("<w:tbl>") + fila +
                    QStringLiteral("</w:tbl>") + parrafo(texto(QStringLiteral("Fin"))));
    // The count 3 means the original row plus two copies. In each copy Folio1 takes the copy's
    // number (Folio2, Folio3). Nota has no number and keeps its name, and Otro21's number differs
    // from the repeated field's 1, so it keeps its name too.
    doc.repeatRow(QStringLiteral("Folio1"), 3);
    EXPECT_EQ(doc.fieldNames(),
              (QStringList{"Dia", "Folio1", "Nota", "Otro21", "Folio2", "Nota", "Otro21", "Folio3", "Nota", "Otro21"}));
    doc.setField(QStringLiteral("Folio3"), QStringLiteral("00003/2026/VOQ"));
    // Each paragraph ends in "\n". The five-blank result is copied into every row, and only the
    // third row's folio changes.
    EXPECT_EQ(doc.text(), QStringLiteral("1\n     \nfijax\n     \nfijax\n00003/2026/VOQ\nfijax\nFin"));

    doc.saveAs(ruta(QStringLiteral("lleno.docx")));
    const QString xml = xmlGuardado(ruta(QStringLiteral("lleno.docx")));
    // One original row and two copies in the saved XML.
    EXPECT_EQ(xml.count(QStringLiteral("<w:tr>")), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("w:name=\"Folio2\"")));
    // One bookmark for Dia plus three per row across three rows gives 10. The set check requires
    // every id to be distinct, even though all the copies came from ids 7, 8 and 9.
    QStringList ids;
    static const QRegularExpression id(QStringLiteral("<w:bookmarkStart w:id=\"(\\d+)\""));
    for (const QRegularExpressionMatch& m : id.globalMatch(xml))
        ids << m.captured(1);
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 10) << ids.join(' ').toStdString();

    // Dia lies outside any table row. Nota lies in a row yet gets the same kind, while an absent
    // name gives FieldNotFound instead.
    EXPECT_EQ(errorDe([&] { doc.repeatRow(QStringLiteral("Dia"), 2); }), docx::Error::Kind::FieldNotInRow);
    EXPECT_EQ(errorDe([&] { doc.repeatRow(QStringLiteral("Nota"), 2); }), docx::Error::Kind::FieldNotInRow);
    EXPECT_EQ(errorDe([&] { doc.repeatRow(QStringLiteral("Folio9"), 2); }), docx::Error::Kind::FieldNotFound);
}

// The field has begin and end but no "separate" run. It reads as empty, and setField has to add a
// separator and a result run so that the value shows in text().
TEST_F(DocumentoDocxTest, UnCampoSinSeparadorRecibeUnoConSuTexto)
{
    auto doc = abre(parrafo(QStringLiteral(
        "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"A\"/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")));
    EXPECT_EQ(doc.field(QStringLiteral("A")), QString());
    doc.setField(QStringLiteral("A"), QStringLiteral("nuevo"));
    EXPECT_EQ(doc.field(QStringLiteral("A")), QStringLiteral("nuevo"));
    EXPECT_EQ(doc.text(), QStringLiteral("nuevo"));
}

// Without an end run the field's extent is unknown, so setField and deleteField both throw
// DamagedField. text() still gives "x", showing the failed calls left the runs in place.
TEST_F(DocumentoDocxTest, UnCampoSinFinEsUnCampoDaniado)
{
    auto doc = abre(parrafo(QStringLiteral(
        "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"A\"/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>x</w:t></w:r>")));
    EXPECT_EQ(errorDe([&] { doc.setField(QStringLiteral("A"), QStringLiteral("y")); }),
              docx::Error::Kind::DamagedField);
    EXPECT_EQ(errorDe([&] { doc.deleteField(QStringLiteral("A")); }), docx::Error::Kind::DamagedField);
    EXPECT_EQ(doc.text(), QStringLiteral("x"));
}

// A missing file gives FileNotFound. Bytes that are not a zip, a zip holding only a content types
// part, and a main part with unclosed XML all give NotADocument.
TEST_F(DocumentoDocxTest, LoQueNoEsUnDocumentoNoSeAbre)
{
    EXPECT_EQ(errorDe([&] { docx::Document::open(ruta(QStringLiteral("no-existe.dotx"))); }),
              docx::Error::Kind::FileNotFound);

    QFile texto(ruta(QStringLiteral("texto.dotx")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no soy un zip");
    texto.close();
    EXPECT_EQ(errorDe([&] { docx::Document::open(texto.fileName()); }), docx::Error::Kind::NotADocument);

    // The package holds a content types part but no word/document.xml, so it is a valid zip
    // without a main part.
    docx::Package sinPrincipal;
    sinPrincipal.setPart(QStringLiteral("[Content_Types].xml"), "<Types/>");
    QFile zip(ruta(QStringLiteral("vacio.dotx")));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(sinPrincipal.toZip());
    zip.close();
    EXPECT_EQ(errorDe([&] { docx::Document::open(zip.fileName()); }), docx::Error::Kind::NotADocument);

    EXPECT_EQ(errorDe([&] { abre(QStringLiteral("<w:p><w:r>sin cerrar")); }), docx::Error::Kind::NotADocument);
}

// The content type follows the target's extension: .docx saves as a document and .dotx keeps
// template. saveAs works on a const Document, so one source can be saved twice, and a source
// written as a document stays a document.
TEST_F(DocumentoDocxTest, GuardarComoDocumentoCambiaElTipoDeLaPartePrincipal)
{
    const auto doc = abre(parrafo(campo(QStringLiteral("A"))));
    EXPECT_EQ(doc.mainContentType(), kTipoPlantilla);

    doc.saveAs(ruta(QStringLiteral("nuevo.docx")));
    doc.saveAs(ruta(QStringLiteral("copia.dotx")));
    EXPECT_EQ(docx::Document::open(ruta(QStringLiteral("nuevo.docx"))).mainContentType(), kTipoDocumento);
    EXPECT_EQ(docx::Document::open(ruta(QStringLiteral("copia.dotx"))).mainContentType(), kTipoPlantilla);
    EXPECT_EQ(abre(parrafo(campo(QStringLiteral("A"))), false).mainContentType(), kTipoDocumento);
}

// The target already exists, so saveAs throws CannotSave, and the file's bytes "mio" are unchanged
// afterwards.
TEST_F(DocumentoDocxTest, GuardarNuncaSobrescribe)
{
    QFile existente(ruta(QStringLiteral("existe.docx")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("mio");
    existente.close();

    const auto doc = abre(parrafo(campo(QStringLiteral("A"))));
    EXPECT_EQ(errorDe([&] { doc.saveAs(existente.fileName()); }), docx::Error::Kind::CannotSave);
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    EXPECT_EQ(existente.readAll(), QByteArray("mio"));
}

TEST_F(DocumentoDocxTest, GuardarComoNuevoDaUnNombreDistintoCadaVez)
{
    // Freezing the clock fixes the time stamp in the name. Each later call then collides with the
    // file before it and gets " (2)" or " (3)".
    reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
    const auto doc = abre(parrafo(campo(QStringLiteral("A"))));
    // This nested folder does not exist yet, so saveAsNew has to create it.
    const QString destino = ruta(QStringLiteral("generados/hoy"));

    const QString primero = doc.saveAsNew(destino, QStringLiteral("Carta"));
    const QString segundo = doc.saveAsNew(destino, QStringLiteral("Carta"));
    const QString tercero = doc.saveAsNew(destino, QStringLiteral("Carta"));

    EXPECT_EQ(primero, QDir(destino).filePath(QStringLiteral("Carta 20261214-090507.docx")));
    EXPECT_EQ(segundo, QDir(destino).filePath(QStringLiteral("Carta 20261214-090507 (2).docx")));
    EXPECT_EQ(tercero, QDir(destino).filePath(QStringLiteral("Carta 20261214-090507 (3).docx")));
    for (const QString& r : {primero, segundo, tercero})
        EXPECT_EQ(docx::Document::open(r).fieldNames(), QStringList{QStringLiteral("A")});
}

// A plain file stands where a folder must be created, so making "soy-archivo/dentro" fails and is
// reported as CannotSave rather than writing elsewhere.
TEST_F(DocumentoDocxTest, UnaCarpetaQueNoSePuedeCrearNoSeUsa)
{
    QFile archivo(ruta(QStringLiteral("soy-archivo")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const auto doc = abre(parrafo(campo(QStringLiteral("A"))));
    EXPECT_EQ(errorDe([&] { doc.saveAsNew(ruta(QStringLiteral("soy-archivo/dentro")), QStringLiteral("Carta")); }),
              docx::Error::Kind::CannotSave);
}

}  // namespace
