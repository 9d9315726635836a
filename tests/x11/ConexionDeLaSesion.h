#pragma once
#include "controls/AvisoDeEspera.h"
#include "platform/db/Connection.h"

// While it lives the session's connection is `c`, watched as the program
// watches its own: a call that waits holds the clerk's input and shows the
// wait's notice after a second.
class ConexionDeLaSesion {
public:
    explicit ConexionDeLaSesion(db::Connection& c);
    ~ConexionDeLaSesion();
    ConexionDeLaSesion(const ConexionDeLaSesion&) = delete;
    ConexionDeLaSesion& operator=(const ConexionDeLaSesion&) = delete;

private:
    db::Connection& c_;
    EsperaEnPantalla espera_;
    db::Connection* anterior_;
};
