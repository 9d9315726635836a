#pragma once
#include "platform/db/Error.h"

namespace reportes {

// A report that cannot be produced is reported like a database failure.
using Error = db::Error;

enum ErrorNumber {
    ErrorArchivo = 2001,    // the template file is missing or unreadable
    ErrorFormato = 2002,    // the template breaks its format
    ErrorParametro = 2003,  // a parameter value missing or of the wrong kind
    ErrorCampo = 2004,      // the data lack a field the layout names
};

// A failure of the report itself (its template, its parameters), as against
// one of the database it reads.
inline bool esDelReporte(const Error& e)
{
    return e.number() >= ErrorArchivo && e.number() <= ErrorCampo;
}

}  // namespace reportes
