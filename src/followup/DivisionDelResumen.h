#pragma once
#include <QString>
#include <QStringList>

namespace plantillas {

inline constexpr int PiezasDelResumen = 6;
inline constexpr int LargoDePieza = 250;

// The six pieces of a long text for consecutive template fields: each line
// break (CR LF, lone LF or lone CR) first becomes one blank; then the first
// 1500 characters are cut into pieces of 250, each without leading and
// trailing blanks. Pieces past the end of the text are empty.
QStringList DivideEnPiezas(const QString& texto);

}  // namespace plantillas
