#pragma once
#include "followup/MapasDePlantillas.h"

namespace plantillas {

// The summary pieces (without its final period where the letter quotes it
// inside a sentence; and, where the template takes them, the indication's
// first two pieces), then the deletion of the summary fields of pieces 2 to 6
// that stay empty.
Acciones DivideResumen(const Plantilla& plantilla, const DatosDePlantilla& datos);
// The template's spare fields, deleted whatever they hold.
Acciones EliminaCamposSobrantes(const Plantilla& plantilla);
// Everything done to a template's fields, in order: its map, the summary and
// the spare fields.
Acciones AccionesDePlantilla(const Plantilla& plantilla, const DatosDePlantilla& datos, const QDate& hoy);

}  // namespace plantillas
