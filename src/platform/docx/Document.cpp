/*
 * Opens a word-processing package, finds its main part through the package relationships and
 * parses it into a WordXml, to which all field reading and editing is handed. Both the main part
 * and the content-types part must load, or open throws NotADocument. Saving copies the package,
 * puts in the serialized main part and, for a .docx name, a content-types part whose template type
 * on the main part becomes the document type. The bytes go to a file that must not exist yet, and
 * saveAsNew relies on this to pick a free timestamped name.
 */
#include "platform/docx/Document.h"

#include "platform/archivos/Privados.h"
#include "platform/desktop/Reloj.h"
#include "platform/docx/Error.h"
#include "platform/docx/WordXml.h"

#include <QDir>
#include <QFile>
#include <pugixml.hpp>

namespace docx {

namespace {

const QString kTiposDeContenido = QStringLiteral("[Content_Types].xml");
const char* const kTipoPlantilla = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const char* const kTipoDocumento = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// Success needs both a clean parse and a root element, so an empty buffer or one holding only a
// declaration counts as a failure.
bool cargaXml(pugi::xml_document& doc, const QByteArray& bytes)
{
    return doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                           pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata,
                           pugi::encoding_utf8) &&
           doc.document_element();
}

// format_raw with no indent adds no whitespace, so the saved bytes differ from the parsed ones
// only where the tree was edited.
QByteArray guardaXml(const pugi::xml_document& doc)
{
    struct Escritor : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* datos, size_t tamanio) override
        {
            bytes.append(static_cast<const char*>(datos), qsizetype(tamanio));
        }
    } escritor;
    doc.save(escritor, "", pugi::format_raw, pugi::encoding_utf8);
    return escritor.bytes;
}

// The main part named by the package relationships ("word/document.xml" as a rule).
QString partePrincipal(const Package& paquete)
{
    // A missing _rels/.rels gives empty bytes, the parse fails and the empty result makes open
    // throw NotADocument.
    pugi::xml_document rels;
    if (!cargaXml(rels, paquete.part(QStringLiteral("_rels/.rels"))))
        return {};
    for (const pugi::xml_node r : rels.document_element().children("Relationship")) {
        const QString tipo = QString::fromUtf8(r.attribute("Type").value());
        // The first relationship whose Type ends in /officeDocument wins, whatever namespace
        // precedes it.
        if (tipo.endsWith(QLatin1String("/officeDocument"))) {
            QString destino = QString::fromUtf8(r.attribute("Target").value());
            // A Target such as "/word/document.xml" is made relative so it matches the stored zip
            // entry names.
            while (destino.startsWith(QLatin1Char('/')))
                destino.remove(0, 1);
            return destino;
        }
    }
    return {};
}

// Override entries name parts with a leading slash, so "word/document.xml" is looked up as
// "/word/document.xml"; a null node means no Override.
pugi::xml_node tipoDeParte(pugi::xml_document& tipos, const QString& parte)
{
    const std::string nombre = (QLatin1Char('/') + parte).toStdString();
    return tipos.document_element().find_child_by_attribute("Override", "PartName", nombre.c_str());
}

void escribeNuevo(const QString& ruta, const QByteArray& bytes)
{
    QFile archivo(ruta);
    // NewOnly makes the open fail when the path already exists; privados::kArchivo is passed as
    // the new file's permissions.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, privados::kArchivo))
        throw Error(Error::Kind::CannotSave, ruta);
    // A short write or failed flush removes the partial file before throwing, so a failed save
    // leaves nothing at the path.
    if (archivo.write(bytes) != bytes.size() || !archivo.flush()) {
        archivo.close();
        archivo.remove();
        throw Error(Error::Kind::CannotSave, ruta);
    }
}

}  // namespace

Document::Document(Package package, QString mainPart, std::unique_ptr<WordXml> xml)
    : package_(std::move(package)), mainPart_(std::move(mainPart)), xml_(std::move(xml))
{
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

// Package::read throws FileNotFound or NotADocument; every later check maps to NotADocument, so a
// constructed Document always has a parsed main part and a content-types part that parses.
Document Document::open(const QString& path)
{
    Package paquete = Package::read(path);
    const QString principal = partePrincipal(paquete);
    if (principal.isEmpty() || !paquete.contains(principal) || !paquete.contains(kTiposDeContenido))
        throw Error(Error::Kind::NotADocument, path);
    auto xml = WordXml::parse(paquete.part(principal));
    if (!xml)
        throw Error(Error::Kind::NotADocument, path);
    // Parsed only to validate; the tree is dropped and the part is read again from the package
    // when needed.
    pugi::xml_document tipos;
    if (!cargaXml(tipos, paquete.part(kTiposDeContenido)))
        throw Error(Error::Kind::NotADocument, path);
    return Document(std::move(paquete), principal, std::move(xml));
}

QStringList Document::fieldNames() const
{
    return xml_->fieldNames();
}
bool Document::hasField(const QString& name) const
{
    return xml_->hasField(name);
}
QString Document::field(const QString& name) const
{
    return xml_->result(name);
}
void Document::setField(const QString& name, const QString& text)
{
    xml_->setResult(name, text);
}
void Document::deleteField(const QString& name)
{
    xml_->remove(name);
}
void Document::repeatRow(const QString& name, int count)
{
    xml_->repeatRow(name, count);
}
QString Document::text() const
{
    return xml_->text();
}

// An Override for the main part wins; otherwise the Default for its extension is used, e.g.
// "word/document.xml" gives "xml". With neither, the chained calls on null nodes yield an empty
// string.
QString Document::mainContentType() const
{
    pugi::xml_document tipos;
    cargaXml(tipos, package_.part(kTiposDeContenido));
    if (const pugi::xml_node propio = tipoDeParte(tipos, mainPart_))
        return QString::fromUtf8(propio.attribute("ContentType").value());
    const std::string extension = mainPart_.section(QLatin1Char('.'), -1).toStdString();
    return QString::fromUtf8(tipos.document_element()
                                 .find_child_by_attribute("Default", "Extension", extension.c_str())
                                 .attribute("ContentType")
                                 .value());
}

// Only an Override on the main part carrying exactly the template type is rewritten; in every
// other case the stored bytes are returned unchanged.
QByteArray Document::contentTypesFor(bool asDocument) const
{
    const QByteArray original = package_.part(kTiposDeContenido);
    if (!asDocument)
        return original;
    pugi::xml_document tipos;
    cargaXml(tipos, original);
    pugi::xml_node propio = tipoDeParte(tipos, mainPart_);
    if (!propio || std::string(propio.attribute("ContentType").value()) != kTipoPlantilla)
        return original;
    propio.attribute("ContentType").set_value(kTipoDocumento);
    return guardaXml(tipos);
}

void Document::saveAs(const QString& path) const
{
    // Works on a copy, so every save starts from the parts as read and the Document itself is not
    // changed.
    Package copia = package_;
    copia.setPart(mainPart_, xml_->serialize());
    // The suffix test ignores case, so "Carta.DOCX" also turns a template's main part into a
    // document.
    copia.setPart(kTiposDeContenido, contentTypesFor(path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)));
    escribeNuevo(path, copia.toZip());
}

QString Document::saveAsNew(const QString& folder, const QString& baseName) const
{
    QDir carpeta(folder);
    if (!privados::creaCarpeta(folder))
        throw Error(Error::Kind::CannotSave, folder);
    // Names come out as "Carta <moment>.docx", then "Carta <moment> (2).docx", "(3)" and so on;
    // the first try has no number.
    const QString momento = reloj::ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The loop ends only by returning a saved path or rethrowing.
    for (int n = 1;; ++n) {
        const QString nombre = baseName + QLatin1Char(' ') + momento +
                               (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".docx");
        const QString ruta = carpeta.filePath(nombre);
        if (QFile::exists(ruta))
            continue;
        try {
            saveAs(ruta);
        } catch (const Error&) {
            if (QFile::exists(ruta))
                continue;  // taken meanwhile by another save
            throw;
        }
        return ruta;
    }
}

}  // namespace docx
