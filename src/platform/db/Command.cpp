/*
 * Runs a stored procedure by finding its name in a registry of procedures, checking text
 * parameters against their declared sizes, and calling the registered function with the parameters
 * wrapped in a Llamada. A procedure marked as writing runs inside a Transaction that commits only
 * after it returns.
 */
#include "platform/db/Command.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

namespace db {

void Command::setProcedure(const QString& nombre)
{
    procedimiento_ = nombre;
}

Parameter& Command::append(const QString& nombre, ParamType tipo, Direction dir, int tamano, const QVariant& valor)
{
    params_.push_back(Parameter{nombre, tipo, dir, tamano, valor});
    // The returned reference holds only until the next append, since push_back may move the
    // vector's elements.
    return params_.back();
}

bool mismoParametro(const QString& a, const QString& b)
{
    // Strips at most one '@': "@Nombre" matches "nombre", and "@@x" matches "@x".
    const auto sinArroba = [](const QString& n) { return QStringView(n).sliced(n.startsWith(u'@') ? 1 : 0); };
    return sinArroba(a).compare(sinArroba(b), Qt::CaseInsensitive) == 0;
}

Parameter& Command::parametro(const QString& nombre)
{
    for (Parameter& p : params_)
        if (mismoParametro(p.name, nombre))
            return p;
    // With duplicate names the first appended one wins.
    throw Error(ErrorConsulta, QStringLiteral("El parámetro %1 no existe en el comando.").arg(nombre));
}

Recordset Command::execute()
{
    const Registro* p = buscaProcedimiento(procedimiento_);
    if (!p)
        throw Error(ErrorProcedimientoDesconocido,
                    QStringLiteral("No existe el procedimiento almacenado '%1'.").arg(procedimiento_));
    // Texts longer than their declared size are refused, as the server would;
    // one that cannot be stored is refused where it is bound, before it is sent.
    for (const Parameter& prm : params_) {
        // Size 0 means no limit, and dates, numbers, outputs and nulls pass unchecked; the length
        // counts UTF-16 units.
        if ((prm.type == ParamType::Char || prm.type == ParamType::VarChar) && prm.size > 0 &&
            prm.direction != Direction::Output && !prm.value.isNull() && prm.value.toString().size() > prm.size)
            throw Error(ErrorDatoInvalido,
                        QStringLiteral("El valor del parámetro %1 excede %2 caracteres.").arg(prm.name).arg(prm.size));
    }
    Llamada llamada(params_);
    // Reads get no transaction of their own.
    if (p->acceso != Acceso::Escritura)
        return p->procedimiento(c_, llamada);
    Transaction t(c_);
    Recordset rs = p->procedimiento(c_, llamada);
    // When the procedure throws, this line is skipped and the Transaction's destructor rolls its
    // work back.
    t.commit();
    return rs;
}

}  // namespace db
