/*
 * Gives the print notice of the security screens: it asks where to print, then shows one fixed
 * text chosen by the answer, with only an accept button.
 */
#include "security/AccesoSeguridad.h"

#include "nucleo/Generales.h"
#include "platform/dialogs/Dialogos.h"

namespace accesoSeguridad {

const QStringList& avisosSinReporte()
{
    static const QStringList avisos = {QStringLiteral("Reporet en Impresora"), QStringLiteral("Reporte en Pantalla"),
                                       QStringLiteral("Cancelar: No se imprime nada")};
    return avisos;
}

void AvisoDeImpresion()
{
    const QString respuesta = Generales::ImpresoraOPantalla();
    // Any answer other than "Impresora" or "Pantalla", such as a cancel, picks the third text.
    const int i = respuesta == QLatin1String("Impresora") ? 0 : respuesta == QLatin1String("Pantalla") ? 1 : 2;
    dialogos::mensaje({avisosSinReporte()[i], QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno,
                       dialogos::Botones::Aceptar, {}});
}

}  // namespace accesoSeguridad
