#pragma once
#include "followup/DatosDePlantilla.h"
#include "followup/MapasDePlantillas.h"

#include <optional>

// A routed matter with every value the templates read.
plantillas::DatosDePlantilla datosDePlantillaDePrueba();

// What the steps do to a field: its text, nothing when it is deleted; empty
// optional when no step names it. The last step on the field wins.
std::optional<std::optional<QString>> pasoDe(const plantillas::Acciones& acciones, const QString& campo);
