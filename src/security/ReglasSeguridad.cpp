#include "security/ReglasSeguridad.h"

#include "nucleo/MenuPrincipal.h"

#include <QHash>
#include <QSet>

namespace reglasSeguridad {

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
        if (rol == cambio.rolSinPermiso && menu == cambio.menuSinPermiso)
            continue;
        permisos[rol].insert(menu);
    }
    db::Recordset usuarios = c.consulta(QStringLiteral("SELECT CveUsuario, ClaveRol FROM Usuarios"));
    for (; !usuarios.eof(); usuarios.moveNext()) {
        const QString clave = usuarios.campo(0).toString();
        if (clave == cambio.usuarioEliminado)
            continue;
        const QString rol = clave == cambio.usuario ? cambio.nuevoRol : usuarios.campo(1).toString();
        if (rol == menuPrincipal::kRolTodo || permisos.value(rol).size() == items.size())
            return true;
    }
    return false;
}

std::optional<QString> ImpideEliminarUsuario(db::Connection& c, const QString& cveUsuario,
                                             const QString& usuarioSesion)
{
    if (cveUsuario == usuarioSesion)
        return kUsuarioDeLaSesion;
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
