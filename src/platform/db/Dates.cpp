#include "platform/db/Dates.h"

namespace db {

namespace {
const char* const kFormato = "yyyy-MM-dd HH:mm:ss.zzz";
}

QDateTime FechaNula() { return QDateTime(QDate(9999, 1, 1), QTime(0, 0)); }
QDateTime FechaAceptada() { return QDateTime(QDate(8888, 1, 1), QTime(0, 0)); }

QVariant aBD(const QDateTime& fecha)
{
    if (!fecha.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return fecha.toString(kFormato);
}

QVariant aBD(const QDate& fecha)
{
    return aBD(fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : QDateTime());
}

QDateTime deBD(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        // Keep the wall clock the driver read; never convert between zones.
        const QDateTime dt = valor.toDateTime();
        return QDateTime(dt.date(), dt.time());
    }
    case QMetaType::QDate:
        return QDateTime(valor.toDate(), QTime(0, 0));
    default:
        break;
    }
    QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return {};
    texto.replace('T', ' ');
    // PostgreSQL may give fewer or more than three digits of fraction.
    const int punto = texto.indexOf('.');
    if (punto > 0)
        texto = texto.left(punto) + '.' + texto.mid(punto + 1, 3).leftJustified(3, '0');
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(texto.left(QString(formato).size()), formato);
        if (dt.isValid())
            return QDateTime(dt.date(), dt.time());
    }
    return {};
}

bool esFechaNula(const QDateTime& fecha)
{
    return fecha.isValid() && fecha.date().year() == 9999;
}

}  // namespace db
