/*
 * Runs one catalog's reads and writes over a single connection. Every statement is built from the
 * definition's table, key column and field columns, with each value bound as a parameter. When the
 * definition names a parent column, condicion and llave both add the parent's key in the same
 * order, so the placeholders and the values stay aligned. Each write runs in a db::Transaction
 * that first calls revisa, which throws before anything is written if the check refuses. Rows come
 * back as Fila, with the values in the definition's field order and password fields as empty text.
 */
#include "catalogs/DatosCatalogo.h"

#include "platform/db/Error.h"

namespace catalogos {

// Both the connection and the definition are held by reference, so they must outlive this object.
DatosCatalogo::DatosCatalogo(db::Connection& c, const DefinicionCatalogo& d, QString clavePadre)
    : c_(c), d_(d), clavePadre_(std::move(clavePadre))
{
}

QString DatosCatalogo::columnas() const
{
    QStringList cols{d_.clave.columna};
    // A write-only field is selected as '' under its own name. This keeps every column position
    // matching d_.campos, and the stored password is never read.
    for (const Campo& campo : d_.campos)
        cols << (campo.soloEscritura ? QStringLiteral("'' AS ") + campo.columna : campo.columna);
    return cols.join(QStringLiteral(", "));
}

QString DatosCatalogo::condicion() const
{
    QString s = d_.clave.columna + QStringLiteral(" = ?");
    if (!d_.padre.columna.isEmpty())
        s += QStringLiteral(" AND ") + d_.padre.columna + QStringLiteral(" = ?");
    return s;
}

QVariantList DatosCatalogo::llave(const QString& clave) const
{
    // The values are in condicion's order: the key first, then the parent's key.
    QVariantList v{clave};
    if (!d_.padre.columna.isEmpty())
        v << clavePadre_;
    return v;
}

Fila DatosCatalogo::leeFila(const db::Recordset& rs) const
{
    Fila f;
    // Column 0 is always the key, because columnas puts it first.
    f.clave = rs.campo(0).toString();
    for (int i = 1; i < rs.numCampos(); ++i)
        f.valores << rs.campo(i).toString();
    return f;
}

QVector<Fila> DatosCatalogo::filas()
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columnas(), d_.tabla);
    QVariantList valores;
    if (!d_.padre.columna.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(d_.padre.columna);
        valores << clavePadre_;
    }
    sql += QStringLiteral(" ORDER BY ") + d_.clave.columna;
    db::Recordset rs = c_.consulta(sql, valores);
    QVector<Fila> todas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        todas << leeFila(rs);
    return todas;
}

std::optional<Fila> DatosCatalogo::primera()
{
    const QVector<Fila> todas = filas();
    // An empty catalog, or no rows under this parent, gives nullopt.
    if (todas.isEmpty())
        return std::nullopt;
    return todas.first();
}

std::optional<Fila> DatosCatalogo::busca(const QString& clave)
{
    db::Recordset rs =
        c_.consulta(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columnas(), d_.tabla, condicion()), llave(clave));
    if (rs.vacio())
        return std::nullopt;
    return leeFila(rs);
}

bool DatosCatalogo::existe(const QString& clave)
{
    return busca(clave).has_value();
}

bool DatosCatalogo::padreExiste()
{
    // With no parent table named there is nothing to check, so the parent counts as present.
    if (d_.padre.tablaPadre.isEmpty())
        return true;
    return !c_.consulta(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(d_.padre.tablaPadre, d_.padre.columnaPadre),
                        {clavePadre_})
                .vacio();
}

void DatosCatalogo::revisa(Escritura::Tipo tipo, const QString& clave, const Valores& valores)
{
    if (!d_.revisaEscritura)
        return;
    if (const std::optional<QString> aviso = d_.revisaEscritura(c_, {tipo, clave, clavePadre_, valores}))
        throw EscrituraRehusada{*aviso};
}

Fila DatosCatalogo::inserta(const QString& clave, const Valores& valores)
{
    db::Transaction t(c_);
    // The check runs inside the transaction, so whatever revisaEscritura locks stays locked until
    // the commit.
    revisa(Escritura::Tipo::Alta, clave, valores);
    QStringList cols{d_.clave.columna};
    QVariantList datos{clave};
    if (!d_.padre.columna.isEmpty()) {
        cols << d_.padre.columna;
        datos << clavePadre_;
    }
    for (const auto& [columna, valor] : valores) {
        cols << columna;
        datos << valor;
    }
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    c_.ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(d_.tabla, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               datos);
    // The row is read back before the commit so that the caller gets it as stored. If it cannot be
    // found, the caller gets the key with no values.
    const std::optional<Fila> guardada = busca(clave);
    t.commit();
    return guardada.value_or(Fila{clave, {}});
}

ResultadoCorreccion DatosCatalogo::corrige(const QString& clave, const Valores& valores, const Fila& cargada,
                                           std::optional<Fila>& ahora)
{
    QStringList asignaciones;
    QVariantList datos;
    for (const auto& [columna, valor] : valores) {
        asignaciones << columna + QStringLiteral(" = ?");
        datos << valor;
    }
    // "1 = 1" keeps the AND chain valid when no field is compared.
    QStringList iguales{QStringLiteral("1 = 1")};
    QVariantList leidos;
    // Each field that was read, passwords excepted, must still equal its loaded value. coalesce
    // turns NULL into '' so that a NULL the screen showed as empty still matches. Example: WHERE
    // CveX = ? AND 1 = 1 AND coalesce(Descripcion, '') = ? is bound to the key and the description
    // that was read.
    for (int i = 0; i < d_.campos.size() && i < cargada.valores.size(); ++i) {
        if (d_.campos[i].soloEscritura)
            continue;
        iguales << QStringLiteral("coalesce(%1, '') = ?").arg(d_.campos[i].columna);
        leidos << cargada.valores[i];
    }
    db::Transaction t(c_);
    revisa(Escritura::Tipo::Cambio, clave, valores);
    int n = 0;
    // With nothing to write, a SELECT counts the rows that still match, so n means the same thing
    // as the UPDATE's count of affected rows.
    if (asignaciones.isEmpty())
        n = c_.consulta(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3")
                            .arg(d_.tabla, condicion(), iguales.join(QStringLiteral(" AND "))),
                        llave(clave) + leidos)
                .cuenta();
    else
        n = c_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
                           .arg(d_.tabla, asignaciones.join(QStringLiteral(", ")), condicion(),
                                iguales.join(QStringLiteral(" AND "))),
                       datos + llave(clave) + leidos);
    ahora = busca(clave);
    t.commit();
    if (n > 0)
        return ResultadoCorreccion::Corregido;
    // n = 0 while the row still exists means another workstation changed it (Cambiado); if the row
    // is gone, the result is NoExiste.
    return ahora ? ResultadoCorreccion::Cambiado : ResultadoCorreccion::NoExiste;
}

llamadas::Guardado DatosCatalogo::guardado(const QString& clave, const std::optional<Fila>& leida,
                                           const Valores& valores) const
{
    // The row a delete names, with what the store starts from and writes.
    llamadas::Guardado g = baja(clave);
    // No row read means the remembered store was an add.
    g.agrega = !leida;
    // The starting values are the fields as read, passwords left out, because those were never
    // read back.
    for (int i = 0; leida && i < d_.campos.size() && i < leida->valores.size(); ++i)
        if (!d_.campos[i].soloEscritura)
            g.desde.append({d_.campos[i].columna, leida->valores[i]});
    g.hacia = valores;
    return g;
}

llamadas::Desenlace DatosCatalogo::averigua(const QString& clave, const std::optional<Fila>& leida)
{
    return llamadas::averigua(c_, guardado(clave, leida));
}

llamadas::Guardado DatosCatalogo::baja(const QString& clave) const
{
    llamadas::Guardado g{d_.tabla, {{d_.clave.columna, clave}}, {}, {}, false};
    // A child catalog's row is also named by its parent's key.
    if (!d_.padre.columna.isEmpty())
        g.fila.append({d_.padre.columna, clavePadre_});
    return g;
}

bool DatosCatalogo::existeTrasLaBaja(const QString& clave)
{
    // If the waited-for session is still there, esperaASuSesion throws db::Error and the key is
    // not read.
    llamadas::esperaASuSesion(c_, baja(clave));
    return existe(clave);
}

std::optional<Referencia> DatosCatalogo::enUso(const QString& clave)
{
    // References are checked in the definition's order and the first one that has a matching row
    // is returned.
    for (const Referencia& r : d_.enUso) {
        QStringList condiciones;
        for (const QString& col : r.columnas)
            condiciones << col + QStringLiteral(" = ?");
        // The parent's key goes first when the reference names both.
        QVariantList valores;
        if (r.columnas.size() > 1)
            valores << clavePadre_;
        valores << clave;
        const db::Recordset rs = c_.consulta(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(r.tabla, condiciones.join(QStringLiteral(" AND "))),
            valores);
        if (!rs.vacio())
            return r;
    }
    return std::nullopt;
}

ResultadoEliminar DatosCatalogo::elimina(const QString& clave, Referencia* referencia)
{
    // Copies the blocking reference to the caller's pointer when one is given, both in the check
    // inside the transaction and in the check after a failure.
    auto enUsoAhora = [&] {
        const std::optional<Referencia> r = enUso(clave);
        if (r && referencia)
            *referencia = *r;
        return r.has_value();
    };
    try {
        db::Transaction t(c_);
        // The definition's check runs before the in-use check, so a refusal throws
        // EscrituraRehusada even for a key that is in use.
        revisa(Escritura::Tipo::Baja, clave);
        if (enUsoAhora())
            return ResultadoEliminar::EnUso;
        const int n = c_.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2").arg(d_.tabla, condicion()), llave(clave));
        t.commit();
        // Zero rows deleted means the key was already gone.
        return n == 0 ? ResultadoEliminar::NoExiste : ResultadoEliminar::Eliminado;
    } catch (const db::Error&) {
        // The schema's keys refused it: someone started using the key in between.
        if (enUsoAhora())
            return ResultadoEliminar::EnUso;
        // If no reference blocks the key after the failure, it was not an in-use refusal, and the
        // error goes to the caller.
        throw;
    }
}

}  // namespace catalogos
