#pragma once
#include <QString>
#include <optional>

// Settings the program does not understand are refused before anything is
// opened: a misspelt engine, section or key would otherwise leave a
// workstation working on a database of its own that nobody else sees.
namespace ajustes {

// A mistake in a settings file: where it is and what is allowed instead.
struct ErrorDeAjustes {
    QString archivo;
    int linea = 0;        // 1-based; 0 when the mistake is the absence of a line
    QString queDice;      // what the line says, e.g. "«Motor=postgresq»: la clave Motor no admite ese valor."
    QString queSeAdmite;  // e.g. "Sólo admite sqlite (...) o postgresql (...)."
};

// The first mistake of the settings: a line of the workstation's own file
// that is no section, key or comment the program knows, or a value of Motor
// or Puerto (in whichever file supplies it) that it does not take, or the
// server's keys without Motor=postgresql. Nothing when all is well.
std::optional<ErrorDeAjustes> revisa();

// The settings file that supplies the key (the workstation's own first, then
// the defaults file); empty when neither holds it.
QString archivoQueDa(const QString& clave);

}  // namespace ajustes
