#include "platform/reportengine/Reporte.h"

#include "platform/desktop/Reloj.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Plantilla.h"

namespace reportes {

Documento generaReporte(db::Connection& c, const QString& ruta, const Seleccion& s)
{
    const Plantilla p = cargaPlantilla(ruta);
    const db::Recordset datos = obtenDatos(c, p, s);
    return compone(p, datos, s, reloj::ahora());
}

}  // namespace reportes
