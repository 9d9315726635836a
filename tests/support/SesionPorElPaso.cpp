/*
 * Routes the session's connection through its own PasoAlServidor while alive; paso is declared
 * first, so conexion is built from its settings.
 */
#include "support/SesionPorElPaso.h"

#include "nucleo/Generales.h"

SesionPorElPaso::SesionPorElPaso(const db::ConnectionSettings& servidor)
    : paso(servidor), conexion(paso.ajustes()), anterior_(Generales::sesion().Conexion)
{
    conexion.open();
    Generales::sesion().Conexion = &conexion;
}

SesionPorElPaso::~SesionPorElPaso()
{
    Generales::sesion().Conexion = anterior_;
}
