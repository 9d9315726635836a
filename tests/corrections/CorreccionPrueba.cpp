/*
 * Fixture helpers for the correction tests. SetUp fixes the clock at kAhora, adds users captura
 * (area 012) and juridico (area 002) with role rol02, and opens a session as captura. TearDown
 * clears the fixed clock before the base teardown. fila reads one DetalleDelAsunto row into a map
 * keyed by lower-cased column names, and columna and cambiadas build on that map.
 */
#include "corrections/CorreccionPrueba.h"

#include "platform/desktop/Reloj.h"

void CorreccionPrueba::SetUp()
{
    PruebaConBase::SetUp();
    reloj::fija(kAhora);
    for (const auto& [clave, area] : {std::pair{"captura", "012"}, std::pair{"juridico", "002"}})
        conexion().ejecuta(
            QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre, ClaveRol) VALUES (?, ?, ?, 'rol02')"),
            {QString::fromLatin1(clave), QString::fromLatin1(area), QString::fromLatin1(clave)});
    iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
}

void CorreccionPrueba::TearDown()
{
    // Undoes SetUp in reverse order, passing an empty QDateTime to reloj::fija before the base
    // teardown.
    reloj::fija(QDateTime());
    PruebaConBase::TearDown();
}

QVariantMap CorreccionPrueba::fila(const QString& folio, const QString& anio)
{
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio});
    QVariantMap m;
    // A missing row gives an empty map, so columna then returns an empty string.
    if (rs.eof())
        return m;
    for (int i = 0; i < rs.numCampos(); ++i)
        m.insert(rs.nombreCampo(i).toLower(), rs.campo(i));
    return m;
}

QString CorreccionPrueba::columna(const QString& folio, const QString& campo, const QString& anio)
{
    // The field name is lower-cased to match fila's keys, so "CveEstatusSegui" and
    // "cveestatussegui" find the same value.
    return fila(folio, anio).value(campo.toLower()).toString();
}

void CorreccionPrueba::asuntoContestado(const QString& folio)
{
    AsuntoDePrueba(folio, "2026")
        .turnadoA("002", "002")
        .con("CveEstatusSegui", "CONRESPUESTA")
        .con("AsuntoAceptado", "SI")
        .con("ResumenRespuesta", "Se entregó el apoyo.")
        .con("ReferDoctoRespuesta", "DJ/45/2026")
        .inserta(conexion());
}

QStringList CorreccionPrueba::cambiadas(const QVariantMap& antes, const QVariantMap& despues)
{
    QStringList c;
    // Only keys of antes are checked. A key missing from despues yields an invalid QVariant and
    // counts as changed; keys only in despues are ignored.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (despues.value(it.key()) != it.value())
            c << it.key();
    return c;
}
