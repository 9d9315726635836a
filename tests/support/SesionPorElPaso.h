#pragma once
#include "platform/db/Connection.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"

// The session's connection, while it lives, through a way to the server of
// its own, which can lose the answer to a store as a link that breaks right
// then would (paso.pierdeLaRespuesta). PostgreSQL's only: on SQLite a store
// and its answer never leave the program, so its outcome is always known.
class SesionPorElPaso {
public:
    explicit SesionPorElPaso(const db::ConnectionSettings& servidor);
    ~SesionPorElPaso();
    SesionPorElPaso(const SesionPorElPaso&) = delete;
    SesionPorElPaso& operator=(const SesionPorElPaso&) = delete;

    PasoAlServidor paso;
    db::Connection conexion;

private:
    db::Connection* anterior_;
};

// A suite of what only a server's link can do: on PostgreSQL alone.
#define INSTANCIA_EN_POSTGRES(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite, ::testing::Values(db::Engine::PostgreSQL), nombreMotor)
