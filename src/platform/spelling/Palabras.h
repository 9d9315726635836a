#pragma once
#include <QList>
#include <QString>

// Splitting a text into the words a spell check looks at.
namespace ortografia {

// A stretch of a text: where it starts and how many characters it takes.
struct Tramo {
    int inicio = 0;
    int largo = 0;
    int fin() const { return inicio + largo; }
    bool operator==(const Tramo&) const = default;
};

// The words of the text from `desde` on: runs of letters (accented letters
// and ñ included, with their combining accents). A run that holds a digit
// (a number, "3er", "A12") is not a word; punctuation and blanks split words.
QList<Tramo> palabras(const QString& texto, int desde = 0);

// Words worth checking: acronyms written in capitals ("SCT", "QN") are not.
bool esRevisable(const QString& palabra);

// The sentence that holds the stretch: from after the previous sentence end
// (. ! ? or a line break) to its own end mark, without surrounding blanks.
Tramo oracionDe(const QString& texto, Tramo palabra);

}  // namespace ortografia
