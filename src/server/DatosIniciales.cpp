/*
 * Inserts the starter rows of every group, one table at a time, with a single INSERT text per
 * table executed once per row.
 */
#include "server/DatosIniciales.h"

#include "platform/db/Error.h"
#include "server/Esquema.h"

namespace servidor {

void insertaFilas(db::Connection& c, const FilasIniciales& datos)
{
    QStringList marcas;
    // There is one mark per column: three columns give "VALUES (?, ?, ?)".
    for (qsizetype i = 0; i < datos.columnas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(datos.tabla, datos.columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    for (const QVariantList& fila : datos.filas) {
        // A row of the wrong width stops the whole load with a schema error, after the earlier
        // rows of the table have already been executed.
        if (fila.size() != datos.columnas.size())
            throw db::Error(db::ErrorEsquema, QStringLiteral("Una fila inicial de %1 no tiene %2 valores.")
                                                  .arg(datos.tabla)
                                                  .arg(datos.columnas.size()));
        c.ejecuta(sql, fila);
    }
}

// No user is created here: the first administrator is registered at the
// first start, with a password of their own.
void datosIniciales(db::Connection& c)
{
    for (const auto& grupo : {datosDeClasificacion(), datosDeOrganizacion(), datosDeSeguridad(), datosDelSistema()})
        for (const FilasIniciales& datos : grupo)
            insertaFilas(c, datos);
}

}  // namespace servidor
