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
#include <QLabel>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

class GuardadoIncierto : public PruebaDePantalla {};

// The area's acceptance reaches the server, which commits it or not, and its
// answer is lost on the way back: the screen cannot know which, and says so.
// The clerk presses it again on the same screen: when it had been stored, he
// is told so, nothing is stored again and the screen goes on as after the
// acceptance (what he changed since is shown to be copied); when it had not,
// it is stored now. Stored already, he is asked nothing before he is told.
// Never another user blamed, never his own comment offered "por si desea
// copiarlo" when the matter is loaded again.
TEST_P(GuardadoIncierto, ElGuardadoQueSigueAUnoSinDesenlaceNoCulpaAOtroUsuario)
{
    const QString sinDesenlace = QStringLiteral(
        "No se sabe si la aceptación del turno se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Notificar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ");
    struct Caso {
        const char* que;
        bool guardo;
        const char* comentarioDespues;  // typed after the lost answer, or null
    };
    const Caso casos[] = {
        {"llegó", true, nullptr},
        {"llegó y se cambió después", true, "Se atiende hoy mismo"},
        {"no llegó", false, nullptr},
    };
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const Caso& caso : casos) {
        const Llave llave = prueba::asuntoTurnado(conexion());
        entraComo("juridico", "002", QStringLiteral("Dirección Jurídica"));
        auto f = abre<FrmSeguimiento>(llave);
        f->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("Se atiende"));
        sesion.paso.pierdeLaRespuesta("COMMIT", caso.guardo);
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        f->area->CmdNotificarAceptacionORechazo->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << caso.que;
        EXPECT_TRUE(ultimoMensaje().startsWith(sinDesenlace)) << ultimoMensaje().toStdString();
        EXPECT_EQ(columna(llave, "CveEstatusSegui"), caso.guardo ? "ACEPTADO" : "TURNADOA") << caso.que;
        EXPECT_TRUE(f->area->CmdNotificarAceptacionORechazo->isEnabled()) << caso.que;
        if (caso.comentarioDespues)
            f->area->TxtComenAceptaRechazaTurno->setText(QString::fromUtf8(caso.comentarioDespues));

        // Stored already, nothing is asked before the notice, which comes over the screen as the store left it.
        dialogos->mensajes.clear();
        if (caso.guardo)
            dialogos->respondeTras(
                [&] {
                    EXPECT_EQ(f->LblMensajeAUsuario->text(), MensajeAceptado);
                    EXPECT_FALSE(f->area->CmdNotificarAceptacionORechazo->isEnabled());
                },
                Respuesta::Aceptar);
        else
            dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::No);  // no answer now
        f->area->CmdNotificarAceptacionORechazo->click();
        EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO") << caso.que;
        EXPECT_EQ(columna(llave, "ComenAceptaRechazaTurno"), "Se atiende") << caso.que;
        EXPECT_EQ(columna(llave, "Version"), "3") << caso.que;
        EXPECT_FALSE(f->area->CmdNotificarAceptacionORechazo->isEnabled()) << caso.que;
        EXPECT_EQ(f->area->TxtComenAceptaRechazaTurno->Text(), "Se atiende") << caso.que;
        EXPECT_EQ(f->LblMensajeAUsuario->text(), MensajeAceptado) << caso.que;
        EXPECT_EQ(dialogos->mensajes.back().texto.left(21), "Ha aceptado el turno.") << caso.que;
        ASSERT_EQ(dialogos->mensajes.size(), 2u) << caso.que;
        if (caso.guardo) {
            const QString guardada = "juridico\r\rLa aceptación del turno que usted envió antes para el asunto " +
                                     llave.folio + "/2026 sí quedó guardada.";
            EXPECT_EQ(
                dialogos->mensajes[0].texto,
                caso.comentarioDespues
                    ? guardada +
                          " Se muestra como quedó: lo que usted cambió después no se guardó. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rComentario:\r" +
                          QString::fromUtf8(caso.comentarioDespues)
                    : guardada + " No se guardó de nuevo.")
                << caso.que;
        } else {
            EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Pregunta) << caso.que;
        }

        // Loaded again, the screen shows the matter as it is, with nothing offered to copy.
        f->CmdCambiarRegistro->click();
        dialogos->mensajes.clear();
        busca(*f, llave);
        EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled()) << caso.que;
        EXPECT_TRUE(dialogos->mensajes.empty()) << caso.que;
    }
}

INSTANCIA_EN_POSTGRES(GuardadoIncierto);

}  // namespace
