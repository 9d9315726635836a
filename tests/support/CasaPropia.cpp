/*
 * Gives a test a fresh HOME and unsets the variables that redirect settings, then restores them
 * afterwards.
 */
#include "support/CasaPropia.h"

#include <QFile>
#include <sys/stat.h>

namespace {

constexpr const char* kVariables[] = {"HOME", "TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

}  // namespace

CasaPropia::CasaPropia()
{
    for (const char* v : kVariables) {
        // Only variables set beforehand are recorded, so one that was unset stays unset after the
        // destructor.
        if (qEnvironmentVariableIsSet(v))
            anteriores_.append({v, qgetenv(v)});
        qunsetenv(v);
    }
    qputenv("HOME", casa_.path().toUtf8());
}

CasaPropia::~CasaPropia()
{
    for (const char* v : kVariables)
        qunsetenv(v);
    for (const auto& [nombre, valor] : anteriores_)
        qputenv(nombre, valor);
}

int modo(const QString& ruta)
{
    struct stat s {};
    if (::stat(QFile::encodeName(ruta).constData(), &s) != 0)
        return -1;
    // Masking with 0777 keeps the permission bits and drops the file type; a file made 0600
    // returns 384, which is 600 in octal.
    return int(s.st_mode & 0777);
}
