/*
 * Holds the rule that some user must stay able to administer users, roles and grants.
 * HayAdministrador reads the grants of the administration items and every user, then applies a
 * Supuesto in memory instead of in the tables. The Revisa functions run inside a write's
 * transaction: they first call SerializaCambios, so no other security write can slip in before the
 * commit, then ask HayAdministrador. ImpideEliminarUsuario makes the same judgement before a
 * delete.
 */
#include "security/ReglasSeguridad.h"

#include "nucleo/MenuPrincipal.h"

#include <QHash>
#include <QSet>

namespace reglasSeguridad {

// HayAdministrador's query has exactly three placeholders bound to these three entries, so a
// change to the list needs a matching change there.
const QStringList& itemsDeAdministracion()
{
    static const QStringList items = {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"),
                                      QStringLiteral("MnuRolOpcion")};
    return items;
}

bool HayAdministrador(db::Connection& c, const Supuesto& cambio)
{
    const QStringList& items = itemsDeAdministracion();
    // The grants of administration items, per role, as the change leaves them.
    QHash<QString, QSet<QString>> permisos;
    db::Recordset rs = c.consulta(QStringLiteral("SELECT ClaveRol, Menu FROM Rol_Opcion WHERE Menu IN (?, ?, ?)"),
                                  {items[0], items[1], items[2]});
    for (; !rs.eof(); rs.moveNext()) {
        const QString rol = rs.campo(0).toString();
        const QString menu = rs.campo(1).toString();
        // The grant being deleted is skipped, as if it were already gone.
        if (rol == cambio.rolSinPermiso && menu == cambio.menuSinPermiso)
            continue;
        // A set, so a grant read twice still counts once.
        permisos[rol].insert(menu);
    }
    db::Recordset usuarios = c.consulta(QStringLiteral("SELECT CveUsuario, ClaveRol FROM Usuarios"));
    for (; !usuarios.eof(); usuarios.moveNext()) {
        const QString clave = usuarios.campo(0).toString();
        if (clave == cambio.usuarioEliminado)
            continue;
        // Each user counts with the role the change leaves them; the deleted user is skipped.
        const QString rol = clave == cambio.usuario ? cambio.nuevoRol : usuarios.campo(1).toString();
        // A role counts only when holding all three items. For example, a role granted
        // MnuAdministrar and MnuUsuarioRol holds 2 of 3 and does not count.
        if (rol == menuPrincipal::kRolTodo || permisos.value(rol).size() == items.size())
            return true;
    }
    return false;
}

void SerializaCambios(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL)
        c.ejecuta(QStringLiteral("LOCK TABLE Usuarios, Roles, Rol_Opcion IN SHARE ROW EXCLUSIVE MODE"));
}

namespace {

std::optional<QString> sinAdministradorSi(db::Connection& c, const Supuesto& cambio)
{
    if (HayAdministrador(c, cambio))
        return std::nullopt;
    return kSinAdministrador;
}

}  // namespace

std::optional<QString> RevisaUsuario(db::Connection& c, const catalogos::Escritura& e)
{
    SerializaCambios(c);
    Supuesto cambio;
    switch (e.tipo) {
    // Adding a user never takes administration away from anyone.
    case catalogos::Escritura::Tipo::Alta: return std::nullopt;
    case catalogos::Escritura::Tipo::Baja: cambio.usuarioEliminado = e.clave; break;
    // Only a write that carries ClaveRol changes the user's role. Any other correction is judged
    // as the tables stand.
    case catalogos::Escritura::Tipo::Cambio:
        for (const auto& [columna, valor] : e.valores)
            if (columna == QLatin1String("ClaveRol")) {
                cambio.usuario = e.clave;
                cambio.nuevoRol = valor.toString();
            }
        break;
    }
    return sinAdministradorSi(c, cambio);
}

std::optional<QString> RevisaRol(db::Connection& c, const catalogos::Escritura&)
{
    // A role still held or granted cannot be deleted: no way in goes with it.
    SerializaCambios(c);
    return std::nullopt;
}

std::optional<QString> RevisaPermiso(db::Connection& c, const catalogos::Escritura& e)
{
    SerializaCambios(c);
    if (e.tipo == catalogos::Escritura::Tipo::Alta) {
        // The option chosen from the list may have been deleted since the list was read; held
        // until the grant commits, so that its delete waits and then finds the grant.
        const QString bloqueo = c.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR KEY SHARE") : QString();
        // With an empty key the option's existence is not checked.
        if (!e.clave.isEmpty() &&
            c.consulta(QStringLiteral("SELECT 1 FROM Opciones WHERE Menu = ?") + bloqueo, {e.clave}).vacio())
            return kOpcionInexistente.arg(e.clave);
        return std::nullopt;
    }
    // A correction of a grant passes unchecked.
    if (e.tipo != catalogos::Escritura::Tipo::Baja)
        return std::nullopt;
    Supuesto cambio;
    cambio.rolSinPermiso = e.clavePadre;
    cambio.menuSinPermiso = e.clave;
    return sinAdministradorSi(c, cambio);
}

std::optional<QString> ImpideEliminarUsuario(db::Connection& c, const QString& cveUsuario, const QString& usuarioSesion)
{
    if (cveUsuario == usuarioSesion)
        return kUsuarioDeLaSesion;
    // Any matter the user is assigned to or captured blocks the delete.
    if (!c.consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE CveUsuario = ? OR UsuarioCaptura = ?"),
                    {cveUsuario, cveUsuario})
             .vacio())
        return kUsuarioConAsuntos;
    Supuesto sinEl;
    sinEl.usuarioEliminado = cveUsuario;
    if (!HayAdministrador(c, sinEl))
        return kSinAdministrador;
    return std::nullopt;
}

}  // namespace reglasSeguridad
