/*
 * Makes a wait panel the session connection's wait observer for the life of one read, and restores
 * the observer it replaced when it goes. leeConEspera wraps this, showing and hiding the panel and
 * holding back a db::Error until the panel is hidden.
 */
#include "controls/LecturaEnEspera.h"

#include "nucleo/Generales.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

LecturaEnEspera::LecturaEnEspera(db::Connection& c, MensajeTemporal* espera)
    : c_(c), anterior_(c.observadorDeEsperas()), avance_(espera)
{
    reloj_.start();
    if (espera)
        c_.observaEsperas(this);
    // Called once at the start, so the panel reads 0 s before the first wait report arrives.
    sigueEsperando(0);
}

LecturaEnEspera::~LecturaEnEspera()
{
    c_.observaEsperas(anterior_);
}

bool LecturaEnEspera::sigueEsperando(qint64)
{
    // A false answer from the panel marks the read cancelled, and that stays set for the rest of
    // the read.
    if (!avance_.avanza(0, 0, QStringLiteral("Leyendo los datos: %1 s").arg(reloj_.elapsed() / 1000)))
        cancelada_ = true;
    return !cancelada_;
}

std::optional<db::Recordset> leeConEspera(MensajeTemporal* panel, const QString& leyenda,
                                          const std::function<db::Recordset()>& lee)
{
    std::optional<db::Recordset> rs;
    std::optional<db::Error> falla;
    if (panel)
        panel->muestra(leyenda);
    {
        LecturaEnEspera lectura(Generales::conexion(), panel);
        try {
            rs = lee();
        } catch (const db::Error& e) {
            falla = e;
        }
        // Stopped as the answer came: what was asked is still not shown.
        if (lectura.cancelada()) {
            rs.reset();
            falla.reset();
        }
    }
    if (panel)
        panel->oculta();
    if (falla)
        throw *falla;
    return rs;
}
