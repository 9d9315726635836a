#pragma once
#include "platform/db/Command.h"

#include <QStringList>
#include <functional>

namespace db {

// What a procedure sees of its call: its inputs by position, its return
// value and its outputs by name.
class Llamada {
public:
    explicit Llamada(std::vector<Parameter>& params);

    int numEntradas() const { return int(entradas_.size()); }
    // The n-th input (0-based), in the order the caller appended them.
    QVariant entrada(int n) const;
    QString texto(int n) const;    // Null reads as empty text
    QDateTime fecha(int n) const;  // through the conversion pair
    bool esNula(int n) const { return entrada(n).isNull(); }

    void retorno(int valor);
    void salida(const QString& nombre, const QVariant& valor);

private:
    std::vector<Parameter>& params_;
    std::vector<int> entradas_;
};

using Procedimiento = std::function<Recordset(Connection&, Llamada&)>;

// What a procedure needs around its call.
enum class Acceso {
    Escritura,  // one transaction, or the caller's when one is open
    Lectura,    // reads only: no transaction, no write lock
    Propia,     // keeps its work whole by itself (one statement, or its own transaction)
};

struct Registro {
    Procedimiento procedimiento;
    Acceso acceso = Acceso::Escritura;
};

// Registers a procedure under its name; returns true so that it can
// initialise a static in the procedure's own file.
bool registraProcedimiento(const QString& nombre, Procedimiento p, Acceso acceso = Acceso::Escritura);
// By name, ignoring case, as the server finds them.
const Registro* buscaProcedimiento(const QString& nombre);
// Every registered name, as it was registered, sorted.
QStringList procedimientos();

}  // namespace db
