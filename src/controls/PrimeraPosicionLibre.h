#pragma once

class QLineEdit;

// A masked box takes what is typed from its first free position: a click, or
// the focus coming in, past the characters already typed puts the cursor
// right after them, so digits typed into an empty box are never lost behind
// the mask's blanks. A click inside the typed characters keeps its place.
void cursorEnPrimeraPosicionLibre(QLineEdit* caja);
