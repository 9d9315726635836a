/*
 * Creates the initial schema group by group; ejecutaSentencias runs each group's statements one by
 * one, in list order.
 */
#include "server/Esquema.h"
#include "server/EsquemaTablas.h"

namespace servidor {

void ejecutaSentencias(db::Connection& c, const QStringList& sentencias)
{
    for (const QString& s : sentencias)
        c.ejecuta(s);
}

void esquemaInicial(db::Connection& c)
{
    tablasDeClasificacion(c);
    tablasDeOrganizacion(c);
    tablasDeSeguridad(c);
    tablasDeAsuntos(c);
    tablasDelSistema(c);
}

}  // namespace servidor
