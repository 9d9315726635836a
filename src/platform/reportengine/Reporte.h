#pragma once
#include "platform/db/Connection.h"
#include "platform/reportengine/Compositor.h"

#include <memory>

namespace reportes {

// Reads the template file and runs its data with the selection: the report,
// dated with the client's clock, ready to lay its pages out as they are
// wanted, its first rows read and the rest read as the pages need them (the
// connection does nothing else until they are all read or the report is
// gone). Throws reportes::Error or db::Error.
std::shared_ptr<Composicion> abreReporte(db::Connection& c, const QString& ruta, const Seleccion& s = {});
// The same with every page laid out.
Documento generaReporte(db::Connection& c, const QString& ruta, const Seleccion& s = {});

}  // namespace reportes
