#pragma once
#include "platform/db/Connection.h"
#include "support/PruebaTramiq.h"

#include <QTemporaryDir>
#include <memory>

// A fresh database for each test, with the whole schema and its starter data,
// on the engine the test is instantiated for. Generales::sesion().Conexion points at it.
class PruebaConBase : public ::testing::TestWithParam<db::Engine>, protected PruebaTramiqBase {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& conexion() { return *conexion_; }
    db::Engine motor() const { return GetParam(); }
    // Settings of this test's database, to open more connections to it.
    const db::ConnectionSettings& ajustesBD() const { return ajustes_; }
    std::unique_ptr<db::Connection> otraConexion();

    // Fills the login state as a login of this user would, and adds the
    // user's row (area "012", this role) when the database has none.
    void iniciaSesion(const QString& usuario, const QString& area, const QString& rol);
    // Only the empty database, without schema: for upgrade tests.
    bool sinEsquema = false;

private:
    db::ConnectionSettings ajustes_;
    std::unique_ptr<db::Connection> conexion_;
    QTemporaryDir carpeta_;
};

namespace db {
inline void PrintTo(Engine e, std::ostream* os)
{
    *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL");
}
}  // namespace db

std::string nombreMotor(const ::testing::TestParamInfo<db::Engine>& info);

#define INSTANCIA_EN_MOTORES(Suite)                                                                                    \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL), nombreMotor)
