#include "platform/db/Lectura.h"
#include "support/BaseDePrueba.h"

namespace {

class LecturaEnTramos : public PruebaConBase {
protected:
    // Its own table: a change of the schema.
    LecturaEnTramos() { comoDuenio = true; }

    void SetUp() override
    {
        PruebaConBase::SetUp();
        conexion().ejecuta(QStringLiteral("CREATE TABLE Filas (Id INTEGER PRIMARY KEY)"));
        conexion().ejecuta(QStringLiteral("INSERT INTO Filas (Id) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                          "SELECT i + 1 FROM n WHERE i < 50) SELECT i FROM n"));
    }

    QString fraccion()
    {
        return conexion()
            .consulta(QStringLiteral("SELECT current_setting('cursor_tuple_fraction')"))
            .campo(0)
            .toString();
    }
};

// A read opened inside a caller's transaction leaves it as it found it: its
// writes, the session's settings, and free to go on and commit.
TEST_P(LecturaEnTramos, DentroDeUnaTransaccionLaDejaComoEstaba)
{
    const bool postgres = motor() == db::Engine::PostgreSQL;
    // The session's own way of planning cursors, apart from the server's default.
    if (postgres)
        conexion().ejecuta(QStringLiteral("SET cursor_tuple_fraction = 0.5"));
    db::Transaction t(conexion());
    conexion().ejecuta(QStringLiteral("INSERT INTO Filas (Id) VALUES (?)"), {100});
    {
        db::Lectura lectura(conexion(), QStringLiteral("SELECT Id FROM Filas WHERE Id > ? ORDER BY Id"), {40});
        const db::Recordset primeras = lectura.lee(5);
        ASSERT_EQ(primeras.cuenta(), 5);
        EXPECT_EQ(primeras.campo(0).toInt(), 41);
        EXPECT_EQ(lectura.lee(10).cuenta(), 6);
        EXPECT_FALSE(lectura.abierta());
    }
    if (postgres) {
        EXPECT_EQ(fraccion(), QStringLiteral("0.5"));
    }
    // Left halfway, too.
    {
        db::Lectura lectura(conexion(), QStringLiteral("SELECT Id FROM Filas ORDER BY Id"));
        EXPECT_EQ(lectura.lee(5).cuenta(), 5);
    }
    if (postgres) {
        EXPECT_EQ(fraccion(), QStringLiteral("0.5"));
    }
    conexion().ejecuta(QStringLiteral("INSERT INTO Filas (Id) VALUES (?)"), {101});
    EXPECT_EQ(conexion().transactionDepth(), 1);
    t.commit();
    EXPECT_EQ(
        otraConexion()->consulta(QStringLiteral("SELECT COUNT(*) FROM Filas WHERE Id > ?"), {50}).campo(0).toInt(), 2);
    if (postgres) {
        EXPECT_EQ(fraccion(), QStringLiteral("0.5"));
    }
}

INSTANCIA_EN_MOTORES(LecturaEnTramos);

}  // namespace
