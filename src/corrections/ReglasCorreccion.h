#pragma once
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
FallaCorreccion RevisaCorreccion(CapturaEnPantalla& c);
