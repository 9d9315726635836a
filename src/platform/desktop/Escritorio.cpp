/*
 * Routes file and page opening, the check for an application, and printing either to the desktop
 * or into a Registro that a test set with registra. Each entry point reads that pointer first. The
 * record's flags decide the answers, and its lists collect what was asked. Under a record,
 * printing still draws into a temporary PDF.
 */
#include "platform/desktop/Escritorio.h"

#include "platform/desktop/AbreConElEscritorio.h"
#include "platform/desktop/SegundoPlano.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace escritorio {

namespace {
Registro*& registro()
{
    // One pointer for the whole process, not owned here: the test's Registro must outlive it until
    // registra(nullptr).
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
        // The path is recorded even when abrirFalla makes the answer false.
        return !r->abrirFalla;
    }
    return abreConElEscritorio(ruta);
}

bool abrePagina(const QString& direccion)
{
    if (Registro* r = registro()) {
        r->paginasAbiertas << direccion;
        return !r->abrirFalla;
    }
    return abrePaginaConElEscritorio(direccion);
}

bool hayAplicacionPara(const QString& ruta)
{
    if (Registro* r = registro())
        return r->hayAplicacion;
    // The path is made absolute here, against the caller's current directory, before the work
    // leaves for segundoPlano::calcula.
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    return segundoPlano::calcula([absoluta] { return !aplicacionPredeterminada(absoluta).isEmpty(); });
}

bool hayImpresora()
{
    if (Registro* r = registro())
        return r->hayImpresora;
    return !QPrinterInfo::defaultPrinter().isNull();
}

Impresion imprime(const QString& titulo, const std::function<bool(QPrinter&)>& dibuja)
{
    if (Registro* r = registro()) {
        if (!r->hayImpresora)
            return Impresion::SinImpresora;
        // The temporary folder and its PDF are removed when carpeta goes out of scope. The title
        // is recorded only when the drawing finished.
        QTemporaryDir carpeta;
        QPrinter pdf(QPrinter::ScreenResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(carpeta.filePath(QStringLiteral("impresion.pdf")));
        if (!dibuja(pdf))
            return Impresion::Detenida;
        r->impresiones << titulo;
        return Impresion::Hecha;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return Impresion::SinImpresora;
    QPrinter impresora(info, QPrinter::HighResolution);
    // With full page on, the callback draws relative to the paper's corner rather than the
    // printable area.
    impresora.setFullPage(true);
    impresora.setDocName(titulo);
    return dibuja(impresora) ? Impresion::Hecha : Impresion::Detenida;
}

}  // namespace escritorio
