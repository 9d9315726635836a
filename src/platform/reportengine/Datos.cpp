/*
 * Opens a report's rows from a template and a run's selection. The handed parameter values are
 * checked against the declared fields and converted to their kinds, then bound to the run's own
 * query, the template's query, a procedure call or a select over a work table. A query's read
 * stays open in Datos, and leeTramo adds a chunk at a time, keeping its first failure; obtenDatos
 * reads to the end.
 */
#include "platform/reportengine/Datos.h"

#include "platform/db/Command.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Formato.h"

namespace reportes {

// Three passes: the count, then that each handed value has a declared field, then that every
// declared field has a value of its kind. A template declaring 1 and 2 with one value handed fails
// in the last pass, for 2.
void revisaParametros(const Plantilla& p, const Seleccion& s)
{
    if (s.parametros.size() > 3)
        throw Error(ErrorParametro, QStringLiteral("El reporte %1 recibe a lo más tres parámetros.").arg(p.archivo));
    for (int numero = 1; numero <= int(s.parametros.size()); ++numero)
        if (!p.parametro(numero))
            throw Error(ErrorParametro,
                        QStringLiteral("El reporte %1 no tiene el parámetro %2.").arg(p.archivo).arg(numero));
    for (const ParametroPlantilla& par : p.parametros)
        valorParametro(p, s, par.numero);
}

QVariant valorParametro(const Plantilla& p, const Seleccion& s, int numero)
{
    const ParametroPlantilla* par = p.parametro(numero);
    if (!par)
        throw Error(ErrorParametro,
                    QStringLiteral("El reporte %1 no tiene el parámetro %2.").arg(p.archivo).arg(numero));
    if (numero > s.parametros.size())
        throw Error(ErrorParametro, QStringLiteral("Falta el valor del parámetro %1 (%2) del reporte %3.")
                                        .arg(numero)
                                        .arg(par->nombre, p.archivo));
    const QVariant v = s.parametros.at(numero - 1);
    switch (par->tipo) {
    case TipoValor::Fecha: {
        const QDateTime dt = comoFecha(v);
        if (!dt.isValid())
            throw Error(ErrorParametro, QStringLiteral("El valor del parámetro %1 (%2) no es una fecha: %3")
                                            .arg(numero)
                                            .arg(par->nombre, v.toString()));
        return dt;
    }
    case TipoValor::Numero: {
        const std::optional<double> d = comoNumero(v);
        if (!d)
            throw Error(ErrorParametro, QStringLiteral("El valor del parámetro %1 (%2) no es un número: %3")
                                            .arg(numero)
                                            .arg(par->nombre, v.toString()));
        // A whole number binds as an integer and any other as a double: 5.0 gives 5, while 2.5
        // stays 2.5.
        return *d == double(qint64(*d)) ? QVariant(qint64(*d)) : QVariant(*d);
    }
    case TipoValor::Texto: break;
    }
    // A text field passes a null as a null string, keeping the type, and anything else as its
    // text.
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString());
}

namespace {

db::ParamType tipoArgumento(const QString& tipo)
{
    if (tipo == QLatin1String("char"))
        return db::ParamType::Char;
    if (tipo == QLatin1String("entero"))
        return db::ParamType::Integer;
    if (tipo == QLatin1String("fecha"))
        return db::ParamType::Date;
    // Any other kind name binds as varchar.
    return db::ParamType::VarChar;
}

}  // namespace

namespace {

// Rows read at a time: the first page wants a few dozen, and a chunk costs
// one trip to the server.
constexpr int kFilasPorTramo = 1000;

Datos leeConsulta(db::Connection& c, const QString& sql, const QVariantList& valores)
{
    Datos d;
    d.resto = std::make_unique<db::Lectura>(c, sql, valores);
    // The read is kept open for leeTramo, and only the first chunk is read now.
    d.filas = d.resto->lee(kFilasPorTramo);
    return d;
}

}  // namespace

int Datos::leeTramo()
{
    // Checked before completos(), which is false after a failure: without it, a later call would
    // read the broken read again instead of throwing the same error.
    if (falla)
        throw *falla;
    if (completos())
        return 0;
    try {
        const db::Recordset mas = resto->lee(kFilasPorTramo);
        filas.agrega(mas.filas());
        return mas.cuenta();
    } catch (const db::Error& e) {
        falla = e;
        throw;
    }
}

Datos abreDatos(db::Connection& c, const Plantilla& p, const Seleccion& s)
{
    revisaParametros(p, s);
    // The run's own preparation goes first, on the same connection, before any rows are asked for.
    if (s.prepara)
        s.prepara(c);
    if (s.consulta)
        return leeConsulta(c, *s.consulta, s.valoresConsulta);
    const OrigenDatos& o = p.datos;
    switch (o.tipo) {
    case OrigenDatos::Tipo::Consulta: {
        QVariantList valores;
        for (int i = 0; i < o.enlaces.size(); ++i) {
            const QVariant v = valorParametro(p, s, o.enlaces[i]);
            // A binding flagged for the next day takes the date one day on at midnight, its time
            // dropped: day D at 17:30 binds as D+1 at 00:00. Bindings past the end of the flag
            // list pass as they are.
            valores << (o.diaSiguiente.value(i) ? QVariant(QDateTime(v.toDateTime().date().addDays(1), QTime(0, 0)))
                                                : v);
        }
        return leeConsulta(c, o.consulta, valores);
    }
    case OrigenDatos::Tipo::Procedimiento: {
        db::Command cmd(c);
        cmd.setProcedure(o.procedimiento);
        for (const ArgumentoProcedimiento& a : o.argumentos)
            cmd.append(a.nombre, tipoArgumento(a.tipo), db::Direction::Input, a.tamano,
                       valorParametro(p, s, a.parametro));
        // A procedure's rows come whole; with no read left, completos() is true and leeTramo
        // returns 0.
        return {cmd.execute(), nullptr};
    }
    case OrigenDatos::Tipo::Tabla: {
        // Both names were checked as plain identifiers when the template was read.
        QString sql = QStringLiteral("SELECT * FROM ") + o.tabla;
        if (!o.orden.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + o.orden;
        return leeConsulta(c, sql, {});
    }
    }
    return {};
}

db::Recordset obtenDatos(db::Connection& c, const Plantilla& p, const Seleccion& s)
{
    Datos d = abreDatos(c, p, s);
    // Each call adds a chunk, and the loop stops at the first call that brings no rows.
    while (d.leeTramo() > 0) {}
    return std::move(d.filas);
}

}  // namespace reportes
