#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

// Opening files and pages with the desktop, and printing. Tests record these
// instead of performing them.
namespace escritorio {

// Returns false when no application could open it: the desktop has none for
// its type, or its opener failed.
bool abreArchivo(const QString& ruta);
bool abrePagina(const QString& direccion);
// Whether the desktop has an application for the file's type: after a failed
// opening, tells a type nobody set up from an application that failed.
bool hayAplicacionPara(const QString& ruta);

// Whether a default printer exists, and printing on it: the painter callback
// draws the document on the printer it is given and answers false when it
// stopped before the end, which drops the job.
bool hayImpresora();
enum class Impresion { Hecha, SinImpresora, Detenida };
Impresion imprime(const QString& titulo, const std::function<bool(QPrinter&)>& dibuja);

// Tests: what would have been opened, and the titles of the jobs printed
// (drawn into a throwaway PDF file, so that the drawing runs as it would).
struct Registro {
    QStringList archivosAbiertos;
    QStringList paginasAbiertas;
    QStringList impresiones;
    bool hayImpresora = true;
    bool abrirFalla = false;    // makes abreArchivo and abrePagina answer that nothing could open it
    bool hayAplicacion = true;  // what hayAplicacionPara answers
};

// From here on, record instead of acting (tests); null goes back to acting.
void registra(Registro* registro);

}  // namespace escritorio
