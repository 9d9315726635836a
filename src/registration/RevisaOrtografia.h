#pragma once

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// F7 in a long-text box: the spell check runs on a copy of the box's text and
// the corrected text goes back only when the user finishes it. The wait panel
// (may be null) takes its legend through its LeyendaProceso property and is
// shown while the check runs. The text never grows past the box's limit: a
// line box's maxLength, or the limit given for a multi-line box (0: none).
// A rich text box gets its plain text back, so its formatting is lost.
void RevisaOrtografia(QLineEdit* caja, QWidget* panelEspera = nullptr);
void RevisaOrtografia(QTextEdit* caja, int longitudMaxima, QWidget* panelEspera = nullptr);
void RevisaOrtografia(QPlainTextEdit* caja, int longitudMaxima, QWidget* panelEspera = nullptr);
