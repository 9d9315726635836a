#pragma once
#include <QString>

// User passwords are kept only as salted Argon2id hashes (libsodium).
namespace contrasenias {

// Throws std::runtime_error when the hash cannot be made (out of memory).
QString hash(const QString& contrasenia);
// False for a wrong password and for anything that is not such a hash.
bool verifica(const QString& hashGuardado, const QString& contrasenia);
// Spends the time of a real check and gives false: a login with an unknown
// key takes as long as one with a wrong password.
bool verificaSinUsuario(const QString& contrasenia);
// The widest hash this module writes, for the column that keeps it.
constexpr int kAnchoHash = 128;

}  // namespace contrasenias
