#pragma once
#include "followup/DatosDePlantilla.h"

class DatosAcuerdo;
class DatosCapturaInicial;
class MensajeTemporal;
class QWidget;

// The "Plantillas" tab of the follow-up screen: one button per template; a
// click fills its template with the displayed matter and opens the document.
void ColocaBotonesDePlantilla(QWidget* pestania, const DatosCapturaInicial* captura, const DatosAcuerdo* acuerdo,
                              MensajeTemporal* espera);

// What the two panels show of the displayed matter, for the templates.
plantillas::DatosDePlantilla DatosDelAsuntoMostrado(const DatosCapturaInicial& captura, const DatosAcuerdo& acuerdo);
