#pragma once
#include "platform/db/Connection.h"
#include "platform/reportengine/Paginas.h"
#include "platform/reportengine/Seleccion.h"

namespace reportes {

// Reads the template file, runs its data with the selection and lays out the
// pages, dated with the client's clock. Throws reportes::Error or db::Error.
Documento generaReporte(db::Connection& c, const QString& ruta, const Seleccion& s = {});

}  // namespace reportes
