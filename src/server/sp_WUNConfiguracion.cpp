#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

namespace {

QVariant nulo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

// A date value, or the text "mm/dd/yyyy 00:00:00.000" the panel writes.
QVariant fechaUltimaVersion(const db::Llamada& llamada)
{
    const QString texto = llamada.texto(0).trimmed();
    if (llamada.esNula(0) || texto.isEmpty())
        return nulo(QMetaType::QString);
    QDateTime fecha = llamada.fecha(0);
    if (!fecha.isValid())
        fecha = QDateTime(QDate::fromString(texto.left(10), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    if (!fecha.isValid())
        throw db::Error(db::ErrorDatoInvalido,
                        QStringLiteral("La fecha de la última versión no es válida: %1").arg(llamada.texto(0)));
    return db::aBD(fecha);
}

// The criticality comes as typed in the panel: any whole number is kept,
// an empty text leaves the record without one.
QVariant criticidad(const db::Llamada& llamada)
{
    const QString texto = llamada.texto(1).trimmed();
    if (texto.isEmpty())
        return nulo(QMetaType::Int);
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw db::Error(db::ErrorDatoInvalido,
                        QStringLiteral("La criticidad debe ser un número entero (1, 2 o 3) y se recibió \"%1\".")
                            .arg(llamada.texto(1)));
    return valor;
}

// The access flag as the panel sends it ("True"/"False"), or as a Boolean or 0/1.
QVariant acceso(const db::Llamada& llamada)
{
    const QVariant v = llamada.entrada(2);
    if (v.isNull())
        return nulo(QMetaType::Int);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    const QString texto = v.toString().trimmed();
    if (texto.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || texto == QStringLiteral("1"))
        return 1;
    if (texto.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || texto == QStringLiteral("0"))
        return 0;
    if (texto.isEmpty())
        return nulo(QMetaType::Int);
    throw db::Error(db::ErrorDatoInvalido,
                    QStringLiteral("El acceso debe ser True o False y se recibió \"%1\".").arg(texto));
}

// Stores the version date, the criticality and the access flag, in that
// order; the record is created again if it was lost.
db::Recordset sp_WUNConfiguracion(db::Connection& c, db::Llamada& llamada)
{
    if (llamada.numEntradas() != 3)
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("sp_WUNConfiguracion espera 3 parámetros y recibió %1.").arg(llamada.numEntradas()));
    const QVariantList valores = {fechaUltimaVersion(llamada), criticidad(llamada), acceso(llamada)};
    c.ejecuta(
        QStringLiteral("INSERT INTO Configuracion (Id, FechaUltimaVersion, Criticidad, Acceso) VALUES (1, ?, ?, ?) "
                       "ON CONFLICT (Id) DO UPDATE SET FechaUltimaVersion = excluded.FechaUltimaVersion, "
                       "Criticidad = excluded.Criticidad, Acceso = excluded.Acceso"),
        valores);
    llamada.retorno(0);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("sp_WUNConfiguracion"), &sp_WUNConfiguracion);

}  // namespace
