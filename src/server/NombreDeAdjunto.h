#pragma once
#include <QString>

namespace servidor {

// A linked scanned file is named by one name component of at most 255
// characters ending in .jpg or .jpeg: never a path, never a folder.
bool esNombreDeAdjunto(const QString& nombre);

// The failure a second link of the same file to the same matter raises.
inline constexpr int ErrorArchivoYaAdjunto = -2147217873;

}  // namespace servidor
