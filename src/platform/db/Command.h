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

// A command on a connection: either SQL text with values bound in order to
// its '?' placeholders, or a stored-procedure call whose parameters are
// appended in their defined order and read back by name after it runs.
class Command {
public:
    explicit Command(Connection& c) : c_(c) {}

    void setText(const QString& sql);
    void addValue(const QVariant& valor);

    void setProcedure(const QString& nombre);
    Parameter& append(const QString& nombre, ParamType tipo, Direction dir, int tamano = 0,
                      const QVariant& valor = {});
    // Shorthands for the common parameter kinds.
    Parameter& appendReturnValue() { return append(QStringLiteral("ValorDeRetorno"), ParamType::Integer, Direction::ReturnValue, 0, 0); }
    Parameter& appendChar(const QString& nombre, int tamano, const QVariant& valor) { return append(nombre, ParamType::Char, Direction::Input, tamano, valor); }
    Parameter& appendVarChar(const QString& nombre, int tamano, const QVariant& valor) { return append(nombre, ParamType::VarChar, Direction::Input, tamano, valor); }
    Parameter& appendDate(const QString& nombre, const QVariant& valor) { return append(nombre, ParamType::Date, Direction::Input, 0, valor); }
    Parameter& appendInt(const QString& nombre, const QVariant& valor) { return append(nombre, ParamType::Integer, Direction::Input, 0, valor); }

    // Finds a parameter by name, ignoring case and a leading '@'.
    Parameter& parametro(const QString& nombre);
    QVariant valor(const QString& nombre) { return parametro(nombre).value; }
    std::vector<Parameter>& parametros() { return params_; }

    // Throws db::Error on failure; a procedure's work is undone then.
    Recordset execute();
    int filasAfectadas() const { return filas_; }

private:
    Recordset ejecutaTexto();
    Recordset ejecutaProcedimiento();

    Connection& c_;
    QString texto_;
    bool procedimiento_ = false;
    QVariantList valores_;
    std::vector<Parameter> params_;
    int filas_ = 0;
};

// Whether two parameter names are the same, ignoring case and a leading '@'.
bool mismoParametro(const QString& a, const QString& b);

// Converts a client value to the form it is bound with (dates through the
// conversion pair, Booleans as 0/1).
QVariant valorParaBD(const QVariant& v);

}  // namespace db
