#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "nucleo/TecleadoRehusado.h"
#include "support/SesionPorElPaso.h"

#include <QGroupBox>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

class GuardadoIncierto : public PruebaDePantalla {};

// The area's acceptance reaches the server, which commits it or not, and its
// answer is lost on the way back: the screen cannot know which, and says so.
// The clerk presses it again on the same screen: when it had been stored, he
// is told that his earlier store may have landed and to load the matter
// again, never that another user changed it; when it had not, it is stored now.
TEST_P(GuardadoIncierto, ElGuardadoQueSigueAUnoSinDesenlaceNoCulpaAOtroUsuario)
{
    const QString sinDesenlace =
        QStringLiteral("No se sabe si la operación se realizó: la conexión con la base de datos se perdió antes de que "
                       "contestara.\rAntes de repetirla, revise si los cambios ya quedaron guardados."
                       "\r\rDetalle para el administrador: ");
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const bool guardo : {true, false}) {
        const Llave llave = prueba::asuntoTurnado(conexion());
        entraComo("juridico", "002", QStringLiteral("Dirección Jurídica"));
        auto f = abre<FrmSeguimiento>(llave);
        f->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("Se atiende"));
        sesion.paso.pierdeLaRespuesta("COMMIT", guardo);
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        f->area->CmdNotificarAceptacionORechazo->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(ultimoMensaje().startsWith(sinDesenlace)) << ultimoMensaje().toStdString();
        EXPECT_EQ(columna(llave, "CveEstatusSegui"), guardo ? "ACEPTADO" : "TURNADOA");
        EXPECT_TRUE(f->area->CmdNotificarAceptacionORechazo->isEnabled());

        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        if (guardo) {
            dialogos->responde(Respuesta::Aceptar);
            f->area->CmdNotificarAceptacionORechazo->click();
            const QString esperado =
                "La operación de almacenar no se realizó.\r\rSu operación anterior sobre el asunto " + llave.folio +
                "/2026 pudo haber quedado guardada: la conexión con la base de datos se perdió antes de saberlo, y el "
                "asunto ya no está como usted lo cargó. Vuelva a cargarlo para ver cómo quedó.\r" +
                tecleadoRehusado::kSeConserva + "\r\rDetalle para el administrador: error 1004.";
            EXPECT_EQ(ultimoMensaje().toStdString(), esperado.toStdString());
            // What the first store wrote stays as it was, once.
            EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO");
            // Loaded again, the screen shows the matter as it is: accepted; the
            // comment typed for the decision is shown to be copied, not put back.
            f->CmdCambiarRegistro->click();
            dialogos->mensajes.clear();
            dialogos->responde(Respuesta::Aceptar);
            busca(*f, llave);
            EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
            EXPECT_EQ(ultimoMensaje().toStdString(),
                      "El asunto cambió y ya no admite lo que usted intentó guardar, así que no se volvió a poner "
                      "sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rAceptación del "
                      "turno:\rAceptar asunto\r\rComentario:\rSe atiende");
        } else {
            dialogos->responde(Respuesta::No);
            f->area->CmdNotificarAceptacionORechazo->click();
            ASSERT_EQ(dialogos->mensajes.size(), 2u);
            EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO");
            EXPECT_FALSE(f->area->CmdNotificarAceptacionORechazo->isEnabled());
        }
    }
}

INSTANCIA_EN_POSTGRES(GuardadoIncierto);

}  // namespace
