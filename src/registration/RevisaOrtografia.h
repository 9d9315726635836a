#pragma once

class MensajeTemporal;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// F7 in a long-text box: the spell check runs on a copy of the box's text and
// the corrected text goes back only when the user finishes it. The screen's
// wait panel (may be null) is shown while the check runs. The text never
// grows past the box's limit: a line box's maxLength, or the limit given for
// a multi-line box (0: none). A rich text box gets its plain text back, so
// its formatting is lost.
void RevisaOrtografia(QLineEdit* caja, MensajeTemporal* espera = nullptr);
void RevisaOrtografia(QTextEdit* caja, int longitudMaxima, MensajeTemporal* espera = nullptr);
void RevisaOrtografia(QPlainTextEdit* caja, int longitudMaxima, MensajeTemporal* espera = nullptr);
