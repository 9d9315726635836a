#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "nucleo/TecleadoRehusado.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <functional>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

const QString kJuridico = QStringLiteral("Dirección Jurídica");
const QString kCambio = QStringLiteral("Otro usuario cambió el asunto mientras usted lo atendía; vuelva a cargarlo.");

// A clerk of the area keeps the follow-up screen open while, from other
// workstations, a colleague stores a line of history and the receiving unit
// puts the matter back where the open screen can act on it again. What the
// open screen sends must not take the colleague's line away.
class HistoriaConcurrente : public PruebaDePantalla {
protected:
    void SetUp() override
    {
        PruebaDePantalla::SetUp();
        llave = prueba::asuntoTurnado(conexion());
        otra = otraConexion();
        entraComo("juridico", "002", kJuridico);
    }
    Sello sello(const char* usuario) const { return {QString::fromLatin1(usuario), ahora}; }
    QString historia() { return columna(llave, "Antecedentes"); }
    // The open screen's store is refused as stale, and the stored history stays.
    void esperaRechazo(const QString& guardada)
    {
        EXPECT_TRUE(ultimoMensaje().contains(kCambio)) << ultimoMensaje().toStdString();
        EXPECT_EQ(historia(), guardada);
    }

    Llave llave;
    std::unique_ptr<db::Connection> otra;
};

TEST_P(HistoriaConcurrente, UnaRespuestaDevueltaNoBorraLaDelCompanero)
{
    almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), true, ahora, QStringLiteral("Se atiende"),
                          QStringLiteral(" "), sello("obras"));
    auto vieja = abre<FrmSeguimiento>(llave);
    ASSERT_TRUE(vieja->area->CmdNotificarRespuesta->isEnabled());

    const QString primera =
        antecedentesConRespuesta(QStringLiteral(" "), kJuridico, ahora.date(), "Respuesta de Obras");
    almacenaRespuesta(*otra, prueba::leido(*otra, llave), QStringLiteral("OB/1"), ahora,
                      QStringLiteral("Respuesta de Obras"), primera, sello("obras"));
    almacenaTramite(*otra, prueba::leido(*otra, llave), ahora, QStringLiteral("Falta el anexo"), sello("qem"));
    ASSERT_EQ(columna(llave, "CveEstatusAsunto"), "TRAMITAREA");

    vieja->area->TxtResumenRespuesta->setText(QStringLiteral("Respuesta vieja"));
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    vieja->area->CmdNotificarRespuesta->click();
    esperaRechazo(primera);
    EXPECT_TRUE(ultimoMensaje().contains(tecleadoRehusado::kSeConserva)) << ultimoMensaje().toStdString();
    EXPECT_EQ(columna(llave, "ResumenRespuesta"), "Respuesta de Obras");
    EXPECT_EQ(columna(llave, "CveEstatusAsunto"), "TRAMITAREA");
    // The same screen, on the matter looked up again, gives back what was typed.
    vieja->CmdCambiarRegistro->click();
    busca(*vieja, llave);
    EXPECT_EQ(vieja->area->TxtResumenRespuesta->Text(), QStringLiteral("Respuesta vieja"));
    EXPECT_TRUE(vieja->area->CmdNotificarRespuesta->isEnabled());

    // Loaded again, the screen adds its line after the colleague's.
    auto nueva = abre<FrmSeguimiento>(llave);
    nueva->area->TxtResumenRespuesta->setText(QStringLiteral("Con el anexo"));
    dialogos->responde(Respuesta::Si);
    nueva->area->CmdNotificarRespuesta->click();
    // The line is dated by the server's clock, as the response is.
    const QDate dia = prueba::leeAsunto(conexion(), llave).fecha(QStringLiteral("FechaRespuesta")).date();
    EXPECT_EQ(historia(), antecedentesConRespuesta(primera, kJuridico, dia, "Con el anexo"));
    EXPECT_EQ(columna(llave, "CveEstatusAsunto"), "ENTRAMITE");
}

TEST_P(HistoriaConcurrente, UnRechazoTrasUnNuevoTurnoNoBorraElAnterior)
{
    auto vieja = abre<FrmSeguimiento>(llave);
    ASSERT_TRUE(vieja->area->CmdNotificarAceptacionORechazo->isEnabled());

    const QString primera = antecedentesConRechazo(QStringLiteral(" "), kJuridico, ahora.date(), "No nos toca");
    almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), false, ahora, QStringLiteral("No nos toca"), primera,
                          sello("obras"));
    prueba::turnaAsunto(*otra, llave, false);
    ASSERT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");

    vieja->area->OptAsuntoRechazado->setChecked(true);
    vieja->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("Tampoco"));
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    vieja->area->CmdNotificarAceptacionORechazo->click();
    esperaRechazo(primera);
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");

    auto nueva = abre<FrmSeguimiento>(llave);
    nueva->area->OptAsuntoRechazado->setChecked(true);
    nueva->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("Tampoco"));
    dialogos->responde(Respuesta::Si);
    nueva->area->CmdNotificarAceptacionORechazo->click();
    EXPECT_EQ(historia(), antecedentesConRechazo(primera, kJuridico, ahora.date(), "Tampoco"));
}

// The receiving unit's screen shows an answer; meanwhile a colleague sends it
// back and the area answers again. Neither concluding nor sending back may
// then act on an answer the evaluator never saw.
TEST_P(HistoriaConcurrente, UnaEvaluacionNoSeHaceSobreUnaRespuestaQueNoVio)
{
    const struct {
        const char* accion;
        std::function<void(FrmSeguimiento&)> evalua;
    } casos[] = {
        {"concluir",
         [](FrmSeguimiento& f) {
             f.area->OptFavorable->setChecked(true);
             f.area->TxtComenActEdoAsunto->setText(QStringLiteral("Bien atendido"));
             f.area->CmdConcluir->click();
         }},
        {"devolver",
         [](FrmSeguimiento& f) {
             f.area->ChkConcluir->setChecked(false);
             f.area->TxtComenActEdoAsunto->setText(QStringLiteral("Otra vez sin anexo"));
             f.area->CmdTramite->click();
         }},
    };
    entraComo("qem", "012", QStringLiteral("Unidad Receptora"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.accion);
        const Llave asunto = prueba::asuntoTurnado(conexion());
        const struct {
            QString referencia;
            QString resumen;
        } primera{QStringLiteral("OB/1"), QStringLiteral("Respuesta de Obras")};
        almacenaAceptaRechaza(*otra, prueba::leido(*otra, asunto), true, ahora, QStringLiteral("Se atiende"),
                              QStringLiteral(" "), sello("obras"));
        // Answered a minute ago by the server's clock, which the conclusion date is compared with.
        const QDateTime respondida = conexion().GetDate().addSecs(-60);
        almacenaRespuesta(*otra, prueba::leido(*otra, asunto), primera.referencia, respondida, primera.resumen,
                          QStringLiteral(" "), sello("obras"));
        auto vieja = abre<FrmSeguimiento>(asunto);
        ASSERT_TRUE(vieja->area->FraEstadoAsunto->isEnabled());

        almacenaTramite(*otra, prueba::leido(*otra, asunto), ahora, QStringLiteral("Falta el anexo"), sello("qem"));
        almacenaRespuesta(*otra, prueba::leido(*otra, asunto), QStringLiteral("OB/2"), respondida,
                          QStringLiteral("Con el anexo"), QStringLiteral(" "), sello("obras"));

        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        caso.evalua(*vieja);
        EXPECT_TRUE(ultimoMensaje().contains(kCambio)) << ultimoMensaje().toStdString();
        EXPECT_EQ(columna(asunto, "CveEstatusSegui"), "CONRESPUESTA");
        EXPECT_EQ(columna(asunto, "CveEstatusAsunto"), "ENTRAMITE");
        EXPECT_EQ(columna(asunto, "ResumenRespuesta"), "Con el anexo");
        EXPECT_EQ(columna(asunto, "ComenActEdoAsunto"), "Falta el anexo");

        // Loaded again, the new answer is evaluated.
        auto nueva = abre<FrmSeguimiento>(asunto);
        dialogos->responde(Respuesta::Si);
        caso.evalua(*nueva);
        EXPECT_EQ(columna(asunto, "CveEstatusAsunto"),
                  QString::fromLatin1(caso.accion) == "concluir" ? "CONCLUIDO" : "TRAMITAREA");
    }
}

INSTANCIA_EN_MOTORES(HistoriaConcurrente);

}  // namespace
