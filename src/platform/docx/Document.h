#pragma once
#include "platform/docx/Package.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace docx {

class WordXml;

// A word-processing document or template (.docx, .dotx) whose legacy text
// form fields are addressed by name: their shown text is set, read or
// deleted, and the result saved as a new document. Values are written as text
// only, never as markup.
class Document {
public:
    // Throws docx::Error (FileNotFound, NotADocument).
    static Document open(const QString& path);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    // The text form fields of the body, in document order (a repeated name
    // appears as often as it is used).
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;

    // The first field of that name; throw docx::Error (FieldNotFound, DamagedField).
    QString field(const QString& name) const;
    // Line breaks (CR LF, CR or LF) become line breaks in the document, tabs
    // tabs; characters XML cannot carry are dropped.
    void setField(const QString& name, const QString& text);
    // Removes the field, the text it shows and its bookmark.
    void deleteField(const QString& name);
    // Repeats the table row that holds the field until there are `count`
    // such rows, one after another: in the k-th, every field (and its
    // bookmark) named with the number that ends `name` ("PtFolio1") is named
    // with k instead ("PtFolio2"). Throws docx::Error (FieldNotFound,
    // FieldNotInRow).
    void repeatRow(const QString& name, int count);

    // The body's text, one line per paragraph.
    QString text() const;
    // The content type the package gives the main part.
    QString mainContentType() const;

    // Writes the package to a file that must not exist yet; a name ending in
    // .docx makes a template's main part a document's. Throws docx::Error (CannotSave).
    void saveAs(const QString& path) const;
    // Saves under a name made of baseName, the moment and, when needed, a
    // number, new in folder (created when missing); returns its path.
    QString saveAsNew(const QString& folder, const QString& baseName) const;

private:
    Document(Package package, QString mainPart, std::unique_ptr<WordXml> xml);
    QByteArray contentTypesFor(bool asDocument) const;

    Package package_;
    QString mainPart_;
    std::unique_ptr<WordXml> xml_;
};

}  // namespace docx
