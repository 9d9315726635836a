#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// A spelling checker over one Hunspell dictionary (.aff and .dic pair).
namespace ortografia {

class Corrector {
public:
    // Loads the pair; when it cannot, valido() is false and error() says why.
    Corrector(const QString& archivoAff, const QString& archivoDic);
    ~Corrector();
    Corrector(const Corrector&) = delete;
    Corrector& operator=(const Corrector&) = delete;

    bool valido() const { return bool(hunspell_); }
    QString error() const { return error_; }

    // A word the dictionary cannot even spell in its own encoding is unknown.
    bool correcta(const QString& palabra) const;
    QStringList sugerencias(const QString& palabra) const;

private:
    bool codifica(const QString& palabra, std::string& salida) const;
    QString decodifica(const std::string& texto) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString codificacion_;
    QString error_;
};

// Replaces the folders searched for dictionaries (tests, unusual installations); an empty list gives
// the usual ones back. The loaded checker is dropped.
void fijaCarpetasDiccionarios(const QStringList& carpetas);

// The Spanish checker (Mexican Spanish when installed, else Spain's, else
// any other), loaded once. Null when none can be loaded, with the reason
// in *error; a failed load is tried again on the next call. While a
// preload runs, waits for it instead of loading a second time. Any thread.
std::shared_ptr<const Corrector> correctorEspaniol(QString* error);
// Starts loading the Spanish checker on a thread of its own and returns at
// once, so that the first spell check finds it ready (a large dictionary
// takes seconds on a busy machine).
void precargaCorrectorEspaniol();
// True once the checker is in memory.
bool correctorCargado();

}  // namespace ortografia
