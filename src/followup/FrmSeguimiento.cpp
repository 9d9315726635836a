/*
 * Specializes PantallaSeguimiento for the area follow-up screen. It adds a Plantillas tab holding
 * the template buttons and a Pendientes button in the footer. It wires the area panel's notify,
 * respond and conclude buttons and the sp panel's Aceptar to handlers. Each handler checks the
 * panel's input, takes the matter's key and a seal, and hands guarda a description of what is
 * written, a store call and a confirmation. Only after a successful store does the description's
 * sigue callback update the panel, the matter's status and the history kept in vAntecedentes.
 */
#include "followup/FrmSeguimiento.h"

#include "controls/BotonImagen.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosAcuerdo.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/DatosFuncionario.h"
#include "controls/MensajeTemporal.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/BotonesDePlantilla.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmAsuntosEnTramite.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/PanelSeguimientoSP.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace seguimiento;

FrmSeguimiento::FrmSeguimiento(QWidget* padre) : PantallaSeguimiento(true, QStringLiteral("Seguimiento"), padre)
{
    setObjectName(QStringLiteral("FrmSeguimiento"));
    setWindowTitle(QStringLiteral("Seguimiento de asuntos por area"));

    plantillas = new QWidget(SSTSeguimiento);
    auto* lPlantillas = new QVBoxLayout(plantillas);
    auto* leyenda = new QLabel(QStringLiteral("Haga clic en el botón de la plantilla a generar"), plantillas);
    leyenda->setObjectName(QStringLiteral("Label8"));
    leyenda->setFrameShape(QFrame::Box);
    leyenda->setStyleSheet(QStringLiteral("background-color: #FFE0C0; font: 12pt \"Arial\";"));
    lPlantillas->addWidget(leyenda);
    lPlantillas->addStretch();
    // The temporary-message widget moves into the Plantillas tab, where the template buttons
    // report to it.
    mensajeTemporal->setParent(plantillas);
    ColocaBotonesDePlantilla(plantillas, DatosCapturaInicial, DatosAcuerdo, mensajeTemporal);
    SSTSeguimiento->addTab(plantillas, QStringLiteral("Plantillas"));

    CmdAsuntosEnTramite = new BotonImagen({"CmdAsuntosEnTramite", QStringLiteral("&Pendien."),
                                           QStringLiteral("Asuntos en Trámite"), QStyle::SP_FileDialogListView},
                                          this);
    // Inserted before the footer's last widget, so it stays to that widget's left.
    pie()->insertWidget(pie()->count() - 1, CmdAsuntosEnTramite);

    connect(CmdAsuntosEnTramite, &BotonImagen::Click, this, &FrmSeguimiento::muestraPendientes);
    connect(area->CmdNotificarAceptacionORechazo, &BotonImagen::Click, this,
            &FrmSeguimiento::notificaAceptacionORechazo);
    connect(area->CmdNotificarRespuesta, &BotonImagen::Click, this, &FrmSeguimiento::notificaRespuesta);
    connect(area->CmdConcluir, &BotonImagen::Click, this, &FrmSeguimiento::concluye);
    connect(sp->CmdAceptar, &BotonImagen::Click, this, &FrmSeguimiento::aceptaSP);
    // carga runs last, once the tab and every connection exist.
    carga();
}

void FrmSeguimiento::alEncontrarAsunto()
{
    // Pendientes stays off while a matter is found and is turned back on for another record in
    // alOtroRegistro.
    CmdAsuntosEnTramite->setEnabled(false);
}

void FrmSeguimiento::alMostrarAsunto()
{
    // Re-evaluated each time a matter is shown: only the privileged area sees the templates.
    SSTSeguimiento->setTabVisible(TabPlantillas, Generales::sesion().CveAreaSesion == Generales::CveAreaPrivilegiada);
}

void FrmSeguimiento::alOtroRegistro()
{
    CmdAsuntosEnTramite->setEnabled(true);
}

void FrmSeguimiento::notificaAceptacionORechazo()
{
    const QString prefijo = prefijoValidacion(Generales::sesion().Saludo);
    const QString comentario = area->TxtComenAceptaRechazaTurno->Text();
    // Nothing is stored without a comment, for acceptance and rejection alike.
    if (comentario.isEmpty()) {
        Generales::MensajeError(
            prefijo + QStringLiteral(
                          "Es necesario proporcionar una breve descripción de la aceptación o rechazo del asunto. ;)"));
        return;
    }
    const bool aceptado = area->OptAsuntoAceptado->isChecked();
    // Taken from the local clock, unlike the response's date, which comes from the server.
    const QDateTime fecha = reloj::ahora();
    const QString historia =
        aceptado ? vAntecedentes
                 : antecedentesConRechazo(vAntecedentes, Generales::sesion().PrefNombreArea, fecha.date(), comentario);
    const Llave llave = llaveDe(DatosCapturaInicial);
    const Sello sello = selloActual();
    // The history is copied into sigue, so vAntecedentes changes only after the store succeeds.
    guarda(
        {.escrito = envioDeAceptaRechaza(llave, aceptado, fecha, comentario, historia, sello),
         .que = aceptado ? QStringLiteral("La aceptación del turno") : QStringLiteral("El rechazo del turno"),
         .femenina = aceptado,
         .boton = area->CmdNotificarAceptacionORechazo->text(),
         .sigue =
             [this, aceptado, fecha, historia](qint64) {
                 area->fijaFechaAceptaRechaza(fecha);
                 vAntecedentes = historia;
                 // The Antecedentes button follows whether the history now has content, since
                 // acceptance can leave it empty.
                 area->CmdAntecedentes->setEnabled(tieneAntecedentes(vAntecedentes));
                 DatosAcuerdo->setCveEstatusSegui(aceptado ? QStringLiteral("ACEPTADO") : QStringLiteral("RECHAZADO"));
                 MuestraMensajeAUsuario(aceptado ? MensajeAceptado : MensajeRechazado);
                 // The frame and its button are both disabled, so the turn cannot be accepted or
                 // rejected a second time from this screen.
                 area->FraAceptaRechaza->setEnabled(false);
                 area->CmdNotificarAceptacionORechazo->setEnabled(false);
                 // After a rejection there is nothing to answer, so the response frame is hidden.
                 if (!aceptado)
                     area->FraRespuesta->hide();
             },
         .dice =
             [this, aceptado] {
                 // Only an accepted turn offers an answer now; a yes, returned as "SI", opens the
                 // response with fechaServidor().
                 if (aceptado && Generales::PreguntaSiNo(
                                     QStringLiteral("Ha aceptado el turno.") + Generales::DosEnter +
                                     QStringLiteral("¿Desea proporcionar una respuesta del asunto en éste momento?")) ==
                                     QLatin1String("SI"))
                     area->ofreceRespuesta(fechaServidor());
             }},
        [&] {
            // The store lambda captures locals by reference, so guarda must call it before this
            // method returns.
            return almacenaAceptaRechaza(Generales::conexion(), llave, aceptado, fecha, comentario, historia, sello);
        },
        [this] { return confirma(); });
}

void FrmSeguimiento::notificaRespuesta()
{
    const QString resumen = area->TxtResumenRespuesta->Text();
    if (resumen.isEmpty()) {
        Generales::MensajeError(prefijoValidacion(Generales::sesion().Saludo) +
                                QStringLiteral("Es necesario proporcionar una breve descripción de la respuesta. ;)"));
        return;
    }
    const Llave llave = llaveDe(DatosCapturaInicial);
    const QString referencia = area->TxtReferenciaDoctoRespuesta->text();
    const Sello sello = selloActual();
    QDateTime fecha;
    try {
        // The response and its history line carry the server's time, taken as the clerk presses Notificar.
        fecha = Generales::conexion().GetDate();
    } catch (const db::Error& e) {
        // Without the server's time nothing is stored, and the panel stays as it was.
        Generales::MensajeError(Generales::TextoErrorAlmacenar(e));
        return;
    }
    const QString historia =
        antecedentesConRespuesta(vAntecedentes, Generales::sesion().PrefNombreArea, fecha.date(), resumen);
    guarda(
        {.escrito = envioDeRespuesta(llave, referencia, fecha, resumen, historia, sello),
         .que = QStringLiteral("La respuesta"),
         .femenina = true,
         .boton = area->CmdNotificarRespuesta->text(),
         .sigue =
             [this, fecha, historia](qint64) {
                 area->fijaFechaRespuesta(fecha);
                 vAntecedentes = historia;
                 area->CmdAntecedentes->setEnabled(true);
                 DatosAcuerdo->setCveEstatusSegui(QStringLiteral("CONRESPUESTA"));
                 MuestraMensajeAUsuario(MensajeRespuesta);
                 area->CmdNotificarRespuesta->setEnabled(false);
                 area->FraRespuesta->setEnabled(false);
             }},
        [&] { return almacenaRespuesta(Generales::conexion(), llave, referencia, fecha, resumen, historia, sello); },
        [this] { return confirma(); });
}

void FrmSeguimiento::concluye()
{
    const QString prefijo = prefijoValidacion(Generales::sesion().Saludo);
    // Favourability and date order are checked only when the matter is to be concluded; the
    // comment is required in both cases.
    if (area->ChkConcluir->isChecked()) {
        if (!area->OptFavorable->isChecked() && !area->OptNoFavorable->isChecked()) {
            Generales::MensajeError(
                prefijo +
                QStringLiteral(
                    "Es necesario seleccionar si es favorable o no la respuesta de conclusión del asunto. :("));
            return;
        }
        // Equal dates pass. A response on 10 March with a conclusion on 9 March is refused, while
        // a conclusion on 10 March is accepted.
        if (area->fechaRespuesta() > area->fechaActEdoAsunto()) {
            Generales::MensajeError(
                prefijo + QStringLiteral("La fecha de conclusión no puede ser menor que la fecha de respuesta. :("));
            return;
        }
    }
    const QString comentario = area->TxtComenActEdoAsunto->Text();
    if (comentario.isEmpty()) {
        Generales::MensajeError(
            prefijo + QStringLiteral("Es necesario proporcionar una breve descripción de la conclusión del asunto."));
        return;
    }
    const Llave llave = llaveDe(DatosCapturaInicial);
    // The stored date is the one the clerk set in the panel, not the clock's.
    const QDateTime fecha = area->fechaActEdoAsunto();
    const bool favorable = area->OptFavorable->isChecked();
    const Sello sello = selloActual();
    guarda(
        {.escrito = envioDeConclusion(llave, fecha, comentario, favorable, sello),
         .que = QStringLiteral("La conclusión"),
         .femenina = true,
         .boton = area->CmdConcluir->text(),
         .sigue =
             [this](qint64) {
                 DatosAcuerdo->setCveEstatusSegui(QStringLiteral("CONCLUIDOA"));
                 MuestraMensajeAUsuario(MensajeConcluido);
                 area->CmdConcluir->setEnabled(false);
                 area->FraEstadoAsunto->setEnabled(false);
             }},
        [&] { return almacenaConclusion(Generales::conexion(), llave, fecha, comentario, favorable, sello); },
        [this] { return confirma(); });
}

void FrmSeguimiento::aceptaSP()
{
    const QString prefijo = prefijoValidacion(Generales::sesion().Saludo);
    // Concluding needs a favourability choice; re-routing needs an official, an instruction and a
    // priority.
    const bool concluir = sp->OptConcluirSP->isChecked();
    const QString texto = sp->TxtInstrucComenSec->Text();
    if (concluir) {
        if (!sp->OptFavorableSP->isChecked() && !sp->OptNoFavorableSP->isChecked()) {
            Generales::MensajeError(
                prefijo +
                QStringLiteral(
                    "Es necesario seleccionar si es favorable o no la respuesta de conclusión del asunto. :("));
            return;
        }
    } else {
        QString falta;
        // Checked in that order; only the first missing item is reported.
        if (sp->DatosFuncionario->CveArea().isEmpty())
            falta = QStringLiteral("Es necesario seleccionar el funcionario al que se re-turnará el asunto. :(");
        else if (sp->CmbInstruccionAsunto->ClaveDelTexto().isEmpty())
            falta = QStringLiteral("Es necesario seleccionar la instrucción para el asunto. :(");
        else if (sp->CmbPrioridadAsunto->ClaveDelTexto().isEmpty())
            falta = QStringLiteral("Es necesario seleccionar la prioridad de atención para el asunto. :(");
        if (!falta.isEmpty()) {
            Generales::MensajeError(prefijo + falta);
            return;
        }
    }
    if (texto.isEmpty()) {
        Generales::MensajeError(
            prefijo +
            QStringLiteral(
                "Es necesario proporcionar la instrucción o resumen de la respuesta para el seguimiento adecuado del asunto :("));
        return;
    }
    // The length limit applies only to re-routing, and the message gives both the limit and the
    // current size.
    if (!concluir && texto.size() > LargoInstrucComenSec) {
        Generales::MensajeError(
            prefijo +
            QStringLiteral("La instrucción para el área no puede tener más de %1 caracteres; ahora tiene %2. :(")
                .arg(LargoInstrucComenSec)
                .arg(texto.size()));
        return;
    }
    // The same area is refused only once the clerk confirmed.
    const auto confirmado = [this, concluir] {
        // A cancelled confirmation stops here, before any area comparison.
        if (!confirma())
            return false;
        // A conclusion skips the same-area check altogether.
        if (concluir || sp->DatosFuncionario->CveArea() != DatosAcuerdo->CveArea())
            return true;
        Generales::MensajeError(QStringLiteral("No es posible returnar el asunto a la misma área. Verifique. ;("));
        return false;
    };
    const Llave llave = llaveDe(DatosCapturaInicial);
    const Sello sello = selloActual();
    // Shared by both branches; it captures the seal's moment, so the dates shown are the ones
    // written.
    const auto sigue = [this, concluir, momento = sello.momento](qint64) {
        if (!concluir)
            sp->fijaFechaReturno(momento);
        sp->fijaFechaActEdoAsuntoSec(momento);
        DatosAcuerdo->setCveEstatusSegui(concluir ? QStringLiteral("CONCLUIDOS") : QStringLiteral("TURNADOA"));
        // The store's confirmation, then the state it left the matter in.
        MuestraMensajeAUsuario(MensajeAlmacenado + QLatin1Char(' ') + (concluir ? MensajeConcluidoSP : MensajeReturno));
        // Once the store succeeds, Aceptar is hidden.
        sp->CmdAceptar->hide();
    };
    const QString boton = sp->CmdAceptar->text();
    bool guardado = false;
    if (concluir) {
        const bool favorable = sp->OptFavorableSP->isChecked();
        const QString referencia = sp->TxtReferDoctoSecretaria->text();
        guardado = guarda(
            {.escrito = envioDeConclusionSP(llave, sello.momento, texto, favorable, referencia, sello),
             .que = QStringLiteral("La conclusión"),
             .femenina = true,
             .boton = boton,
             .sigue = sigue},
            [&] {
                return almacenaConclusionSP(Generales::conexion(), llave, sello.momento, texto, favorable, referencia,
                                            sello);
            },
            confirmado);
    } else {
        // A re-route writes the seal's moment both as the state date and as the re-route date.
        Returno r;
        r.destino = sp->destino();
        r.instruccion = texto;
        r.fechaActEdoAsunto = sello.momento;
        r.fechaReturno = sello.momento;
        guardado = guarda(
            {.escrito = envioDeReturno(llave, r, sello),
             .que = QStringLiteral("El returno"),
             .boton = boton,
             .sigue = sigue},
            [&] { return almacenaReturno(Generales::conexion(), llave, r, sello); }, confirmado);
    }
    // When guarda reports nothing saved, the sp tab is shown again so the clerk can correct the
    // input and retry.
    if (!guardado)
        SSTSeguimiento->setTabVisible(TabSP, true);
}

void FrmSeguimiento::muestraPendientes()
{
    // The dialog lives on the stack for its modal run; this screen's DatosCapturaInicial receives
    // the folio and year chosen in it.
    FrmAsuntosEnTramite ventana(DatosCapturaInicial, this);
    dialogos::modal(ventana);
}

namespace {
// The bool exists only to make the registration run during static initialisation.
const bool registrada = pantallas::registra(QStringLiteral("MnuSeguimientoAsunto"),
                                            [](QWidget* padre) { return new FrmSeguimiento(padre); });
}  // namespace
