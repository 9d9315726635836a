/*
 * Implements the recordset's field lookups and current-row reads, plus a forward search. Each
 * lookup turns a name into a column index by a case-insensitive linear scan, then reads that
 * column of the row at pos_. It throws db::Error when the name is absent or the cursor lies
 * outside the rows.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"

namespace db {

Recordset::Recordset(QStringList campos, QVector<QVariantList> filas)
    : campos_(std::move(campos)), filas_(std::move(filas))
{
}

int Recordset::indiceCampo(const QString& nombre) const
{
    // The first match wins, so of two columns whose names differ only in case, the earlier one is
    // always the one read.
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariantList& Recordset::filaActual() const
{
    // This covers both ends: pos_ equal to cuenta() after moveNext past the last row, and -1 after
    // movePrevious from row 0.
    if (eof() || bof())
        throw Error(ErrorConsulta, QStringLiteral("No hay un registro actual."));
    return filas_[pos_];
}

QVariant Recordset::campo(const QString& nombre) const
{
    const int i = indiceCampo(nombre);
    if (i < 0)
        throw Error(ErrorConsulta, QStringLiteral("El campo %1 no existe en el resultado.").arg(nombre));
    return filaActual().value(i);
}

QVariant Recordset::campo(int indice) const
{
    if (indice < 0 || indice >= campos_.size())
        throw Error(ErrorConsulta, QStringLiteral("El campo %1 no existe en el resultado.").arg(indice));
    return filaActual().value(indice);
}

QString Recordset::texto(const QString& nombre) const
{
    const QVariant v = campo(nombre);
    return v.isNull() ? QString() : v.toString();
}

QDateTime Recordset::fecha(const QString& nombre) const
{
    return deBD(campo(nombre));
}

bool Recordset::find(const QString& nombre, const QVariant& valor)
{
    const int i = indiceCampo(nombre);
    if (i < 0)
        throw Error(ErrorConsulta, QStringLiteral("El campo %1 no existe en el resultado.").arg(nombre));
    // A cursor before the first row (-1) starts the search at row 0. Otherwise the search starts
    // at the current row itself, so a second find without moveNext returns the same row again.
    if (pos_ < 0)
        pos_ = 0;
    for (; pos_ < filas_.size(); ++pos_) {
        const QVariant& v = filas_[pos_][i];
        // Values are compared as text, so the integer 5 matches "5". A null cell never matches,
        // even when valor is null.
        if (!v.isNull() && v.toString() == valor.toString())
            return true;
    }
    return false;
}

}  // namespace db
