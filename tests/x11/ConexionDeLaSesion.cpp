/*
 * Construction points the session at `c` and watches its waits; destruction restores the earlier
 * connection and unhooks the watcher.
 */
#include "x11/ConexionDeLaSesion.h"

#include "nucleo/Generales.h"

ConexionDeLaSesion::ConexionDeLaSesion(db::Connection& c) : c_(c), anterior_(Generales::sesion().Conexion)
{
    c_.observaEsperas(&espera_);
    Generales::sesion().Conexion = &c_;
}

ConexionDeLaSesion::~ConexionDeLaSesion()
{
    Generales::sesion().Conexion = anterior_;
    c_.observaEsperas(nullptr);
}
