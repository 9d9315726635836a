#pragma once
#include "platform/db/Connection.h"
#include "support/PruebaTramiq.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// A fresh database for each test, with the whole schema and its starter data,
// on the engine the test is instantiated for. Generales::sesion().Conexion points at it.
// On PostgreSQL the schema is made by its owner and the test works through
// the workstations' login (see comoDuenio).
class PruebaConBase : public ::testing::TestWithParam<db::Engine>, protected PruebaTramiqBase {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& conexion() { return *conexion_; }
    db::Engine motor() const { return GetParam(); }
    // Settings of this test's database, to open more connections to it.
    const db::ConnectionSettings& ajustesBD() const { return ajustes_; }
    std::unique_ptr<db::Connection> otraConexion();
    // Runs `cambia` with the rights of the schema's owner (a table of the
    // test's own, one taken away), then gives the workstations' login its
    // rights on the tables there are.
    void comoDuenioDelEsquema(const std::function<void(db::Connection&)>& cambia);

    // Fills the login state as a login of this user would, and adds the
    // user's row (area "012", this role) when the database has none.
    void iniciaSesion(const QString& usuario, const QString& area, const QString& rol);
    // Only the empty database, without schema: for upgrade tests.
    bool sinEsquema = false;
    // On PostgreSQL the test's connections are those of the workstations'
    // login, which may read and write the data and nothing else, as on the
    // office's server; a test that changes the schema itself connects as its
    // owner instead (so does one without schema).
    bool comoDuenio = false;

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
