#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "platform/db/Procedures.h"

#include <QGroupBox>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// The server's procedure of that name runs (its work committed, or undone)
// and its answer is lost on the way back, as when the link breaks at the
// commit: the workstation is told that it does not know whether it stored.
class RespuestaPerdida {
public:
    RespuestaPerdida(const QString& nombre, bool guarda) : nombre_(nombre), original_(*db::buscaProcedimiento(nombre))
    {
        const db::Procedimiento p = original_.procedimiento;
        db::registraProcedimiento(
            nombre,
            [p, guarda](db::Connection& c, db::Llamada& l) -> db::Recordset {
                if (guarda) {
                    db::Transaction t(c);
                    p(c, l);
                    t.commit();
                }
                throw db::Error(db::ErrorConexionPerdida, QStringLiteral("server closed the connection unexpectedly"))
                    .conDesenlaceIncierto();
            },
            guarda ? db::Acceso::Propia : db::Acceso::Escritura);
    }
    ~RespuestaPerdida() { db::registraProcedimiento(nombre_, original_.procedimiento, original_.acceso); }
    RespuestaPerdida(const RespuestaPerdida&) = delete;
    RespuestaPerdida& operator=(const RespuestaPerdida&) = delete;

private:
    QString nombre_;
    db::Registro original_;
};

class GuardadoIncierto : public PruebaDePantalla {};

// The area's acceptance is stored, or not, and the screen never learns which.
// The clerk presses it again on the same screen: when it had been stored, he
// is told that his earlier store may have landed and to load the matter
// again, never that another user changed it; when it had not, it is stored now.
TEST_P(GuardadoIncierto, ElGuardadoQueSigueAUnoSinDesenlaceNoCulpaAOtroUsuario)
{
    const QString sinDesenlace =
        QStringLiteral("No se sabe si la operación se realizó: la conexión con la base de datos se perdió antes de que "
                       "contestara.\rAntes de repetirla, revise si los cambios ya quedaron guardados."
                       "\r\rDetalle para el administrador: server closed the connection unexpectedly");
    for (const bool guardo : {true, false}) {
        const Llave llave = prueba::asuntoTurnado(conexion());
        entraComo("juridico", "002", QStringLiteral("Dirección Jurídica"));
        auto f = abre<FrmSeguimiento>(llave);
        f->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("Se atiende"));
        {
            const RespuestaPerdida perdida(QStringLiteral("TMQUAceptaRechaza"), guardo);
            dialogos->responde(Respuesta::Si);
            dialogos->responde(Respuesta::Aceptar);
            f->area->CmdNotificarAceptacionORechazo->click();
        }
        EXPECT_EQ(ultimoMensaje().toStdString(), sinDesenlace.toStdString()) << guardo;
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
                Generales::kTecleadoSeConserva + "\r\rDetalle para el administrador: error 1004.";
            EXPECT_EQ(ultimoMensaje().toStdString(), esperado.toStdString());
            // What the first store wrote stays as it was, once.
            EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO");
            // Loaded again, the screen shows the matter as it is: accepted.
            f->CmdCambiarRegistro->click();
            busca(*f, llave);
            EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
        } else {
            dialogos->responde(Respuesta::No);
            f->area->CmdNotificarAceptacionORechazo->click();
            ASSERT_EQ(dialogos->mensajes.size(), 2u);
            EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO");
            EXPECT_FALSE(f->area->CmdNotificarAceptacionORechazo->isEnabled());
        }
    }
}

INSTANCIA_EN_MOTORES(GuardadoIncierto);

}  // namespace
