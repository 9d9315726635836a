/*
 * Creates folders and files with owner-only permissions, and leaves what already exists as it is.
 */
#include "platform/archivos/Privados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace privados {

bool creaCarpeta(const QString& ruta)
{
    // The missing folders, from the deepest up to the first that exists.
    QStringList faltan;
    // Walks up from the cleaned absolute path; reaching the root with nothing existing gives
    // false.
    for (QFileInfo f(QDir::cleanPath(QFileInfo(ruta).absoluteFilePath())); !f.exists();
         f = QFileInfo(f.absolutePath())) {
        if (f.isRoot())
            return false;
        faltan.prepend(f.absoluteFilePath());
    }
    for (const QString& carpeta : std::as_const(faltan))
        if (!QDir().mkdir(carpeta, kCarpeta) && !QFileInfo(carpeta).isDir())
            return false;
    return QFileInfo(ruta).isDir();
}

bool creaArchivo(const QString& ruta)
{
    QFile archivo(ruta);
    // NewOnly fails on an existing file, so whether the file exists decides the result.
    if (archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kArchivo))
        return true;
    return QFileInfo::exists(ruta);
}

}  // namespace privados
