#include "server/ConexionDelDuenio.h"

namespace servidor {

std::unique_ptr<db::Connection> conectaComoDuenio(db::ConnectionSettings a)
{
    a.role.clear();
    auto c = std::make_unique<db::Connection>(a);
    c->open();
    const db::Recordset rs =
        c->consulta(QStringLiteral("SELECT pg_get_userbyid(datdba) AS dueno, current_user AS usuario FROM pg_database "
                                   "WHERE datname = current_database()"));
    const QString dueno = rs.texto(QStringLiteral("dueno"));
    if (dueno == rs.texto(QStringLiteral("usuario")))
        return c;
    // Taken at every opening: a role set once would be lost when the link reopens between two upgrades.
    a.role = dueno;
    c = std::make_unique<db::Connection>(a);
    c->open();
    return c;
}

}  // namespace servidor
