#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;

// Opening files and pages with the desktop, and printing. Tests record these
// instead of performing them.
namespace escritorio {

// Returns false when no application could open it: the desktop has none for
// its type, or its opener failed.
bool abreArchivo(const QString& ruta);
bool abrePagina(const QString& direccion);

// Whether a default printer exists, and printing on it, the whole page: the
// callback draws the document on the printer it is given.
bool hayImpresora();
bool imprime(const QString& titulo, const std::function<void(QPagedPaintDevice&)>& dibuja);

struct Registro {
    QStringList archivosAbiertos;
    QStringList paginasAbiertas;
    QStringList impresiones;
    bool hayImpresora = true;
    bool abrirFalla = false;   // makes abreArchivo answer that nothing could open it
};

// From here on, record instead of acting (tests); null goes back to acting.
void registra(Registro* registro);

}  // namespace escritorio
