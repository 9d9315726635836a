#pragma once
#include "followup/DatosDePlantilla.h"

#include <QString>

namespace docx {
class Error;
}  // namespace docx
#include <functional>

namespace plantillas {

inline const QString LeyendaGenerando = QStringLiteral("Generando plantilla...");
inline const QString MensajeErrorWord = QStringLiteral("Error en la aplicación de Word");

// The screen's wait panel, shown while a document is made.
struct PanelDeEspera {
    std::function<void(const QString& leyenda)> muestra;
    std::function<void()> oculta;
};

// Fills the template of the clicked button (CmdPlantilla1 ... CmdPlantillaInteresado)
// with the matter's data, saves it under a new name in the generated-documents
// folder and opens it with the desktop's application for it. Returns the new
// document's path, or empty text when it could not be made or opened (the
// user has been told why). Throws std::invalid_argument for a name that is
// no template button.
QString LlenaPlantillaWord(const QString& boton, const DatosDePlantilla& datos, const PanelDeEspera& espera = {});

// Opens the document with the desktop; false when no application can.
bool MuestraWord(const QString& ruta);

// Opens a document just made from a template; when no application can, says
// so, and where the document stays, and returns false.
bool EntregaDocumento(const QString& ruta);

// What to tell the user when a template could not be read, filled or saved.
QString TextoDelErrorDePlantilla(const docx::Error& error, const QString& archivo);

}  // namespace plantillas
