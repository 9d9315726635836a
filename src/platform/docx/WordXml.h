#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace docx {

// The main part of a word-processing document and its legacy text form
// fields: a run with a begin field character carrying the field's data and
// name, the instruction FORMTEXT, a separate character, the result runs and
// an end character, all in one paragraph.
class WordXml {
public:
    // Null when the bytes are not well-formed XML.
    static std::unique_ptr<WordXml> parse(const QByteArray& xml);
    QByteArray serialize() const;

    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    QString result(const QString& name) const;
    void setResult(const QString& name, const QString& text);
    void remove(const QString& name);
    void repeatRow(const QString& name, int count);
    QString text() const;

private:
    // Element and attribute names with the document's own prefix.
    struct Names {
        explicit Names(const std::string& prefix = "w:");
        std::string p, r, rPr, t, tab, br, cr, fldChar, fldCharType, ffData, name, val, instrText, textInput, proofErr,
            bookmarkStart, bookmarkEnd, id, tr;
    };
    struct Field {
        std::string name;
        pugi::xml_node begin, separate, end;  // runs; end is null when the paragraph holds none
    };

    // The fields in document order, found once and kept until the document's
    // fields change (a field removed, a row repeated): filling a long list
    // looks up thousands of them.
    const std::vector<Field>& fields() const;
    void fieldsChanged() { fieldsKnown_ = false; }
    Field find(const QString& name) const;
    void fieldsUnder(pugi::xml_node node, std::vector<Field>& found) const;
    QString runsText(pugi::xml_node from, pugi::xml_node to) const;
    void appendText(pugi::xml_node run, const QString& text) const;
    void removeBookmark(const std::string& name);

    pugi::xml_document doc_;
    Names n_;
    mutable std::vector<Field> fields_;
    mutable std::unordered_map<std::string, size_t> firstByName_;
    mutable bool fieldsKnown_ = false;
};

}  // namespace docx
