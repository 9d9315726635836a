/*
 * Builds WordprocessingML fragments and a minimal package for the docx tests. campo gives a
 * bookmarked text form field, parrafo wraps content in a paragraph, and texto gives a run whose
 * blanks are kept. escribe wraps a body with content types, root relationships and the main part,
 * zips it, and writes it to a path. Arguments are inserted without escaping, so callers can pass
 * raw, even ill-formed, XML on purpose.
 */
#include "DocumentoDePrueba.h"

#include "platform/docx/Package.h"

#include <QFile>

namespace documentoDePrueba {

// nombre fills %1 as both the bookmark name and the ffData name, and id fills %2 on bookmarkStart
// and bookmarkEnd. The result sits in an italic noProof run after the separator, which is the
// formatting the saved value is expected to keep.
QString campo(const QString& nombre, const QString& resultado, int id)
{
    return QStringLiteral(
               "<w:bookmarkStart w:id=\"%2\" w:name=\"%1\"/><w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"%1\"/><w:enabled/><w:calcOnExit w:val=\"0\"/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText xml:space=\"preserve\"> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:rPr><w:i/><w:noProof/></w:rPr><w:t xml:space=\"preserve\">%3</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:bookmarkEnd w:id=\"%2\"/>")
        .arg(nombre)
        .arg(id)
        .arg(resultado);
}

QString parrafo(const QString& contenido)
{
    return QStringLiteral("<w:p>") + contenido + QStringLiteral("</w:p>");
}

QString texto(const QString& t)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + t + QStringLiteral("</w:t></w:r>");
}

// plantilla picks "template" or "document" for the main part's Override content type, the value
// that mainContentType later reports.
QString escribe(const QString& ruta, const QString& cuerpo, bool plantilla)
{
    const QString tipo = plantilla ? QStringLiteral("template") : QStringLiteral("document");
    docx::Package p;
    p.setPart(
        QStringLiteral("[Content_Types].xml"),
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.%1.main+xml\"/></Types>")
            .arg(tipo)
            .toUtf8());
    p.setPart(
        QStringLiteral("_rels/.rels"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"));
    // The body is placed inside w:document/w:body with the w namespace declared. Nothing checks
    // that cuerpo is well formed, which is how the unclosed-paragraph case reaches the file.
    p.setPart(
        QStringLiteral("word/document.xml"),
        (QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
         cuerpo + QStringLiteral("</w:body></w:document>"))
            .toUtf8());
    QFile archivo(ruta);
    // Truncate lets a second write to the same path replace the earlier package. If opening fails,
    // nothing is written but the path is still returned, so the failure shows up when the file is
    // opened.
    if (archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        archivo.write(p.toZip());
    return ruta;
}

}  // namespace documentoDePrueba
