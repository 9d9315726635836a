/*
 * Builds the consultation form on PantallaSeguimiento with the key "ConsultarSeguimiento" and
 * loads it. A file-scope constant registers its factory under the menu name
 * "MnuSeguimientoConsulta".
 */
#include "followup/FrmSeguimientoConsulta.h"

#include "nucleo/Pantallas.h"

FrmSeguimientoConsulta::FrmSeguimientoConsulta(QWidget* padre)
    : PantallaSeguimiento(false, QStringLiteral("ConsultarSeguimiento"), padre)
{
    setObjectName(QStringLiteral("FrmSeguimientoConsulta"));
    setWindowTitle(QStringLiteral("Consulta de Seguimiento"));
    carga();
}

namespace {
// Runs during static initialisation. The constant only forces the registration call; the factory
// builds a new form owned by the given parent.
const bool registrada = pantallas::registra(QStringLiteral("MnuSeguimientoConsulta"),
                                            [](QWidget* padre) { return new FrmSeguimientoConsulta(padre); });
}  // namespace
