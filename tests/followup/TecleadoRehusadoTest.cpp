#include "nucleo/TecleadoRehusado.h"
#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosFuncionario.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/PanelSeguimientoSP.h"
#include "registration/EntregaFisica.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

const QString kJuridico = QStringLiteral("Dirección Jurídica");
const QString kCambio = QStringLiteral("Otro usuario cambió el asunto mientras usted lo atendía; vuelva a cargarlo.");
const QString kNoDevuelto = QStringLiteral("El asunto cambió y ya no admite lo que usted intentó guardar");

// A clerk's store on the follow-up screen is refused because the matter
// changed meanwhile; looked up again on the same screen, what the clerk chose
// comes back with what was typed, and the next store records exactly that.
class TecleadoRehusado : public PruebaDePantalla {
protected:
    void SetUp() override
    {
        PruebaDePantalla::SetUp();
        otra = otraConexion();
    }
    // The receiving unit records the physical delivery from another
    // workstation: the matter's version moves on, its state does not.
    void entregaOtro(const Llave& llave)
    {
        ASSERT_EQ(ActualizaFechaEntregaFisica(*otra, llave.folio, llave.anio, ahora.date()), 1);
    }
    // The store is refused, promising that what was typed is kept.
    void guardaRehusado(const std::function<void()>& guarda)
    {
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        EXPECT_TRUE(ultimoMensaje().contains(kCambio)) << ultimoMensaje().toStdString();
        EXPECT_TRUE(ultimoMensaje().contains(tecleadoRehusado::kSeConserva)) << ultimoMensaje().toStdString();
    }
    // "Rechazar asunto" with its comment, refused for the delivery recorded meanwhile.
    void rechazaRehusado(FrmSeguimiento& f, const Llave& llave, const QString& comentario)
    {
        entregaOtro(llave);
        f.area->OptAsuntoRechazado->setChecked(true);
        f.area->TxtComenAceptaRechazaTurno->setText(comentario);
        guardaRehusado([&] { f.area->CmdNotificarAceptacionORechazo->click(); });
    }
    void recarga(FrmSeguimiento& f, const Llave& llave)
    {
        f.CmdCambiarRegistro->click();
        busca(f, llave);
    }
    Sello sello(const char* usuario) const { return {QString::fromLatin1(usuario), ahora}; }
    // A matter of the legal area, accepted and answered a minute ago by the server's clock.
    Llave respondido()
    {
        const Llave llave = prueba::asuntoTurnado(conexion());
        almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), true, ahora, QStringLiteral("Se atiende"),
                              QStringLiteral(" "), sello("juridico"));
        almacenaRespuesta(*otra, prueba::leido(*otra, llave), QStringLiteral("OB/1"), conexion().GetDate().addSecs(-60),
                          QStringLiteral("Se envió el oficio"), QStringLiteral(" "), sello("juridico"));
        return llave;
    }

    std::unique_ptr<db::Connection> otra;
};

// The walk of the issue: "Rechazar asunto" with its comment, refused, looked
// up again, and stored as a rejection with that comment.
TEST_P(TecleadoRehusado, UnRechazoRehusadoVuelveComoRechazoYSeGuardaAsi)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    entraComo("juridico", "002", kJuridico);
    auto f = abre<FrmSeguimiento>(llave);
    rechazaRehusado(*f, llave, QStringLiteral("No corresponde a esta área"));

    recarga(*f, llave);
    EXPECT_TRUE(f->area->OptAsuntoRechazado->isChecked());
    EXPECT_FALSE(f->area->OptAsuntoAceptado->isChecked());
    EXPECT_EQ(f->area->TxtComenAceptaRechazaTurno->Text(), QStringLiteral("No corresponde a esta área"));
    EXPECT_TRUE(f->area->CmdNotificarAceptacionORechazo->isEnabled());

    dialogos->responde(Respuesta::Si);
    f->area->CmdNotificarAceptacionORechazo->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "RECHAZADO");
    EXPECT_EQ(columna(llave, "AsuntoAceptado"), "NO");
    EXPECT_EQ(columna(llave, "ComenAceptaRechazaTurno"), "No corresponde a esta área");
}

// A rejection refused and never looked up again is shown to be copied when
// the screen closes, the choice with its comment.
TEST_P(TecleadoRehusado, UnRechazoRehusadoSeMuestraAlCerrarSinVolverACargarlo)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    entraComo("juridico", "002", kJuridico);
    auto f = abre<FrmSeguimiento>(llave);
    rechazaRehusado(*f, llave, QStringLiteral("No corresponde a esta área"));

    dialogos->responde(Respuesta::Aceptar);
    f->CmdCerrar->click();
    EXPECT_EQ(
        ultimoMensaje(),
        "Usted cerró el módulo antes de volver a cargar el asunto " + llave.folio +
            "/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rAceptación del turno:\rRechazar asunto\r\rComentario:\rNo corresponde a esta área")
        << ultimoMensaje().toStdString();
}

// Two matters rejected one after the other on one screen, each refused
// because its delivery was recorded meanwhile from another workstation.
class DosRechazosRehusados : public TecleadoRehusado {
protected:
    void SetUp() override
    {
        TecleadoRehusado::SetUp();
        entraComo("juridico", "002", kJuridico);
        for (Rechazo& r : rechazos)
            r.llave = prueba::asuntoTurnado(conexion());
        f = abre<FrmSeguimiento>(rechazos[0].llave);
        for (const Rechazo& r : rechazos) {
            if (&r != rechazos)
                recarga(*f, r.llave);
            rechazaRehusado(*f, r.llave, r.comentario);
        }
    }
    struct Rechazo {
        QString comentario;
        Llave llave;
    } rechazos[2] = {{QStringLiteral("No corresponde a esta área"), {}},
                     {QStringLiteral("Corresponde a la delegación"), {}}};
    std::unique_ptr<FrmSeguimiento> f;
};

// The second refusal keeps the first: each matter looked up again gets its own typing back.
TEST_P(DosRechazosRehusados, CadaAsuntoRecibeLoQueSeTecleoParaEl)
{
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.comentario.toStdString());
        const auto mensajes = dialogos->mensajes.size();
        recarga(*f, r.llave);
        EXPECT_TRUE(f->area->OptAsuntoRechazado->isChecked());
        EXPECT_EQ(f->area->TxtComenAceptaRechazaTurno->Text(), r.comentario);
        EXPECT_TRUE(f->area->CmdNotificarAceptacionORechazo->isEnabled());
        EXPECT_EQ(dialogos->mensajes.size(), mensajes);
    }
    // Put back once: closing now has nothing left to show.
    const auto mensajes = dialogos->mensajes.size();
    f->CmdCerrar->click();
    EXPECT_EQ(dialogos->mensajes.size(), mensajes);
}

// Closing with both pending shows each matter's rejection to be copied.
TEST_P(DosRechazosRehusados, AlCerrarSeMuestraLoDeCadaAsunto)
{
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    const auto mensajes = dialogos->mensajes.size();
    f->CmdCerrar->click();
    ASSERT_EQ(dialogos->mensajes.size(), mensajes + 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            dialogos->mensajes[mensajes + i].texto,
            "Usted cerró el módulo antes de volver a cargar el asunto " + rechazos[i].llave.folio +
                "/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rAceptación del turno:\rRechazar asunto\r\rComentario:\r" +
                rechazos[i].comentario)
            << dialogos->mensajes[mensajes + i].texto.toStdString();
}

// The receiving unit's evaluation: the send-back mode and the type of
// response come back with the comment.
TEST_P(TecleadoRehusado, UnaEvaluacionRehusadaVuelveConSuModoYSuTipo)
{
    const struct {
        const char* nombre;
        std::function<void(FrmSeguimiento&)> elige;
        std::function<void(FrmSeguimiento&)> revisa;
        std::function<void(FrmSeguimiento&)> guarda;
        const char* estatusAsunto;
        const char* tipo;
    } casos[] = {
        {"devolver", [](FrmSeguimiento& f) { f.area->ChkConcluir->setChecked(false); },
         [](FrmSeguimiento& f) {
             EXPECT_FALSE(f.area->ChkConcluir->isChecked());
             EXPECT_FALSE(f.area->CmdTramite->isHidden());
         },
         [](FrmSeguimiento& f) { f.area->CmdTramite->click(); }, "TRAMITAREA", ""},
        {"concluir no favorable", [](FrmSeguimiento& f) { f.area->OptNoFavorable->setChecked(true); },
         [](FrmSeguimiento& f) {
             EXPECT_TRUE(f.area->ChkConcluir->isChecked());
             EXPECT_TRUE(f.area->OptNoFavorable->isChecked());
             EXPECT_FALSE(f.area->OptFavorable->isChecked());
         },
         [](FrmSeguimiento& f) { f.area->CmdConcluir->click(); }, "CONCLUIDO", "No Favorable"},
    };
    entraComo("qem", "012", QStringLiteral("Unidad Receptora"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Llave llave = respondido();
        auto f = abre<FrmSeguimiento>(llave);
        ASSERT_TRUE(f->area->FraEstadoAsunto->isEnabled());
        entregaOtro(llave);
        caso.elige(*f);
        f->area->TxtComenActEdoAsunto->setText(QStringLiteral("Falta el anexo del oficio"));
        guardaRehusado([&] { caso.guarda(*f); });

        recarga(*f, llave);
        caso.revisa(*f);
        EXPECT_EQ(f->area->TxtComenActEdoAsunto->Text(), QStringLiteral("Falta el anexo del oficio"));
        dialogos->responde(Respuesta::Si);
        caso.guarda(*f);
        EXPECT_EQ(columna(llave, "CveEstatusAsunto"), caso.estatusAsunto);
        EXPECT_EQ(columna(llave, "ComenActEdoAsunto"), "Falta el anexo del oficio");
        EXPECT_EQ(columna(llave, "TipoDeRespuesta"), caso.tipo);
    }
}

// The secretary level's re-routing comes back re-routing, to the official,
// with the instruction, priority and due date chosen, not as a conclusion.
TEST_P(TecleadoRehusado, UnReturnoRehusadoVuelveConFuncionarioListasYVencimiento)
{
    entraComo("privada", "001", QStringLiteral("Secretaría Particular"));
    const Llave llave = prueba::asuntoTurnado(conexion(), true);
    auto f = abre<FrmSeguimiento>(llave);
    entregaOtro(llave);
    f->sp->OptReturnar->setChecked(true);
    eligeClave(f->sp->DatosFuncionario->lista(), "004");
    eligeClave(f->sp->CmbInstruccionAsunto, "B");
    eligeClave(f->sp->CmbPrioridadAsunto, "3");
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->sp->TxtEstablecerFechaVen, &clic);
    f->sp->DTPFechaVencimiento->setDate(ahora.date().addDays(9));
    f->sp->TxtInstrucComenSec->setText(QStringLiteral("Atienda y opine"));
    guardaRehusado([&] { f->sp->CmdAceptar->click(); });

    recarga(*f, llave);
    EXPECT_TRUE(f->sp->OptReturnar->isChecked());
    EXPECT_FALSE(f->sp->OptConcluirSP->isChecked());
    EXPECT_EQ(f->sp->DatosFuncionario->CveFuncionario(), "004");
    EXPECT_EQ(f->sp->CmbInstruccionAsunto->ClaveDelTexto(), "B");
    EXPECT_EQ(f->sp->CmbPrioridadAsunto->ClaveDelTexto(), "3");
    EXPECT_TRUE(f->sp->fechaVenEstablecida());
    EXPECT_EQ(f->sp->DTPFechaVencimiento->date(), ahora.date().addDays(9));
    EXPECT_EQ(f->sp->TxtInstrucComenSec->Text(), QStringLiteral("Atienda y opine"));

    dialogos->responde(Respuesta::Si);
    f->sp->CmdAceptar->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(columna(llave, "CveFuncionario"), "004");
    EXPECT_EQ(columna(llave, "CveArea"), "004");
    EXPECT_EQ(columna(llave, "CveInstruccionAsunto"), "B");
    EXPECT_EQ(columna(llave, "CvePrioridadAsunto"), "3");
    EXPECT_EQ(columna(llave, "InstrucComenSec"), "Atienda y opine");
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).fecha("FechaVencimiento"),
              QDateTime(ahora.date().addDays(9), QTime(0, 0)));
}

// When the matter moved on and no longer offers the action, nothing of it is
// put back: the clerk is shown the text to copy, whether the tab still shows
// the matter (another clerk of the area accepted it) or refuses it (rejected).
TEST_P(TecleadoRehusado, UnaAccionQueYaNoSeOfreceMuestraLoTecleadoSinPonerlo)
{
    const struct {
        const char* nombre;
        bool aceptado;
    } casos[] = {{"aceptado por otro", true}, {"rechazado por otro", false}};
    entraComo("juridico", "002", kJuridico);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Llave llave = prueba::asuntoTurnado(conexion());
        auto f = abre<FrmSeguimiento>(llave);
        almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), caso.aceptado, ahora, QStringLiteral("Del otro"),
                              caso.aceptado ? QStringLiteral(" ") : QStringLiteral("Rechazado por el otro"),
                              sello("otro"));
        f->area->OptAsuntoRechazado->setChecked(true);
        f->area->TxtComenAceptaRechazaTurno->setText(QStringLiteral("No corresponde a esta área"));
        guardaRehusado([&] { f->area->CmdNotificarAceptacionORechazo->click(); });

        dialogos->responde(Respuesta::Aceptar);
        recarga(*f, llave);
        const QString aviso = ultimoMensaje();
        EXPECT_TRUE(aviso.startsWith(kNoDevuelto)) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Rechazar asunto"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Comentario:\rNo corresponde a esta área"))) << aviso.toStdString();
        EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
        EXPECT_NE(f->area->TxtComenAceptaRechazaTurno->Text(), QStringLiteral("No corresponde a esta área"));
        EXPECT_FALSE(f->area->OptAsuntoRechazado->isChecked());
        EXPECT_EQ(dialogos->pendientes(), 0);

        // Shown once: another look at the matter says nothing more.
        const auto mensajes = dialogos->mensajes.size();
        recarga(*f, llave);
        EXPECT_EQ(dialogos->mensajes.size(), mensajes);
    }
}

// A refused store with nothing typed (a reactivation) promises nothing.
TEST_P(TecleadoRehusado, SinNadaTecleadoElRechazoNoPrometeNada)
{
    entraComo("juridico", "002", kJuridico);
    const Llave llave = prueba::capturaAsunto(conexion());
    prueba::concluyeParaConocimiento(conexion(), llave, false);
    auto f = abre<FrmSeguimiento>(llave);
    entregaOtro(llave);
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdReactivarAsunto->click();
    EXPECT_TRUE(ultimoMensaje().contains(kCambio)) << ultimoMensaje().toStdString();
    EXPECT_FALSE(ultimoMensaje().contains(QStringLiteral("Lo que usted tecleó"))) << ultimoMensaje().toStdString();
    const auto mensajes = dialogos->mensajes.size();
    recarga(*f, llave);
    EXPECT_EQ(dialogos->mensajes.size(), mensajes);
}

INSTANCIA_EN_MOTORES(TecleadoRehusado);
INSTANCIA_EN_MOTORES(DosRechazosRehusados);

}  // namespace
