#pragma once
#include <QString>
#include <stdexcept>

namespace docx {

// What went wrong with a document; the caller words the message for people.
class Error : public std::runtime_error {
public:
    enum class Kind {
        FileNotFound,   // detail: the path
        NotADocument,   // detail: the path (not a zip, or no main part)
        FieldNotFound,  // detail: the field's name
        DamagedField,   // detail: the field's name (no end in its paragraph)
        FieldNotInRow,  // detail: the field's name (a row to repeat: in no table row, or not numbered)
        CannotSave,     // detail: the path or folder
    };

    Error(Kind kind, const QString& detail) : std::runtime_error(detail.toStdString()), kind_(kind), detail_(detail) {}

    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }

private:
    Kind kind_;
    QString detail_;
};

}  // namespace docx
