/*
 * Splits text into the words a spell check looks at, and finds the sentence around a word, by
 * scanning character classes. palabras collects runs of letters, digits and combining marks, and
 * drops any run that holds a digit. esRevisable leaves out words written all in capitals.
 * oracionDe widens a word's stretch out to the nearest sentence marks or line breaks.
 */
#include "platform/spelling/Palabras.h"

namespace ortografia {

namespace {

bool esParteDePalabra(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool terminaOracion(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

bool esSaltoDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

}  // namespace

QList<Tramo> palabras(const QString& texto, int desde)
{
    QList<Tramo> r;
    const int n = int(texto.size());
    int i = qMax(0, desde);
    while (i < n) {
        // A run never starts on a combining mark, so a stray mark after a blank is skipped, while
        // marks inside a run stay part of the word.
        if (!esParteDePalabra(texto[i]) || texto[i].isMark()) {
            ++i;
            continue;
        }
        const int inicio = i;
        bool conDigito = false;
        while (i < n && esParteDePalabra(texto[i])) {
            conDigito = conDigito || texto[i].isNumber();
            ++i;
        }
        // The run is consumed whole either way. For "3er", conDigito turns true at '3', so nothing
        // is added.
        if (!conDigito)
            r.append({inicio, i - inicio});
    }
    return r;
}

bool esRevisable(const QString& palabra)
{
    int letras = 0;
    for (QChar c : palabra) {
        // Returns true at the first letter that is not upper case. An all-capital word passes only
        // with fewer than two letters: "SCT" counts 3 and fails, "A" passes.
        if (c.isLetter()) {
            ++letras;
            if (!c.isUpper())
                return true;
        }
    }
    return letras < 2;
}

Tramo oracionDe(const QString& texto, Tramo palabra)
{
    const int n = int(texto.size());
    int inicio = palabra.inicio;
    while (inicio > 0 && !terminaOracion(texto[inicio - 1]))
        --inicio;
    // Leading blanks are trimmed, but never past the word's own start.
    while (inicio < palabra.inicio && texto[inicio].isSpace())
        ++inicio;
    int fin = palabra.fin();
    while (fin < n && !terminaOracion(texto[fin]))
        ++fin;
    // A closing . ! or ? stays in the sentence, while a line break does not. For "mundo" in "Hola
    // mundo. Bien", the result is "Hola mundo.".
    if (fin < n && !esSaltoDeLinea(texto[fin]))
        ++fin;
    // Trailing blanks are trimmed, never cutting into the word.
    while (fin > palabra.fin() && texto[fin - 1].isSpace())
        --fin;
    return {inicio, fin - inicio};
}

}  // namespace ortografia
