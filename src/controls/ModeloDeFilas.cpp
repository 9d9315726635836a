#include "controls/ModeloDeFilas.h"

#include "platform/db/Dates.h"

ModeloDeFilas::ModeloDeFilas(QVector<Columna> columnas, QObject* padre)
    : QAbstractTableModel(padre), columnas_(std::move(columnas))
{
    resuelveCampos();
}

void ModeloDeFilas::resuelveCampos()
{
    campos_.clear();
    for (int c = 0; c < columnas_.size(); ++c)
        campos_ << (columnas_[c].campo.isEmpty() ? (c < filas_.numCampos() ? c : -1)
                                                 : filas_.indiceCampo(columnas_[c].campo));
}

void ModeloDeFilas::asigna(db::Recordset filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    cambiados_.clear();
    resuelveCampos();
    endResetModel();
}

void ModeloDeFilas::ponColumnas(QVector<Columna> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    filas_ = {};
    cambiados_.clear();
    resuelveCampos();
    endResetModel();
}

QString ModeloDeFilas::texto(int fila, const QString& campo) const
{
    if (fila < 0 || fila >= filas_.cuenta())
        return {};
    const int i = filas_.indiceCampo(campo);
    const QVariant v = i < 0 ? QVariant() : filas_.filas().at(fila).value(i);
    return v.isNull() ? QString() : v.toString();
}

QString ModeloDeFilas::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_.cuenta() || columna < 0 || columna >= columnas_.size())
        return {};
    const auto cambiado = cambiados_.constFind(qint64(fila) * columnas_.size() + columna);
    if (cambiado != cambiados_.cend())
        return cambiado.value();
    const int i = campos_[columna];
    const QVariant v = i < 0 ? QVariant() : filas_.filas().at(fila).value(i);
    if (columnas_[columna].fecha)
        return columnas_[columna].fecha(db::deBD(v));
    return v.isNull() ? QString() : v.toString();
}

void ModeloDeFilas::fijaTexto(int fila, int columna, const QString& texto)
{
    if (fila < 0 || fila >= filas_.cuenta() || columna < 0 || columna >= columnas_.size())
        return;
    cambiados_.insert(qint64(fila) * columnas_.size() + columna, texto);
    emit dataChanged(index(fila, columna), index(fila, columna));
}

int ModeloDeFilas::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : filas_.cuenta();
}

int ModeloDeFilas::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloDeFilas::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return texto(indice.row(), indice.column());
}

QVariant ModeloDeFilas::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::DisplayRole && orientacion == Qt::Horizontal && seccion >= 0 && seccion < columnas_.size())
        return columnas_[seccion].titulo;
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}
