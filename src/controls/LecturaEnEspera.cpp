#include "controls/LecturaEnEspera.h"

#include "platform/db/Connection.h"

LecturaEnEspera::LecturaEnEspera(db::Connection& c, MensajeTemporal* espera)
    : c_(c), anterior_(c.observadorDeEsperas()), avance_(espera)
{
    reloj_.start();
    if (espera)
        c_.observaEsperas(this);
    sigueEsperando(0);
}

LecturaEnEspera::~LecturaEnEspera()
{
    c_.observaEsperas(anterior_);
}

bool LecturaEnEspera::sigueEsperando(qint64)
{
    if (!avance_.avanza(0, 0, QStringLiteral("Leyendo los datos: %1 s").arg(reloj_.elapsed() / 1000)))
        cancelada_ = true;
    return !cancelada_;
}
