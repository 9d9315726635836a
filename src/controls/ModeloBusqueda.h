#pragma once
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>

// The rows of a matter search as the grid shows them: folio, year, signer,
// physical delivery, interested party and reference.
class ModeloBusqueda : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void asigna(db::Recordset filas);
    void limpia() { asigna({}); }
    const db::Recordset& filas() const { return filas_; }
    // A field of a row; empty text when the row does not exist.
    QString texto(int fila, const QString& campo) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    db::Recordset filas_;
};
