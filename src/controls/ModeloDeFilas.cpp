/*
 * Shows a recordset in a grid without one item per cell. All the view reads lives in one Copia
 * value: the columns, each column's field index, the rows, and a hash of texts set after the
 * search. asigna and ponColumnas replace the rows inside a model reset and resolve the field
 * indexes again. Old rows go to memoria::suelta rather than being freed here, and copia hands out
 * Copia by value for reading elsewhere.
 */
#include "controls/ModeloDeFilas.h"

#include "platform/db/Dates.h"
#include "platform/desktop/Memoria.h"

ModeloDeFilas::ModeloDeFilas(QVector<Columna> columnas, QObject* padre) : QAbstractTableModel(padre)
{
    c_.columnas_ = std::move(columnas);
    resuelveCampos();
}

ModeloDeFilas::~ModeloDeFilas()
{
    memoria::suelta(std::move(c_.filas_).filas());
}

void ModeloDeFilas::resuelveCampos()
{
    c_.campos_.clear();
    for (int c = 0; c < c_.columnas_.size(); ++c)
        c_.campos_ << (c_.columnas_[c].campo.isEmpty() ? (c < c_.filas_.numCampos() ? c : -1)
                                                       : c_.filas_.indiceCampo(c_.columnas_[c].campo));
}

void ModeloDeFilas::reemplazaFilas(db::Recordset filas)
{
    memoria::suelta(std::exchange(c_.filas_, std::move(filas)).filas());
    // Changed texts belong to the old rows, so they are cleared together with them.
    c_.cambiados_.clear();
}

void ModeloDeFilas::asigna(db::Recordset filas)
{
    beginResetModel();
    reemplazaFilas(std::move(filas));
    resuelveCampos();
    endResetModel();
}

void ModeloDeFilas::ponColumnas(QVector<Columna> columnas)
{
    beginResetModel();
    c_.columnas_ = std::move(columnas);
    // The rows are emptied along with the new columns, and the fields are then resolved against
    // the empty result.
    reemplazaFilas({});
    resuelveCampos();
    endResetModel();
}

QString ModeloDeFilas::texto(int fila, const QString& campo) const
{
    if (fila < 0 || fila >= c_.filas_.cuenta())
        return {};
    const int i = c_.filas_.indiceCampo(campo);
    const QVariant v = i < 0 ? QVariant() : c_.filas_.filas().at(fila).value(i);
    return v.isNull() ? QString() : v.toString();
}

QString ModeloDeFilas::texto(int fila, int columna) const
{
    return c_.texto(fila, columna);
}

QString ModeloDeFilas::Copia::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_.cuenta() || columna < 0 || columna >= columnas_.size())
        return {};
    // The key is fila times the column count plus columna, e.g. row 2, column 1 of a 4-column grid
    // gives 9. A changed text wins over both the result and the date writer.
    const auto cambiado = cambiados_.constFind(qint64(fila) * columnas_.size() + columna);
    if (cambiado != cambiados_.cend())
        return cambiado.value();
    const int i = campos_[columna];
    const QVariant v = i < 0 ? QVariant() : filas_.filas().at(fila).value(i);
    // A column with a date writer gives the converted value written through it; the other columns
    // give the value's text, or empty text for null.
    if (columnas_[columna].fecha)
        return columnas_[columna].fecha(db::deBD(v));
    return v.isNull() ? QString() : v.toString();
}

void ModeloDeFilas::fijaTexto(int fila, int columna, const QString& texto)
{
    if (fila < 0 || fila >= c_.filas_.cuenta() || columna < 0 || columna >= c_.columnas_.size())
        return;
    // A second change to the same cell replaces the first.
    c_.cambiados_.insert(qint64(fila) * c_.columnas_.size() + columna, texto);
    emit dataChanged(index(fila, columna), index(fila, columna));
}

int ModeloDeFilas::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : c_.filas_.cuenta();
}

int ModeloDeFilas::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(c_.columnas_.size());
}

QVariant ModeloDeFilas::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return texto(indice.row(), indice.column());
}

QVariant ModeloDeFilas::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::DisplayRole && orientacion == Qt::Horizontal && seccion >= 0 && seccion < c_.columnas_.size())
        return c_.columnas_[seccion].titulo;
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}
