#pragma once
#include <QString>

// What a password may hold: one to ten letters (A-Z, a-z) and digits. Every
// place where a password is set (first administrator, own change, users'
// catalog) applies the same rule and shows the same message.
namespace reglasContrasenia {

constexpr int kLargoMaximo = 10;

inline const QString kMensajeNoValida =
    QStringLiteral("La contraseña debe tener de 1 a 10 letras o números, sin acentos, espacios ni signos. :(");

bool caracterPermitido(QChar c);
// Letters and digits only, at most ten; the empty text passes (a box being typed in).
bool permitida(const QString& contrasenia);
// A password that may be set: one to ten letters or digits.
bool valida(const QString& contrasenia);

// The key filter of the password boxes: true for a key press that must not
// reach the box. Only letters and digits type; keys that type nothing pass,
// and so do Tab and Delete (X11 sends Delete with the text U+007F, which must
// not count as a typed sign).
bool descartaTecla(int tecla, const QString& texto);

}  // namespace reglasContrasenia
