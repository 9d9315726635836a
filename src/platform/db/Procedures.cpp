/*
 * Keeps a process-wide table of named procedures, found by name in any case, and wraps a call's
 * parameters so a procedure reads its inputs by position and writes its return and output values
 * back into the caller's list.
 */
#include "platform/db/Procedures.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"

#include <QHash>

namespace db {

namespace {
QHash<QString, Registro>& registro()
{
    static QHash<QString, Registro> r;
    return r;
}

QStringList& nombres()
{
    static QStringList n;
    return n;
}
}  // namespace

bool registraProcedimiento(const QString& nombre, Procedimiento p, Acceso acceso)
{
    // A later registration whose name differs only in case replaces the earlier entry, yet both
    // spellings stay listed.
    registro().insert(nombre.toLower(), Registro{std::move(p), acceso});
    nombres() << nombre;
    return true;
}

QStringList procedimientos()
{
    QStringList todos = nombres();
    todos.sort();
    todos.removeDuplicates();
    return todos;
}

const Registro* buscaProcedimiento(const QString& nombre)
{
    auto it = registro().constFind(nombre.toLower());
    return it == registro().constEnd() ? nullptr : &it.value();
}

Llamada::Llamada(std::vector<Parameter>& params) : params_(params)
{
    // Maps the n-th input to its index in params_: with directions Input, ReturnValue,
    // InputOutput, entrada(1) reads params_[2].
    for (int i = 0; i < int(params_.size()); ++i)
        if (params_[i].direction == Direction::Input || params_[i].direction == Direction::InputOutput)
            entradas_.push_back(i);
}

QVariant Llamada::entrada(int n) const
{
    if (n < 0 || n >= int(entradas_.size()))
        throw Error(ErrorDatoInvalido, QStringLiteral("Falta el parámetro %1 del procedimiento.").arg(n + 1));
    return params_[entradas_[n]].value;
}

QString Llamada::texto(int n) const
{
    const QVariant v = entrada(n);
    return v.isNull() ? QString() : v.toString();
}

QDateTime Llamada::fecha(int n) const
{
    const QVariant v = entrada(n);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : deBD(v);
}

void Llamada::retorno(int valor)
{
    for (Parameter& p : params_)
        if (p.direction == Direction::ReturnValue)
            p.value = valor;
}

void Llamada::salida(const QString& nombre, const QVariant& valor)
{
    for (Parameter& p : params_) {
        // Only the first matching non-input parameter takes the value; with no match nothing
        // changes.
        if (p.direction != Direction::Input && mismoParametro(p.name, nombre)) {
            p.value = valor;
            return;
        }
    }
}

}  // namespace db
