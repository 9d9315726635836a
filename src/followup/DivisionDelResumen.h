#pragma once
#include <QString>
#include <QStringList>

namespace plantillas {

inline constexpr int PiezasDelResumen = 6;
inline constexpr int LargoDePieza = 250;

// The six pieces of a long text for consecutive template fields, which read
// one after another exactly as the text does: each line break (CR LF, lone LF
// or lone CR) first becomes one blank and the text loses the blanks at its two
// ends; then its first 1500 characters are cut into pieces of 250. A cut keeps
// the blanks on both sides of it, so no two words run together. Pieces past
// the end of the text are empty.
QStringList DivideEnPiezas(const QString& texto);

// The text as a letter quotes it inside its own sentence, which the letter
// closes itself: without the blanks at its two ends (any a clerk can leave:
// spaces, tabs, no-break spaces, line breaks, and characters that show
// nothing, a zero-width space or a byte-order mark pasted in), which would
// stand inside the quotes, and without the period that ends it, which would
// read "…centro.”." there. An ellipsis ("...") stays.
QString ParaCitar(const QString& texto);

}  // namespace plantillas
