#include "controls/EjecutaReporte.h"

#include "controls/FrmVerReporte.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/desktop/Escritorio.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Reporte.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <memory>

namespace {

const QString kAyuda = QStringLiteral(
    "El tiempo de respuesta depende de la capacidad de su pc, del tráfico en la red y de los criterios "
    "seleccionados. ;)");

// The report file is one name in the program's folder, never a path.
QString rutaDeReporte(const QString& archivo)
{
    QString nombre = archivo.trimmed();
    while (nombre.startsWith('\\') || nombre.startsWith('/'))
        nombre.remove(0, 1);
    if (nombre.isEmpty() || nombre == QLatin1String("..") || nombre.contains('\\') || nombre.contains('/'))
        throw reportes::Error(reportes::ErrorArchivo, QStringLiteral("El nombre del reporte %1 no es válido.").arg(archivo));
    return QDir(ajustes::carpetaPrograma()).filePath(nombre);
}

class Preparacion {
public:
    explicit Preparacion(MensajeTemporal* espera) : espera_(espera)
    {
        Generales::MuestraEnBarraEstado(kAyuda);
        if (espera_)
            espera_->muestra(QStringLiteral("Generando reporte...."));
    }
    ~Preparacion() { termina(); }
    Preparacion(const Preparacion&) = delete;
    Preparacion& operator=(const Preparacion&) = delete;

    void termina()
    {
        if (terminada_)
            return;
        terminada_ = true;
        if (espera_)
            espera_->oculta();
        Generales::MuestraEnBarraEstado(QString());
    }

private:
    MensajeTemporal* espera_;
    bool terminada_ = false;
};

}  // namespace

QString TextoErrorReporte(int numero, const QString& descripcion)
{
    return QStringLiteral("No es posible imprimir el reporte. Por favor anota el error y verificalo con el personal "
                          "de informática antes de intentarlo nuevamente.") +
           Generales::DosEnter + QString::number(numero) + QLatin1Char(' ') + descripcion;
}

bool ImprimeReporte(const reportes::Documento& documento)
{
    const bool impreso = escritorio::imprime(documento.titulo, [&documento](QPagedPaintDevice& impresora) {
        reportes::dibujaDocumento(impresora, documento);
    });
    if (!impreso)
        Generales::MensajeError(QStringLiteral("No hay una impresora predeterminada en este equipo; el reporte no se "
                                               "imprimió. Puede verlo en pantalla."));
    return impreso;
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
        auto documento = std::make_shared<const reportes::Documento>(
            reportes::generaReporte(Generales::conexion(), rutaDeReporte(archivo), seleccion));
        preparacion.termina();
        destino = Generales::ImpresoraOPantalla();
        if (destino == QLatin1String("Impresora")) {
            ImprimeReporte(*documento);
        } else if (destino == QLatin1String("Pantalla")) {
            FrmVerReporte vista(espera ? espera->window() : nullptr);
            vista.CRViewer1->setReportSource(documento);
            dialogos::modal(vista);
        }
    } catch (const db::Error& e) {
        // Database and template failures alike.
        preparacion.termina();
        if (const auto explicacion = Generales::ExplicacionBD(e))
            Generales::MensajeError(QStringLiteral("No es posible imprimir el reporte.") + Generales::DosEnter +
                                    *explicacion);
        else
            Generales::MensajeError(TextoErrorReporte(e.number(), e.description()));
    }
    return destino;
}
