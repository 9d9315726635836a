/*
 * Turns a template button into a saved and opened .docx document. The template is looked up by
 * button and opened from the program folder, and its field actions, computed for today's date, are
 * applied in order. The result is saved under a new name in the documents folder and handed to the
 * desktop. A wait panel is held for the whole action through a scoped guard. Any docx::Error is
 * turned into a Spanish message for the user and yields an empty path instead of propagating.
 */
#include "followup/LlenaPlantillaWord.h"

#include "followup/AccionesDePlantilla.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Escritorio.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/docx/Document.h"
#include "platform/docx/Error.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace plantillas {

namespace {

// Hides the wait panel however the action ends.
class Espera {
public:
    // Each callback is called only when set: the default PanelDeEspera holds empty std::functions,
    // and calling one of those would throw.
    explicit Espera(const PanelDeEspera& panel) : panel_(panel)
    {
        if (panel_.muestra)
            panel_.muestra(LeyendaGenerando);
    }
    // Runs on every way out of the enclosing scope, including the early return after a template
    // error.
    ~Espera()
    {
        if (panel_.oculta)
            panel_.oculta();
    }
    // Copying is forbidden so that oculta can never run twice for one muestra.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    // Held by reference, so the PanelDeEspera must outlive the guard. In LlenaPlantillaWord, it is
    // the caller's argument, which lasts for the whole call.
    const PanelDeEspera& panel_;
};

// The system's text; that no application for .docx documents is set up, when
// there is none; and where the document is.
QString TextoSinAplicacion(const QString& ruta, bool hayAplicacion)
{
    // Paragraphs are separated with "\r\r". The note about a missing .docx application goes
    // between the system's text and the saved path, and only when none is registered.
    QString texto = MensajeErrorWord + QStringLiteral("\r\r");
    if (!hayAplicacion)
        texto += QStringLiteral(
            "En este equipo no hay una aplicación configurada para abrir documentos .docx. Pida que le instalen una (LibreOffice Writer, por ejemplo).\r\r");
    return texto + QStringLiteral("El documento quedó guardado en:\r") + QDir::toNativeSeparators(ruta);
}

}  // namespace

// Maps each docx::Error kind to a sentence that names the template file and, for field errors, the
// field from e.detail().
QString TextoDelErrorDePlantilla(const docx::Error& e, const QString& archivo)
{
    const QString comillas = QStringLiteral("\"");
    switch (e.kind()) {
    case docx::Error::Kind::FileNotFound:
        return QStringLiteral("No se encontró la plantilla ") + comillas + archivo + comillas +
               QStringLiteral(" en la carpeta del programa.");
    case docx::Error::Kind::NotADocument:
        return QStringLiteral("La plantilla ") + comillas + archivo + comillas +
               QStringLiteral(" está dañada o no es un documento de Word.");
    case docx::Error::Kind::FieldNotFound:
        return QStringLiteral("La plantilla ") + comillas + archivo + comillas + QStringLiteral(" no tiene el campo ") +
               comillas + e.detail() + comillas + QLatin1Char('.');
    case docx::Error::Kind::DamagedField:
        return QStringLiteral("El campo ") + comillas + e.detail() + comillas + QStringLiteral(" de la plantilla ") +
               comillas + archivo + comillas + QStringLiteral(" está dañado.");
    case docx::Error::Kind::FieldNotInRow:
        return QStringLiteral("El campo ") + comillas + e.detail() + comillas + QStringLiteral(" de la plantilla ") +
               comillas + archivo + comillas + QStringLiteral(" no está en una fila numerada de una tabla.");
    // CannotSave falls out of the switch to the final return, as would any kind not listed. That
    // message names the configured documents folder, not the file's own path.
    case docx::Error::Kind::CannotSave: break;
    }
    return QStringLiteral("No se pudo guardar el documento en la carpeta ") + comillas +
           QDir::toNativeSeparators(ajustes::carpetaDocumentos()) + comillas + QLatin1Char('.');
}

bool MuestraWord(const QString& ruta)
{
    return escritorio::abreArchivo(ruta);
}

QString LlenaPlantillaWord(const QString& boton, const DatosDePlantilla& datos, const PanelDeEspera& espera)
{
    const Plantilla* plantilla = PlantillaDelBoton(boton);
    // Thrown before the wait panel is shown, so no panel is left on screen for a name with no
    // template.
    if (!plantilla)
        throw std::invalid_argument("no template button: " + boton.toStdString());

    // The panel stays up until this function returns, so it is still shown while EntregaDocumento
    // opens the document or shows its message.
    Espera panel(espera);
    QString ruta;
    try {
        // The template's file name is resolved against the program folder. A missing file surfaces
        // as a docx::Error that is caught below.
        docx::Document documento = docx::Document::open(QDir(ajustes::carpetaPrograma()).filePath(plantilla->archivo));
        // Actions are applied in the order the template's map and AccionesDePlantilla return them.
        // An action without text deletes the field, and an action with text, even empty text,
        // writes it.
        for (const AccionDeCampo& a : AccionesDePlantilla(*plantilla, datos, reloj::hoy())) {
            if (a.texto)
                documento.setField(a.campo, *a.texto);
            else
                documento.deleteField(a.campo);
        }
        // The new name starts from the template's base name without its extension, so
        // "PlantillaOficio01.dotx" gives "PlantillaOficio01". saveAsNew returns the full path it
        // used.
        ruta = documento.saveAsNew(ajustes::carpetaDocumentos(), QFileInfo(plantilla->archivo).completeBaseName());
    } catch (const docx::Error& e) {
        // The user is told what failed, and no document is saved or opened.
        Generales::MensajeError(TextoDelErrorDePlantilla(e, plantilla->archivo));
        return {};
    }

    // A document that was saved but could not be opened still yields empty text; it remains on
    // disk at ruta.
    return EntregaDocumento(ruta) ? ruta : QString();
}

bool EntregaDocumento(const QString& ruta)
{
    // True as soon as the desktop opens the file; no message is shown then.
    if (MuestraWord(ruta))
        return true;
    // The document stays where it was saved: the clerk opens it once there is an application for it.
    dialogos::mensaje({TextoSinAplicacion(ruta, escritorio::hayAplicacionPara(ruta)),
                       QStringLiteral("TramiqNV"),
                       dialogos::Icono::Ninguno,
                       dialogos::Botones::Aceptar,
                       {}});
    // Reached after the message, whether or not an application exists, since the message itself
    // tells the two cases apart.
    return false;
}

}  // namespace plantillas
