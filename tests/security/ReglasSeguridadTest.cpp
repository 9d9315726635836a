/*
 * Checks the security rules against a real database. HayAdministrador says whether some user can
 * still reach the users catalog and the roles-and-options catalog, either by holding rol01 or
 * through a role granted all three of MnuAdministrar, MnuUsuarioRol and MnuRolOpcion. Given a
 * Supuesto, it judges one pending change (a user deleted, a user's new role, or one menu taken
 * from a role) before anything is written. ImpideEliminarUsuario returns a refusal text or
 * nullopt, the database itself refuses to delete users that a matter names, and RegsARecuperar
 * accepts only 1 to 500.
 */
#include "security/ReglasSeguridad.h"
#include "platform/db/Error.h"
#include "security/ReglasPreferencias.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

using reglasSeguridad::HayAdministrador;
using reglasSeguridad::ImpideEliminarUsuario;
using reglasSeguridad::Supuesto;

class ReglasSeguridadTest : public PruebaConBase {
protected:
    // Counts every user row, so a refused delete can be shown to have left its row in place.
    int usuarios() { return conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).campo(0).toInt(); }
    void elimina(const QString& usuario)
    {
        // Deletes through plain SQL and skips ImpideEliminarUsuario, so only the database's own
        // constraints can stop it.
        conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios WHERE CveUsuario = ?"), {usuario});
    }
};

TEST_P(ReglasSeguridadTest, SoloElRolTodoOUnRolConLosTresItemsAdministra)
{
    EXPECT_FALSE(HayAdministrador(conexion()));  // no user yet
    creaUsuario(conexion(), QStringLiteral("ana"), QStringLiteral("a1"), QStringLiteral("rol02"));
    otorga(conexion(), QStringLiteral("rol02"), {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol")});
    // Two of the three menus are not enough.
    EXPECT_FALSE(HayAdministrador(conexion()));
    otorga(conexion(), QStringLiteral("rol02"),
           {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"), QStringLiteral("MnuRolOpcion")});
    EXPECT_TRUE(HayAdministrador(conexion()));
    // Grants to a role nobody holds count for nothing.
    otorga(conexion(), QStringLiteral("rol02"), {});
    // The empty list given to rol02 on the line before strips its menus, and the false result
    // below depends on ana no longer administering through it.
    otorga(conexion(), QStringLiteral("rol04"),
           {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"), QStringLiteral("MnuRolOpcion")});
    EXPECT_FALSE(HayAdministrador(conexion()));
    // rol01 administers without any grants at all.
    creaUsuario(conexion(), QStringLiteral("jefe"), QStringLiteral("j1"), QStringLiteral("rol01"));
    EXPECT_TRUE(HayAdministrador(conexion()));
}

TEST_P(ReglasSeguridadTest, UnCambioQueDejariaSinAdministradorSeReconoceAntes)
{
    creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("a1"), QStringLiteral("rol01"));
    creaUsuario(conexion(), QStringLiteral("ana"), QStringLiteral("a1"), QStringLiteral("rol03"));
    // Each lambda fills a single field of a Supuesto and leaves the rest empty, so each call below
    // weighs one change alone.
    const auto sin = [](const char* usuario) {
        Supuesto s;
        s.usuarioEliminado = QString::fromLatin1(usuario);
        return s;
    };
    const auto conRol = [](const char* usuario, const char* rol) {
        Supuesto s;
        s.usuario = QString::fromLatin1(usuario);
        s.nuevoRol = QString::fromLatin1(rol);
        return s;
    };
    const auto sinPermiso = [](const char* rol, const char* menu) {
        Supuesto s;
        s.rolSinPermiso = QString::fromLatin1(rol);
        s.menuSinPermiso = QString::fromLatin1(menu);
        return s;
    };
    // admin is the only administrator, so deleting it or moving it to rol03 leaves none. ana's
    // rol03 grants nothing, so losing her keeps admin, and giving her rol01 keeps at least one
    // administrator.
    EXPECT_FALSE(HayAdministrador(conexion(), sin("admin")));
    EXPECT_FALSE(HayAdministrador(conexion(), conRol("admin", "rol03")));
    EXPECT_TRUE(HayAdministrador(conexion(), sin("ana")));
    EXPECT_TRUE(HayAdministrador(conexion(), conRol("ana", "rol01")));

    // With a second way in, the first administrator may go...
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol02"));
    otorga(conexion(), QStringLiteral("rol02"),
           {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"), QStringLiteral("MnuRolOpcion")});
    EXPECT_TRUE(HayAdministrador(conexion(), sin("admin")));
    // ...but not together with that role's grant, nor when luis changes role.
    conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios WHERE CveUsuario = ?"), {"admin"});
    for (const char* menu : {"MnuAdministrar", "MnuUsuarioRol", "MnuRolOpcion"})
        EXPECT_FALSE(HayAdministrador(conexion(), sinPermiso("rol02", menu))) << menu;
    EXPECT_TRUE(HayAdministrador(conexion(), sinPermiso("rol03", "MnuRolOpcion")));
    EXPECT_FALSE(HayAdministrador(conexion(), conRol("luis", "rol03")));
    // The second argument is the session's user, as the next test shows; ana deleting luis, the
    // last administrator, gets the no-administrator text.
    EXPECT_EQ(
        ImpideEliminarUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("ana")),
        QStringLiteral(
            "Imposible hacer el cambio: ningún usuario podría entrar a los catálogos de usuarios y de roles y opciones"));
}

TEST_P(ReglasSeguridadTest, NoSeEliminaAlUsuarioDeLaSesionNiAQuienTieneAsuntos)
{
    AsuntoDePrueba(QStringLiteral("00001"), QStringLiteral("2024"))
        .con(QStringLiteral("UsuarioCaptura"), QStringLiteral("capturo"))
        .con(QStringLiteral("CveUsuario"), QStringLiteral("cambio"))
        .inserta(conexion());
    // jefe holds rol01, so an administrator survives every deletion tried here and each refusal
    // must come from the session rule or the matter rule.
    creaUsuario(conexion(), QStringLiteral("libre"), QStringLiteral("l1"), QStringLiteral("rol03"));
    creaUsuario(conexion(), QStringLiteral("jefe"), QStringLiteral("j1"), QStringLiteral("rol01"));

    // The session rule applies when the user to delete is the one logged in.
    EXPECT_EQ(ImpideEliminarUsuario(conexion(), QStringLiteral("libre"), QStringLiteral("libre")),
              QStringLiteral("Imposible eliminar al usuario con el que se inició esta sesión"));
    // A matter blocks both the user who captured it and the user in its CveUsuario column.
    for (const char* usuario : {"capturo", "cambio"})
        EXPECT_EQ(ImpideEliminarUsuario(conexion(), QString::fromLatin1(usuario), QStringLiteral("admin")),
                  QStringLiteral("Imposible eliminar Usuario por existir asuntos registrados con esta clave"))
            << usuario;
    EXPECT_EQ(ImpideEliminarUsuario(conexion(), QStringLiteral("libre"), QStringLiteral("admin")), std::nullopt);
}

TEST_P(ReglasSeguridadTest, LaBaseNoDejaEliminarAQuienCapturoOCambioUnAsunto)
{
    AsuntoDePrueba(QStringLiteral("00001"), QStringLiteral("2024"))
        .con(QStringLiteral("UsuarioCaptura"), QStringLiteral("capturo"))
        .con(QStringLiteral("CveUsuario"), QStringLiteral("cambio"))
        .inserta(conexion());
    // Both DELETEs must fail without removing anything, so the count below stays at the two users
    // the matter names.
    EXPECT_THROW(elimina(QStringLiteral("capturo")), db::Error);
    EXPECT_THROW(elimina(QStringLiteral("cambio")), db::Error);
    EXPECT_EQ(usuarios(), 2);
    // Nor can a matter name a user who does not exist.
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveUsuario = ?"), {"nadie"}),
                 db::Error);
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET UsuarioCaptura = ?"), {"nadie"}),
                 db::Error);
}

INSTANCIA_EN_MOTORES(ReglasSeguridadTest);

struct CasoRegistros {
    const char* texto;
    std::optional<int> numero;
};

TEST(ReglasPreferencias, RegistrosARecuperarDeUnoAQuinientos)
{
    // The range is inclusive at 1 and 500 and surrounding blanks are dropped (" 50 " gives 50).
    // Empty or blank text, any sign, decimal point or exponent, and digits outside ASCII all give
    // nullopt.
    const CasoRegistros casos[] = {
        {"", std::nullopt},     {" ", std::nullopt},   {"0", std::nullopt},   {"1", 1},
        {"500", 500},           {"501", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt},
        {" 50 ", 50},           {"-5", std::nullopt},  {"1e2", std::nullopt}, {"+5", std::nullopt},
        {"5000", std::nullopt}, {"١٢", std::nullopt},
    };
    for (const CasoRegistros& c : casos)
        EXPECT_EQ(reglasPreferencias::RegsARecuperar(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}

}  // namespace
