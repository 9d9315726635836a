/*
 * Walks a text's unknown words in order. buscaDesde moves actual_ to the next word that is worth
 * checking, not skipped for good and not known to the Corrector, or else to an empty stretch at
 * the end, which terminada reads as done. Every change or skip restarts that search just past the
 * stretch it handled.
 */
#include "platform/spelling/Revision.h"

#include "platform/spelling/Corrector.h"

namespace ortografia {

Revision::Revision(const Corrector& corrector, QString texto, int longitudMaxima)
    : corrector_(corrector), texto_(std::move(texto)), longitudMaxima_(qMax(0, longitudMaxima))
{
    buscaDesde(0);
}

QStringList Revision::sugerencias() const
{
    return terminada() ? QStringList() : corrector_.sugerencias(palabra());
}

// With a limit of 10 and a text already 12 long, a change to 11 passes and a change to 13 fails.
bool Revision::cabe(const QString& nuevo) const
{
    // A text that already came too long may still shrink.
    return longitudMaxima_ == 0 || nuevo.size() <= longitudMaxima_ || nuevo.size() <= texto_.size();
}

bool Revision::cambia(const QString& por)
{
    if (terminada())
        return true;
    QString nuevo = texto_;
    nuevo.replace(actual_.inicio, actual_.largo, por);
    if (!cabe(nuevo))
        return false;
    texto_ = nuevo;
    // The search resumes after the replacement, so the new word is not checked again.
    buscaDesde(actual_.inicio + int(por.size()));
    return true;
}

bool Revision::cambiaTodas(const QString& por)
{
    if (terminada())
        return true;
    const QString anterior = palabra();
    QString nuevo = texto_;
    // Only words from the current one on are taken, so earlier occurrences keep their spelling.
    const QList<Tramo> tramos = palabras(texto_, actual_.inicio);
    // From the end backwards, so that the earlier positions stay valid.
    for (auto t = tramos.crbegin(); t != tramos.crend(); ++t) {
        // Matches are read from texto_, which stays unchanged during the loop, and only whole
        // words equal to the current one are replaced.
        if (QStringView(texto_).mid(t->inicio, t->largo) == anterior)
            nuevo.replace(t->inicio, t->largo, por);
    }
    if (!cabe(nuevo))
        return false;
    texto_ = nuevo;
    buscaDesde(actual_.inicio + int(por.size()));
    return true;
}

void Revision::omite()
{
    if (!terminada())
        buscaDesde(actual_.fin());
}

void Revision::omiteTodas()
{
    if (terminada())
        return;
    // omitidas_ holds the exact text, so the same word with other capitals still stops the walk.
    omitidas_.insert(palabra());
    buscaDesde(actual_.fin());
}

void Revision::buscaDesde(int posicion)
{
    for (const Tramo& t : palabras(texto_, posicion)) {
        const QString w = texto_.mid(t.inicio, t.largo);
        if (esRevisable(w) && !omitidas_.contains(w) && !corrector_.correcta(w)) {
            actual_ = t;
            return;
        }
    }
    // A zero-length stretch at the text's end marks the walk as finished.
    actual_ = {int(texto_.size()), 0};
}

}  // namespace ortografia
