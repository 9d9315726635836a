#pragma once

class QLineEdit;

// Turns each letter the user types into the box to upper case before it goes
// in (accented letters and "ñ" included); other characters pass unchanged.
// Text pasted into the box or set by the program keeps its case.
void mayusculasAlTeclear(QLineEdit* caja);
