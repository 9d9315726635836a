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
    // The rows go to the memory's thread (memoria::suelta), here and whenever
    // others replace them: freeing a large result froze the window.
    ~ModeloDeFilas() override;

    void asigna(db::Recordset filas);
    void limpia() { asigna({}); }
    // New columns, without rows.
    void ponColumnas(QVector<Columna> columnas);
    const db::Recordset& filas() const { return c_.filas_; }
    // A field of a row as the result holds it (also a field no column
    // shows); empty text when the row or the field does not exist.
    QString texto(int fila, const QString& campo) const;
    // The text a column shows, with the changes made since the search.
    QString texto(int fila, int columna) const;
    // A cell shows this text from now on (a change stored after the search).
    void fijaTexto(int fila, int columna, const QString& texto);

    // The grid's texts as they are now, to be read on another thread while
    // the model goes on (its parts are shared, so taking it costs nothing).
    class Copia {
    public:
        int filas() const { return filas_.cuenta(); }
        // As ModeloDeFilas::texto(fila, columna).
        QString texto(int fila, int columna) const;

    private:
        friend class ModeloDeFilas;
        QVector<Columna> columnas_;
        QVector<int> campos_;  // the result's field of each column
        db::Recordset filas_;
        QHash<qint64, QString> cambiados_;  // fila * columns + columna
    };
    Copia copia() const { return c_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    void resuelveCampos();
    // New rows in place of the held ones, which go to the memory's thread.
    void reemplazaFilas(db::Recordset filas);

    Copia c_;
};
