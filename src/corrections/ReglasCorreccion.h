#pragma once
#include "nucleo/TecleadoRehusado.h"
#include "registration/ReglasRegistro.h"

#include <QString>

// The field a failed check of a correction sends the focus to.
enum class CampoCorreccion {
    Ninguno,
    Referencia,
    TipoAsunto,
    FechaRecepcion,
    GeneroSuscriptor,
    LocalidadSuscriptor,
    NombreInteresado,
    LocalidadInteresado,
    Resumen,
    TipoDocto,
    OrigenDocto,
    EstadoInteresado,
};

struct FallaCorreccion {
    CampoCorreccion campo = CampoCorreccion::Ninguno;
    QString mensaje;  // empty for a check that answers without a message
};

// The checks of a loaded matter's corrected data, in their order; the first
// that fails is returned. An empty reference becomes "S/R" and fails without a
// message, so that the user sees it before saving again. The interested
// party's locality is required only in the home state, as in the capture.
FallaCorreccion RevisaCorreccion(CapturaEnPantalla& c, const ElegidosDeOtraLista& ajenas = {});

// What the screen shows when a matter is loaded again after a store refused
// because another user changed it: the matter as it is now, with what the
// clerk had typed over the screen's former load put back. Fields that go
// together (category and type, a municipality and its locality, the signer's
// name, position, organisation and gender) come back together, all from the
// clerk when the clerk changed any of them.
CapturaEnPantalla ReaplicaTecleado(const CapturaEnPantalla& cargada, const CapturaEnPantalla& tecleada,
                                   const CapturaEnPantalla& actual);
// Whether the clerk changed any field from what was loaded.
bool HayTecleado(const CapturaEnPantalla& cargada, const CapturaEnPantalla& tecleada);
// The texts the clerk changed from what was loaded, with their captions.
QList<tecleadoRehusado::TextoNoDevuelto> TextosTecleados(const CapturaEnPantalla& cargada,
                                                         const CapturaEnPantalla& tecleada);
