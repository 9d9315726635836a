#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database failure as the screens report it: a number and a description.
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

// Numbers of the failures raised by this layer and by the procedures.
enum ErrorNumber {
    ErrorConexion = 1001,
    ErrorConsulta = 1002,
    ErrorProcedimientoDesconocido = 1003,
    ErrorSinCambio = 1004,       // a status change found the row in another status
    ErrorDatoInvalido = 1005,    // a value that breaks a rule of the table
    ErrorEsquema = 1006,
    ErrorFoliosAgotados = 1007,
};

}  // namespace db
