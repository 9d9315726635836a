#include "controls/EjecutaReporte.h"

#include "controls/FrmVerReporte.h"
#include "controls/LecturaEnEspera.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/desktop/Escritorio.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Reporte.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <memory>

namespace {

const QString kAyuda = QStringLiteral(
    "El tiempo de respuesta depende de la capacidad de su pc, del tráfico en la red y de los criterios seleccionados. ;)");

// The report file is one name in the program's folder, never a path.
QString rutaDeReporte(const QString& archivo)
{
    QString nombre = archivo.trimmed();
    while (nombre.startsWith('\\') || nombre.startsWith('/'))
        nombre.remove(0, 1);
    if (nombre.isEmpty() || nombre == QLatin1String("..") || nombre.contains('\\') || nombre.contains('/'))
        throw reportes::Error(reportes::ErrorArchivo,
                              QStringLiteral("El nombre del reporte %1 no es válido.").arg(archivo));
    return QDir(ajustes::carpetaPrograma()).filePath(nombre);
}

const QString kGenerando = QStringLiteral("Generando reporte....");

// The wait panel, for as long as it lives.
class PanelVisible {
public:
    explicit PanelVisible(MensajeTemporal* espera) : espera_(espera)
    {
        if (espera_)
            espera_->muestra(kGenerando);
    }
    ~PanelVisible() { termina(); }
    PanelVisible(const PanelVisible&) = delete;
    PanelVisible& operator=(const PanelVisible&) = delete;

    void termina()
    {
        if (espera_)
            espera_->oculta();
        espera_ = nullptr;
    }

private:
    MensajeTemporal* espera_;
};

// The panel and the status-bar hint while the report is prepared.
class Preparacion {
public:
    explicit Preparacion(MensajeTemporal* espera) : panel_(espera) { Generales::MuestraEnBarraEstado(kAyuda); }
    ~Preparacion() { termina(); }
    Preparacion(const Preparacion&) = delete;
    Preparacion& operator=(const Preparacion&) = delete;

    void termina()
    {
        if (terminada_)
            return;
        terminada_ = true;
        panel_.termina();
        Generales::MuestraEnBarraEstado(QString());
    }

private:
    PanelVisible panel_;
    bool terminada_ = false;
};

// The report with its data read and its first page laid out; none when the
// clerk stopped the read or the count (nothing more is shown then).
std::shared_ptr<reportes::Composicion> abreConEspera(const QString& archivo, const reportes::Seleccion& seleccion,
                                                     MensajeTemporal* espera)
{
    std::shared_ptr<reportes::Composicion> reporte;
    {
        LecturaEnEspera lectura(Generales::conexion(), espera);
        try {
            reporte = reportes::abreReporte(Generales::conexion(), rutaDeReporte(archivo), seleccion);
        } catch (const db::Error&) {
            if (lectura.cancelada())
                return nullptr;
            throw;
        }
        // Stopped as the answer came: what was asked is still not shown.
        if (lectura.cancelada())
            return nullptr;
    }
    // A grouped report gathers its rows first: in slices, as the rest of the count.
    if (!CuentaPaginas(*reporte, espera, 1))
        return nullptr;
    return reporte;
}

}  // namespace

QString TextoErrorReporte(int numero, const QString& descripcion)
{
    return QStringLiteral(
               "No es posible imprimir el reporte. Por favor anota el error y verificalo con el personal de informática antes de intentarlo nuevamente.") +
           Generales::DosEnter + QString::number(numero) + QLatin1Char(' ') + descripcion;
}

void MuestraErrorReporte(const reportes::Error& e)
{
    if (reportes::esDelReporte(e)) {
        Generales::MensajeError(TextoErrorReporte(e.number(), e.description()));
        return;
    }
    // The database's own words go to the administrator only.
    Generales::MensajeError(QStringLiteral("No es posible imprimir el reporte.") + Generales::DosEnter +
                            Generales::ExplicacionBD(e).value_or(explicaErrorBD::explicaInesperado(e)));
}

bool CuentaPaginas(reportes::Composicion& reporte, MensajeTemporal* espera, int paginas)
{
    AvanceEnEspera avance(espera);
    // In short slices, the panel told before each: between two it repaints and the windows with it.
    while (!reporte.completa() && reporte.paginasConocidas() < paginas) {
        // While rows are still read their total is not known: the panel says how many came.
        const bool leidas = reporte.datosCompletos();
        if (!avance.avanza(reporte.filasContadas(), leidas ? reporte.totalFilas() : 0,
                           !leidas ? QStringLiteral("Contando páginas: %1 filas leídas").arg(reporte.totalFilas())
                           : reporte.agrupando() ? QStringLiteral("Agrupando las filas: %p %")
                                                 : QStringLiteral("Contando páginas: %p %")))
            return false;
        reporte.cuentaDurante(reportes::kTramoDeConteo, paginas);
    }
    return true;
}

bool ImprimeReporte(reportes::Composicion& reporte, MensajeTemporal* espera)
{
    if (!escritorio::hayImpresora()) {
        Generales::MensajeError(QStringLiteral(
            "No hay una impresora predeterminada en este equipo; el reporte no se imprimió. Puede verlo en pantalla."));
        return false;
    }
    PanelVisible panel(espera);
    if (!CuentaPaginas(reporte, espera))
        return false;
    AvanceEnEspera avance(espera);
    const int total = reporte.paginasConocidas();
    const auto pagina = [&reporte](int i) { return reporte.pagina(i); };
    const auto sigue = [&avance, total](int hechas) {
        return avance.avanza(hechas, total, QStringLiteral("Imprimiendo página %v de %m"));
    };
    return escritorio::imprime(reporte.hoja().titulo, [&](QPrinter& impresora) {
               // A job stopped halfway is dropped while it is still open: nothing of it is printed.
               return reportes::dibujaPaginas(impresora, reporte.hoja(), total, pagina, [&](int hechas) {
                   if (sigue(hechas))
                       return true;
                   impresora.abort();
                   return false;
               });
           }) == escritorio::Impresion::Hecha;
}

QString EjecutaReporte(const QString& archivo, const reportes::Seleccion& seleccion, MensajeTemporal* espera)
{
    // A click queued while the panel was painted must not start a second run.
    static bool enCurso = false;
    if (enCurso)
        return {};
    enCurso = true;
    const std::unique_ptr<bool, void (*)(bool*)> libera(&enCurso, [](bool* b) { *b = false; });
    Preparacion preparacion(espera);
    QString destino;
    try {
        // The data read and the first page laid out: the rest waits for what the user answers.
        std::shared_ptr<reportes::Composicion> reporte = abreConEspera(archivo, seleccion, espera);
        preparacion.termina();
        if (reporte)
            destino = Generales::ImpresoraOPantalla();
        if (destino == QLatin1String("Impresora")) {
            ImprimeReporte(*reporte, espera);
        } else if (destino == QLatin1String("Pantalla")) {
            FrmVerReporte vista(espera ? espera->window() : nullptr);
            vista.CRViewer1->setReportSource(std::move(reporte));
            dialogos::modal(vista);
        }
    } catch (const db::Error& e) {
        // Database and template failures alike.
        preparacion.termina();
        MuestraErrorReporte(e);
    }
    // What the run held (its data, its pages) goes back to the system now.
    memoria::devuelve();
    return destino;
}
