#pragma once
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QVector>

// The rows of a result as a grid shows them, read from the result itself:
// a grid of a hundred thousand rows holds the rows once and no item per cell.
class ModeloDeFilas : public QAbstractTableModel {
    Q_OBJECT
public:
    // A column of the grid: its caption, the field it shows (by name; empty:
    // the result's field at the column's own position) and, for a date, how
    // it is written.
    struct Columna {
        QString titulo;
        QString campo;
        QString (*fecha)(const QDateTime&) = nullptr;
    };

    explicit ModeloDeFilas(QVector<Columna> columnas, QObject* padre = nullptr);

    void asigna(db::Recordset filas);
    void limpia() { asigna({}); }
    // New columns, without rows.
    void ponColumnas(QVector<Columna> columnas);
    const db::Recordset& filas() const { return filas_; }
    // A field of a row as the result holds it (also a field no column
    // shows); empty text when the row or the field does not exist.
    QString texto(int fila, const QString& campo) const;
    // The text a column shows, with the changes made since the search.
    QString texto(int fila, int columna) const;
    // A cell shows this text from now on (a change stored after the search).
    void fijaTexto(int fila, int columna, const QString& texto);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    void resuelveCampos();

    QVector<Columna> columnas_;
    QVector<int> campos_;  // the result's field of each column
    db::Recordset filas_;
    QHash<qint64, QString> cambiados_;  // fila * columns + columna
};
