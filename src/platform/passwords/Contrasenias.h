#pragma once
#include <QString>
#include <functional>

// User passwords are kept only as salted Argon2id hashes (libsodium).
namespace contrasenias {

// Throws std::runtime_error when the hash cannot be made (out of memory).
QString hash(const QString& contrasenia);
// False for a wrong password and for anything that is not such a hash.
bool verifica(const QString& hashGuardado, const QString& contrasenia);
// Spends the time of a real check and gives false: a login with an unknown
// key takes as long as one with a wrong password.
bool verificaSinUsuario(const QString& contrasenia);
// The hash verificaSinUsuario checks against: a password nobody has, made with
// the parameters hash() uses, so it costs what a real check costs.
const QString& hashSinUsuario();
// The part of a hash that sets its cost ("$argon2id$v=19$m=65536,t=2,p=1").
QString parametrosDe(const QString& hash);
// The widest hash this module writes, for the column that keeps it.
constexpr int kAnchoHash = 128;

// Told of every check verifica() makes, with the hash it checks against; it
// cannot change the outcome. Tests use it to see that a login checks once,
// whatever the key. Empty to stop.
void observaVerificaciones(std::function<void(const QString& hash)> observador);

}  // namespace contrasenias
