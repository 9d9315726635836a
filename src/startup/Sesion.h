#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The login's rules, apart from its window.
namespace sesion {

struct Usuario {
    QString CveUsuario;
    QString CveArea;
    QString Nombre;
    QString Alias;
    QString ClaveRol;
};

// The message of a refused login (the final blank belongs to it).
inline const QString kAccesoIncorrecto = QStringLiteral("El usuario y/o la contraseña es(son) incorrecto(s) ");

// The user with exactly this key (case included) whose stored hash matches
// the password; nothing otherwise.
std::optional<Usuario> Autentica(db::Connection& c, const QString& usuario, const QString& clave);

// Fills the login state of the run.
void IniciaSesion(const Usuario& u);

// The preferences row that the login and the preferences screen read: the
// table has no key and may hold more than one row, so it is the first in the
// order of its values. Its five values as texts, in the order NombreEntidad,
// NombreArea, NombreTitularEnt, NombreSecretarioTit, RegsARecuperar; nothing
// when the table has no row.
std::optional<QStringList> LeeFilaDePreferencias(db::Connection& c);
// Writes `valores` (in the same order) over every row of the preferences, or
// adds the first while there is none, only while the row read above is still
// `leida`: false when it is not, and nothing was written. Two workstations'
// rewrites take turns, so that the second reads what the first wrote.
bool ReescribePreferencias(db::Connection& c, const std::optional<QStringList>& leida, const QVariantList& valores);

// Reads the preferences row into the login state; when there is none it
// warns that the Word templates will come out wrong and leaves them empty.
void LeePreferencias(db::Connection& c);

// Whether some matter's reminder falls on that day.
bool HayRecordatorios(db::Connection& c, const QDate& dia);

// The reminder rule: true when the banner shows; otherwise the reminders item
// is disabled, whatever the role's grants.
bool MuestraRecordatorio(const QString& rol, bool hayRecordatorios);

}  // namespace sesion
