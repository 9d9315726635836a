#pragma once
#include <QString>

// A catalog key as the user types it and as it is stored.
namespace catalogos {

enum class Normalizacion {
    Ceros,             // digits, trimmed, zero-filled on the left to the width: "5" -> "05"
    CerosSinRecortar,  // zero-filled on the left without trimming first
    BlancosIzquierda,  // trimmed, blank-filled on the left: "A" -> " A"
    BlancosDerecha,    // trimmed, blank-filled on the right: "A" -> "A "
    TalCual,           // as typed, held to the width
    Recortada,         // blanks trimmed from both ends, held to the width
};

struct Clave {
    QString columna{};
    // The key box's mask in the original's letters ("9" a digit, "?" a
    // letter, "A" a letter or digit, ">" upper case from there on); empty for
    // a plain text box.
    QString mascara{};
    int largo = 2;
    Normalizacion normalizacion = Normalizacion::Ceros;
    // Letters turned to upper case as they are typed (and so in a search answer).
    bool mayusculas = false;
};

// The key to store (and look up) for the key box's text. Prompt blanks count
// as blanks. A key normalised twice does not change.
QString normaliza(const Clave& clave, const QString& texto);

// The key a search answer names: the same rule as a typed key, so "5" finds
// "05" and a role " ab" finds the one stored "00 ab"; a key kept as typed is
// looked for exactly as answered (" MnuX" with its blank, "03" finds no "0").
QString normalizaBusqueda(const Clave& clave, const QString& respuesta);

// Whether no key character was typed (empty or prompt blanks only; a plain
// text box that keeps blank keys asks only for one character).
bool sinClave(const QString& texto, bool blancosSonClave = false);

// The Qt input mask for the original's mask, with a blank prompt:
// "99" -> "00; ", ">??" -> ">aa; ", "AAA" -> "nnn; ".
QString mascaraQt(const QString& mascara);

}  // namespace catalogos
