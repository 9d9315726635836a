/*
 * Holds the login's checks and the session state they fill. Autentica finds the user by exact key
 * and verifies the password against the stored hash off the event loop; IniciaSesion then copies
 * that user into Generales::sesion(). LeeFilaDePreferencias picks one preferences row
 * deterministically, LeePreferencias loads it into the session, and ReescribePreferencias rewrites
 * it only if it has not changed since it was read. HayRecordatorios and MuestraRecordatorio
 * together decide whether the day's reminders are shown.
 */
#include "startup/Sesion.h"

#include "nucleo/Generales.h"
#include "platform/db/Dates.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/passwords/Contrasenias.h"

namespace sesion {

std::optional<Usuario> Autentica(db::Connection& c, const QString& usuario, const QString& clave)
{
    db::Recordset rs = c.consulta(QStringLiteral("SELECT CveUsuario, CveArea, Clave, Nombre, Alias, ClaveRol "
                                                 "FROM Usuarios WHERE CveUsuario = ?"),
                                  {usuario});
    // The database's own comparison may ignore case: the key must match exactly.
    for (; !rs.eof(); rs.moveNext()) {
        // For example, asking for admin under a case-insensitive collation may return a row ADMIN.
        // That row is skipped, and if no exact row follows, the call ends as it does for an
        // unknown key.
        if (rs.texto(QStringLiteral("CveUsuario")) != usuario)
            continue;
        // The check costs a second on a busy machine: the windows go on
        // meanwhile, the pointer saying to wait.
        const QString guardada = rs.texto(QStringLiteral("Clave"));
        // A wrong password returns nothing at once, without looking at any later rows.
        if (!segundoPlano::calcula([&] { return contrasenias::verifica(guardada, clave); }))
            return std::nullopt;
        return Usuario{rs.texto(QStringLiteral("CveUsuario")), rs.texto(QStringLiteral("CveArea")),
                       rs.texto(QStringLiteral("Nombre")), rs.texto(QStringLiteral("Alias")),
                       rs.texto(QStringLiteral("ClaveRol"))};
    }
    // As slow as a wrong password, so that the answer's time tells no one
    // which keys exist.
    segundoPlano::calcula([&] { return contrasenias::verificaSinUsuario(clave); });
    return std::nullopt;
}

void IniciaSesion(const Usuario& u)
{
    Generales::sesion().CveUsuarioSesion = u.CveUsuario;
    Generales::sesion().NombreUsuarioSesion = u.Nombre;
    // Saludo is the alias followed by DosEnter, so a message can begin with it and append its text
    // directly, as the preferences warning below does.
    Generales::sesion().Saludo = u.Alias + Generales::DosEnter;
    Generales::sesion().CveAreaSesion = u.CveArea;
    Generales::sesion().ClaveRolSesion = u.ClaveRol;
}

std::optional<QStringList> LeeFilaDePreferencias(db::Connection& c)
{
    // The table has no key, so ordering by every column makes every reader pick the same row;
    // LIMIT 1 keeps only that row.
    static const QString kPrimera = QStringLiteral(
        "SELECT NombreEntidad, NombreArea, NombreTitularEnt, NombreSecretarioTit, RegsARecuperar FROM Preferencias "
        "ORDER BY NombreEntidad, NombreArea, NombreTitularEnt, NombreSecretarioTit, RegsARecuperar LIMIT 1");
    const db::Recordset rs = c.consulta(kPrimera);
    if (rs.eof())
        return std::nullopt;
    QStringList valores;
    for (int i = 0; i < 5; ++i)
        valores << (rs.campo(i).isNull() ? QString() : rs.campo(i).toString());
    return valores;
}

bool ReescribePreferencias(db::Connection& c, const std::optional<QStringList>& leida, const QVariantList& valores)
{
    // The read, compare and write happen in one transaction, which is committed only at the end,
    // so an early false or an exception commits nothing. On PostgreSQL, the SHARE ROW EXCLUSIVE
    // lock taken next conflicts with itself, so a second rewrite waits until the first commits
    // before it reads.
    db::Transaction t(c);
    // SQLite's transaction already holds the one writer's lock.
    if (c.engine() == db::Engine::PostgreSQL)
        c.ejecuta(QStringLiteral("LOCK TABLE Preferencias IN SHARE ROW EXCLUSIVE MODE"));
    // Re-read under the lock. If another workstation changed the row, or added the first one,
    // since `leida` was taken, the comparison fails and nothing is written.
    if (LeeFilaDePreferencias(c) != leida)
        return false;
    // The UPDATE has no WHERE, so every row gets the values; duplicate rows become equal, and the
    // first row in order is this one.
    if (leida)
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreEntidad = ?, NombreArea = ?, NombreTitularEnt = ?, "
                                 "NombreSecretarioTit = ?, RegsARecuperar = ?"),
                  valores);
    else
        c.ejecuta(QStringLiteral("INSERT INTO Preferencias (NombreEntidad, NombreArea, NombreTitularEnt, "
                                 "NombreSecretarioTit, RegsARecuperar) VALUES (?, ?, ?, ?, ?)"),
                  valores);
    t.commit();
    return true;
}

void LeePreferencias(db::Connection& c)
{
    const std::optional<QStringList> fila = LeeFilaDePreferencias(c);
    // With no row, the session's preferences are emptied rather than left over from before, and
    // RegsARecuperar becomes 0.
    if (!fila) {
        Generales::sesion().PrefNombreEntidad.clear();
        Generales::sesion().PrefNombreArea.clear();
        Generales::sesion().PrefNombreTitularEnt.clear();
        Generales::sesion().PrefNombreSecretarioTit.clear();
        Generales::sesion().PrefRegsARecuperar = 0;
        Generales::MensajeError(
            Generales::sesion().Saludo +
            QStringLiteral(
                "No existen datos en la tabla preferencias. Las plantillas de Word se generarán incorrectamente.") +
            Generales::DosEnter + QStringLiteral("Revise los datos de preferencias y vuelva a ejecutar el sistema."));
        return;
    }
    Generales::sesion().PrefNombreEntidad = fila->at(0);
    Generales::sesion().PrefNombreArea = fila->at(1);
    Generales::sesion().PrefNombreTitularEnt = fila->at(2);
    Generales::sesion().PrefNombreSecretarioTit = fila->at(3);
    // The fifth text goes through toInt, which gives 0 when it is empty or not a number, and is
    // then narrowed to qint16.
    Generales::sesion().PrefRegsARecuperar = qint16(fila->at(4).toInt());
}

bool HayRecordatorios(db::Connection& c, const QDate& dia)
{
    // The whole day, so that a reminder stored with a time of day still counts.
    const QDateTime desde(dia, QTime(0, 0));
    // The range is half-open, from day D at 00:00 up to D+1 at 00:00: a reminder at 23:59 on D
    // counts, and one at 00:00 on D+1 does not.
    const QDateTime hasta(dia.addDays(1), QTime(0, 0));
    return !c.consulta(QStringLiteral("SELECT Folio, Anio, ResumenAsunto FROM DetalleDelAsunto "
                                      "WHERE FechaRecordatorio >= ? AND FechaRecordatorio < ?"),
                       {db::aBD(desde), db::aBD(hasta)})
                .vacio();
}

bool MuestraRecordatorio(const QString& rol, bool hayRecordatorios)
{
    // Only roles rol02 and rol06 see the banner, and only when reminders exist; every other
    // combination gives false.
    return hayRecordatorios && (rol == QLatin1String("rol02") || rol == QLatin1String("rol06"));
}

}  // namespace sesion
