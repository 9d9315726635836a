#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database failure as the screens report it: a number and a description,
// and the engine's SQLSTATE when it gave one (PostgreSQL), so the cause can be
// explained without reading the engine's text.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description) : Error(number, description, QString()) {}
    Error(int number, const QString& description, const QString& estadoSql)
        : std::runtime_error(description.toStdString()), number_(number), description_(description),
          estadoSql_(estadoSql)
    {
    }
    int number() const { return number_; }
    const QString& description() const { return description_; }
    // Empty when the engine gave none (SQLite, or a failure raised by this program).
    const QString& estadoSql() const { return estadoSql_; }

private:
    int number_;
    QString description_;
    QString estadoSql_;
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
    ErrorConexionPerdida = 1008, // the server closed or dropped an open connection
    ErrorTiempoAgotado = 1009,   // a call cancelled at the command limit
};

}  // namespace db
