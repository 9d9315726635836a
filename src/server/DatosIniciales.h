#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// The starter data of a new database, as tables of rows: each table goes in
// with one parameterised INSERT per row.
namespace servidor {

struct FilasIniciales {
    QString tabla;
    QStringList columnas;
    QList<QVariantList> filas;
};

void insertaFilas(db::Connection& c, const FilasIniciales& datos);

// In the order they are inserted, catalogs before the rows that refer to them.
QList<FilasIniciales> datosDeClasificacion();
QList<FilasIniciales> datosDeOrganizacion();
QList<FilasIniciales> datosDeSeguridad();
QList<FilasIniciales> datosDelSistema();

}  // namespace servidor
