#pragma once
#include <QString>
#include <stdexcept>

namespace reportes {

// A report that cannot be produced: a number and a description, shown the
// same way as a database failure.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

enum ErrorNumber {
    ErrorArchivo = 2001,      // the template file is missing or unreadable
    ErrorFormato = 2002,      // the template breaks its format
    ErrorParametro = 2003,    // a parameter value missing or of the wrong kind
    ErrorCampo = 2004,        // the data lack a field the layout names
};

}  // namespace reportes
