/*
 * Opens a report: loads the template, opens its data with the selection, and builds a composition
 * stamped with the client's current time. generaReporte then lays out every page of it.
 */
#include "platform/reportengine/Reporte.h"

#include "platform/desktop/Reloj.h"
#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Plantilla.h"

namespace reportes {

std::shared_ptr<Composicion> abreReporte(db::Connection& c, const QString& ruta, const Seleccion& s)
{
    Plantilla p = cargaPlantilla(ruta);
    Datos datos = abreDatos(c, p, s);
    return std::make_shared<Composicion>(std::move(p), std::move(datos), s, reloj::ahora());
}

Documento generaReporte(db::Connection& c, const QString& ruta, const Seleccion& s)
{
    return abreReporte(c, ruta, s)->documento();
}

}  // namespace reportes
