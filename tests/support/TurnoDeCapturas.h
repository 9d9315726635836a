#pragma once
#include "platform/db/Connection.h"

#include <memory>
#include <thread>

// The lock a year's captures queue on, held by a connection of the test's
// own so that a capture waits behind it. Each test takes a year of its own:
// the lock is the whole cluster's. PostgreSQL's only.
class TurnoDeCapturas {
public:
    TurnoDeCapturas(std::unique_ptr<db::Connection> conexion, int anio);
    ~TurnoDeCapturas();
    TurnoDeCapturas(const TurnoDeCapturas&) = delete;
    TurnoDeCapturas& operator=(const TurnoDeCapturas&) = delete;

    // Whether the server's session `proceso` waits for the turn.
    bool loEspera(int proceso);
    // Lets the turn go, on a thread of its own, once another session waits
    // for `proceso`'s: what the test does next is what must wait for it.
    void sueltaCuandoEsperenA(int proceso);
    // Waits until the turn was let go.
    void suelto();

private:
    std::unique_ptr<db::Connection> conexion_;
    int anio_;
    std::thread suelta_;
};
