/*
 * Builds the ordered list of actions applied to a template's fields: the template's own map first,
 * then the summary and indication pieces, then the deletion of its spare fields, each appended
 * after the one before.
 */
#include "followup/AccionesDePlantilla.h"

#include "followup/DivisionDelResumen.h"

namespace plantillas {

Acciones DivideResumen(const Plantilla& plantilla, const DatosDePlantilla& datos)
{
    const QString& texto = datos.DatosCapturaInicial.ResumenAsunto;
    const QStringList resumen = DivideEnPiezas(plantilla.resumenEnUnaFrase ? ParaCitar(texto) : texto);
    const QStringList indicacion = DivideEnPiezas(datos.DatosAcuerdo.Indicacion);
    Acciones a;
    // Each summary piece is written to its field; an indication piece follows it only for the
    // indices the template has indication fields for.
    for (int i = 0; i < PiezasDelResumen; ++i) {
        a.push_back({plantilla.camposDelResumen.at(i), resumen.at(i)});
        if (i < plantilla.camposDeIndicacion.size())
            a.push_back({plantilla.camposDeIndicacion.at(i), indicacion.at(i)});
    }
    // Starts at 1, so the first summary field is never deleted, even when its piece is empty.
    for (int i = 1; i < PiezasDelResumen; ++i)
        if (resumen.at(i).isEmpty())
            a.push_back({plantilla.camposDelResumen.at(i), std::nullopt});
    return a;
}

Acciones EliminaCamposSobrantes(const Plantilla& plantilla)
{
    Acciones a;
    for (const QString& campo : plantilla.camposSobrantes)
        a.push_back({campo, std::nullopt});
    return a;
}

Acciones AccionesDePlantilla(const Plantilla& plantilla, const DatosDePlantilla& datos, const QDate& hoy)
{
    Acciones a = plantilla.mapa(datos, hoy);
    const Acciones resumen = DivideResumen(plantilla, datos);
    const Acciones sobrantes = EliminaCamposSobrantes(plantilla);
    a.insert(a.end(), resumen.begin(), resumen.end());
    a.insert(a.end(), sobrantes.begin(), sobrantes.end());
    return a;
}

}  // namespace plantillas
