#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

namespace {

QVariant nulo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

// The access and version record of the start-up gate, one row. Values come
// back with the same types on both engines; a value without one stays Null.
db::Recordset sp_ZUNConfiguracion(db::Connection& c, db::Llamada&)
{
    db::Recordset rs =
        c.consulta(QStringLiteral("SELECT Acceso, FechaUltimaVersion, Criticidad FROM Configuracion WHERE Id = 1"));
    if (rs.vacio())
        throw db::Error(db::ErrorEsquema,
                        QStringLiteral("La base de datos no tiene el registro de configuración de Tramiq."));
    const QVariant acceso = rs.campo(QStringLiteral("Acceso"));
    const QDateTime fecha = rs.fecha(QStringLiteral("FechaUltimaVersion"));
    const QVariant criticidad = rs.campo(QStringLiteral("Criticidad"));
    return db::Recordset({QStringLiteral("Acceso"), QStringLiteral("FechaUltimaVersion"), QStringLiteral("Criticidad")},
                         {{acceso.isNull() ? nulo(QMetaType::Bool) : QVariant(acceso.toInt() != 0),
                           fecha.isValid() ? QVariant(fecha) : nulo(QMetaType::QDateTime),
                           criticidad.isNull() ? nulo(QMetaType::Int) : QVariant(criticidad.toInt())}});
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("sp_ZUNConfiguracion"), &sp_ZUNConfiguracion, db::Acceso::Lectura);

}  // namespace
