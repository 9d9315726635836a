#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace db {

enum class ParamType { Integer, Char, VarChar, Date, Double };
enum class Direction { Input, Output, InputOutput, ReturnValue };

struct Parameter {
    QString name;
    ParamType type = ParamType::VarChar;
    Direction direction = Direction::Input;
    int size = 0;
    QVariant value;
};

// A stored-procedure call on a connection: its parameters are appended in
// their defined order and read back by name after it runs. (Plain SQL goes
// through Connection::consulta, with its values bound in order.)
class Command {
public:
    explicit Command(Connection& c) : c_(c) {}
    Connection& conexion() const { return c_; }

    void setProcedure(const QString& nombre);
    Parameter& append(const QString& nombre, ParamType tipo, Direction dir, int tamano = 0, const QVariant& valor = {});
    // Shorthands for the common parameter kinds.
    Parameter& appendReturnValue()
    {
        return append(QStringLiteral("ValorDeRetorno"), ParamType::Integer, Direction::ReturnValue, 0, 0);
    }
    Parameter& appendChar(const QString& nombre, int tamano, const QVariant& valor)
    {
        return append(nombre, ParamType::Char, Direction::Input, tamano, valor);
    }
    Parameter& appendVarChar(const QString& nombre, int tamano, const QVariant& valor)
    {
        return append(nombre, ParamType::VarChar, Direction::Input, tamano, valor);
    }
    Parameter& appendDate(const QString& nombre, const QVariant& valor)
    {
        return append(nombre, ParamType::Date, Direction::Input, 0, valor);
    }
    Parameter& appendInt(const QString& nombre, const QVariant& valor)
    {
        return append(nombre, ParamType::Integer, Direction::Input, 0, valor);
    }

    // Finds a parameter by name, ignoring case and a leading '@'.
    Parameter& parametro(const QString& nombre);
    QVariant valor(const QString& nombre) { return parametro(nombre).value; }
    std::vector<Parameter>& parametros() { return params_; }

    // Throws db::Error on failure; a procedure's work is undone then.
    Recordset execute();

private:
    Connection& c_;
    QString procedimiento_;
    std::vector<Parameter> params_;
};

// Whether two parameter names are the same, ignoring case and a leading '@'.
bool mismoParametro(const QString& a, const QString& b);

}  // namespace db
