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

// Whatever the chunks asked for, and however they differ from one call to
// the next, the rows come once each and in order, and fewer than asked only
// at the end, where the read closes.
TEST_P(LecturaEnTramos, LasFilasLleganUnaVezEnOrdenSeaCualSeaElTramo)
{
    const struct {
        const char* que;
        QVector<int> pedidas;
        QVector<int> llegan;
    } casos[] = {
        {"tramos que cambian", {3, 10, 2, 7, 100}, {3, 10, 2, 7, 28}},
        {"uno que acaba justo en el final", {10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 0}},
        {"uno grande tras uno chico", {1, 49, 5}, {1, 49, 0}},
    };
    for (const auto& caso : casos) {
        db::Lectura lectura(conexion(), QStringLiteral("SELECT Id FROM Filas ORDER BY Id"));
        int siguiente = 1;
        for (int i = 0; i < caso.pedidas.size(); ++i) {
            ASSERT_TRUE(lectura.abierta()) << caso.que << ", tramo " << i + 1;
            const db::Recordset r = lectura.lee(caso.pedidas[i]);
            ASSERT_EQ(r.cuenta(), caso.llegan[i]) << caso.que << ", tramo " << i + 1;
            for (const QVariantList& fila : r.filas())
                EXPECT_EQ(fila.value(0).toInt(), siguiente++) << caso.que;
        }
        EXPECT_EQ(siguiente, 51) << caso.que;
        EXPECT_FALSE(lectura.abierta()) << caso.que;
    }
}

// A read left after its first chunk, with rows still to come, leaves the
// connection as it was: outside any transaction (what another session stores
// is seen at once), and free for the next read, which starts from the first
// row.
TEST_P(LecturaEnTramos, DejarlaTrasElPrimerTramoDejaLaConexionLibre)
{
    {
        db::Lectura lectura(conexion(), QStringLiteral("SELECT Id FROM Filas ORDER BY Id"));
        ASSERT_EQ(lectura.lee(5).cuenta(), 5);
    }
    EXPECT_EQ(conexion().transactionDepth(), 0);
    otraConexion()->ejecuta(QStringLiteral("INSERT INTO Filas (Id) VALUES (?)"), {51});
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Filas")).campo(0).toInt(), 51);
    db::Lectura otra(conexion(), QStringLiteral("SELECT Id FROM Filas ORDER BY Id"));
    const db::Recordset todas = otra.lee(100);
    ASSERT_EQ(todas.cuenta(), 51);
    EXPECT_EQ(todas.campo(0).toInt(), 1);
}

INSTANCIA_EN_MOTORES(LecturaEnTramos);

}  // namespace
