/*
 * Writes test rows straight into the tables, without the application's screens: a user whose
 * password is stored as its hash in area 012, a role's menu grants, and a matter with a reminder
 * date.
 */
#include "startup/UsuariosDePrueba.h"

#include "platform/passwords/Contrasenias.h"

void creaUsuario(db::Connection& c, const QString& clave, const QString& contrasenia, const QString& rol,
                 const QString& nombre, const QString& alias)
{
    c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, Nombre, ClaveRol, Alias) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {clave, QStringLiteral("012"), contrasenias::hash(contrasenia), nombre, rol, alias});
}

void otorga(db::Connection& c, const QString& rol, const QStringList& menus)
{
    // Deleting first makes the grants exactly the given list; an empty list leaves the role with
    // no grants.
    c.ejecuta(QStringLiteral("DELETE FROM Rol_Opcion WHERE ClaveRol = ?"), {rol});
    for (const QString& m : menus)
        c.ejecuta(QStringLiteral("INSERT INTO Rol_Opcion (ClaveRol, Menu) VALUES (?, ?)"), {rol, m});
}

void creaAsuntoConRecordatorio(db::Connection& c, const QString& folio, const QDateTime& recordatorio)
{
    // The matter's year is the reminder's year, and it is left routed and in process.
    c.ejecuta(QStringLiteral("INSERT INTO DetalleDelAsunto (Folio, Anio, CveEstatusSegui, CveEstatusAsunto, "
                             "ResumenAsunto, FechaRecordatorio) VALUES (?, ?, ?, ?, ?, ?)"),
              {folio, QString::number(recordatorio.date().year()), QStringLiteral("TURNADOA"),
               QStringLiteral("ENTRAMITE"), QStringLiteral("Asunto con recordatorio"), recordatorio});
}
