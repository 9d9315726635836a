#include "platform/db/Command.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// Qt's PostgreSQL driver puts the SQLSTATE in the native code; SQLite's is a number of its own.
QString estadoSql(Engine engine, const QSqlError& e)
{
    return engine == Engine::PostgreSQL ? e.nativeErrorCode() : QString();
}
}  // namespace

QVariant valorParaBD(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return aBD(v.toDateTime());
    case QMetaType::QDate:
        return aBD(v.toDate());
    case QMetaType::Bool:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toBool() ? 1 : 0);
    case QMetaType::UnknownType:
        return QVariant(QMetaType(QMetaType::QString));
    default:
        return v;
    }
}

void Command::setText(const QString& sql)
{
    texto_ = sql;
    procedimiento_ = false;
}

void Command::addValue(const QVariant& valor)
{
    valores_ << valor;
}

void Command::setProcedure(const QString& nombre)
{
    texto_ = nombre;
    procedimiento_ = true;
}

Parameter& Command::append(const QString& nombre, ParamType tipo, Direction dir, int tamano, const QVariant& valor)
{
    params_.push_back(Parameter{nombre, tipo, dir, tamano, valor});
    return params_.back();
}

bool mismoParametro(const QString& a, const QString& b)
{
    const auto sinArroba = [](const QString& n) { return n.startsWith('@') ? n.mid(1) : n; };
    return sinArroba(a).compare(sinArroba(b), Qt::CaseInsensitive) == 0;
}

Parameter& Command::parametro(const QString& nombre)
{
    for (Parameter& p : params_)
        if (mismoParametro(p.name, nombre))
            return p;
    throw Error(ErrorConsulta, QStringLiteral("El parámetro %1 no existe en el comando.").arg(nombre));
}

Recordset Command::execute()
{
    return procedimiento_ ? ejecutaProcedimiento() : ejecutaTexto();
}

Recordset Command::ejecutaTexto()
{
    QSqlQuery q(c_.database());
    q.setForwardOnly(true);
    bool ok = false;
    if (valores_.isEmpty()) {
        // PostgreSQL cannot prepare DDL; a text without values needs no binding.
        ok = q.exec(texto_);
    } else {
        if (!q.prepare(texto_))
            throw Error(ErrorConsulta, q.lastError().text().trimmed(), estadoSql(c_.engine(), q.lastError()));
        for (const QVariant& v : valores_)
            q.addBindValue(valorParaBD(v));
        ok = q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        throw Error(ErrorConsulta, e.text().trimmed(), estadoSql(c_.engine(), e));
    }
    filas_ = q.numRowsAffected();
    return q.isSelect() ? Recordset::leer(q) : Recordset();
}

Recordset Command::ejecutaProcedimiento()
{
    const Procedimiento* p = buscaProcedimiento(texto_);
    if (!p)
        throw Error(ErrorProcedimientoDesconocido,
                    QStringLiteral("No existe el procedimiento almacenado '%1'.").arg(texto_));
    // Texts longer than their declared size are refused, as the server would.
    for (const Parameter& prm : params_) {
        if ((prm.type == ParamType::Char || prm.type == ParamType::VarChar) && prm.size > 0 &&
            prm.direction != Direction::Output && !prm.value.isNull() && prm.value.toString().size() > prm.size)
            throw Error(ErrorDatoInvalido, QStringLiteral("El valor del parámetro %1 excede %2 caracteres.")
                                               .arg(prm.name)
                                               .arg(prm.size));
    }
    Llamada llamada(params_);
    Transaction t(c_);
    Recordset rs = (*p)(c_, llamada);
    t.commit();
    return rs;
}

}  // namespace db
