#include "platform/desktop/Escritorio.h"

#include "platform/desktop/AbreConElEscritorio.h"

#include <QDesktopServices>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace escritorio {

namespace {
Registro*& registro()
{
    static Registro* r = nullptr;
    return r;
}
}  // namespace

void registra(Registro* r)
{
    registro() = r;
}

bool abreArchivo(const QString& ruta)
{
    if (Registro* r = registro()) {
        r->archivosAbiertos << ruta;
        return !r->abrirFalla;
    }
    return abreConElEscritorio(ruta);
}

bool abrePagina(const QString& direccion)
{
    if (Registro* r = registro()) {
        r->paginasAbiertas << direccion;
        return true;
    }
    return QDesktopServices::openUrl(QUrl(direccion));
}

bool hayImpresora()
{
    if (Registro* r = registro())
        return r->hayImpresora;
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool imprime(const QString& titulo, const std::function<void(QPagedPaintDevice&)>& dibuja)
{
    if (Registro* r = registro()) {
        if (!r->hayImpresora)
            return false;
        r->impresiones << titulo;
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter impresora(info, QPrinter::HighResolution);
    impresora.setFullPage(true);
    impresora.setDocName(titulo);
    dibuja(impresora);
    return true;
}

}  // namespace escritorio
