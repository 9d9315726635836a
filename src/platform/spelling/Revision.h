#pragma once
#include "platform/spelling/Palabras.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace ortografia {

class Corrector;

// A walk over the unknown words of a text, from its start to its end, that
// changes or skips each one. The text never grows past its limit.
class Revision {
public:
    // longitudMaxima 0 means no limit.
    Revision(const Corrector& corrector, QString texto, int longitudMaxima = 0);

    bool terminada() const { return actual_.largo == 0; }
    const QString& texto() const { return texto_; }
    int longitudMaxima() const { return longitudMaxima_; }

    // The unknown word at hand and the sentence that holds it.
    Tramo actual() const { return actual_; }
    QString palabra() const { return texto_.mid(actual_.inicio, actual_.largo); }
    Tramo oracion() const { return oracionDe(texto_, actual_); }
    QStringList sugerencias() const;

    // False, and nothing changed, when the change would pass the limit.
    bool cambia(const QString& por);
    // This and every later occurrence of the same word.
    bool cambiaTodas(const QString& por);
    void omite();
    void omiteTodas();

private:
    bool cabe(const QString& nuevo) const;
    void buscaDesde(int posicion);

    const Corrector& corrector_;
    QString texto_;
    int longitudMaxima_;
    Tramo actual_;
    QSet<QString> omitidas_;
};

}  // namespace ortografia
