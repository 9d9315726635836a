#pragma once
#include <QFileDevice>
#include <QString>

// What the program creates holds the office's correspondence and the users'
// password hashes: only the user who runs it may read it, whatever the umask.
namespace privados {

inline constexpr QFileDevice::Permissions kArchivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kCarpeta =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates the folder and each missing folder above it for their owner only;
// folders that already exist keep their permissions. True when the folder
// exists at the end.
bool creaCarpeta(const QString& ruta);

// Creates an empty file for its owner only when none is there yet; an
// existing one is left alone. True when the file exists at the end.
bool creaArchivo(const QString& ruta);

}  // namespace privados
