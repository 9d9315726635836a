#pragma once
#include <QString>

// What a password may hold: up to ten letters (A-Z, a-z) and digits.
namespace reglasContrasenia {

constexpr int kLargoMaximo = 10;

bool caracterPermitido(QChar c);
// Letters and digits only, at most ten; the empty text passes.
bool permitida(const QString& contrasenia);

}  // namespace reglasContrasenia
