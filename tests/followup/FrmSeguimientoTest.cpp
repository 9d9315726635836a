/*
 * Tests the full follow-up screen over a matter's life: the area accepts or rejects it and answers
 * it, then the receiving unit sends it back or concludes it, and the secretariat concludes it or
 * routes it to another area. It also covers reactivation and the generated agreement document.
 * Tests switch user mid-test with entraComo and open a new screen with abre for each user, so each
 * screen loads the row as stored at that moment. Every confirmation, validation box and failure
 * box takes one queued dialog answer, queued before the click in the order the screen shows them.
 * Widget checks go through the local visible helper, and stored effects through prueba::leeAsunto
 * and columna.
 */
#include "followup/FrmSeguimiento.h"
#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosAcuerdo.h"
#include "controls/DatosFuncionario.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmAntecedentes.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/PanelSeguimientoSP.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "platform/docx/Document.h"
#include "platform/settings/Ajustes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// These are the positions of SSTSeguimiento's pages, in order, as passed to isTabVisible.
enum { TabAsunto, TabAcuerdo, TabArea, TabSP, TabPlantillas };

const QString kJuridico = QStringLiteral("Dirección Jurídica");
// This is the settings key for the folder that generated documents go to; one test points it at a
// temporary directory and clears it again.
const QString kClaveDocumentos = QStringLiteral("Carpetas/DocumentosGenerados");

// The day of a moment as the history writes it: day, month, four-digit year.
QString diaDe(const QDateTime& momento)
{
    // Expected history lines and labels are built with this format, so a change in the stored
    // format shows up as a mismatch.
    return momento.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Shown on its tab: the tab widget hides every page but the current one.
bool visible(const QWidget* w)
{
    // Walks up from w until reaching the widget whose parent is the tab's QStackedWidget, that is,
    // the page itself, which is not checked. It fails on any explicitly hidden widget on the way,
    // since isHidden ignores hiding by ancestors. A widget with no stacked ancestor reaches null
    // and counts as not visible.
    for (; w && !qobject_cast<const QStackedWidget*>(w->parentWidget()); w = w->parentWidget())
        if (w->isHidden())
            return false;
    return w != nullptr;
}

class PantallaFrmSeguimiento : public PruebaDePantalla {
protected:
    // The legal area accepts a routed matter and answers it at once.
    Llave respondidoPorJuridico()
    {
        const Llave llave = prueba::asuntoTurnado(conexion());
        entraComo("juridico", "002", kJuridico);
        auto f = abre<FrmSeguimiento>(llave);
        f->area->TxtComenAceptaRechazaTurno->setText("Se atiende");
        // Acceptance asks for two confirmations, so two Si answers are queued; the answer below
        // asks for one.
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Si);
        f->area->CmdNotificarAceptacionORechazo->click();
        f->area->TxtResumenRespuesta->setText("Se envió el oficio");
        dialogos->responde(Respuesta::Si);
        f->area->CmdNotificarRespuesta->click();
        return llave;
    }
};

TEST_P(PantallaFrmSeguimiento, VidaCompletaDeUnAsuntoPorElArea)
{
    const Llave llave = prueba::asuntoTurnado(conexion());

    // The area accepts and answers at once.
    entraComo("juridico", "002", kJuridico);
    auto f = abre<FrmSeguimiento>(llave);
    // The folio label is the key's folio followed by a fixed year and suffix.
    EXPECT_EQ(f->LblConsultaFolio->text(), llave.folio + "/2026/VOQ");
    EXPECT_EQ(f->LblMensajeAUsuario->text(), prueba::kMensajeTurnado);
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(TabAcuerdo));
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(TabArea));
    EXPECT_FALSE(f->SSTSeguimiento->isTabVisible(TabSP));
    EXPECT_FALSE(f->SSTSeguimiento->isTabVisible(TabPlantillas));
    EXPECT_FALSE(f->CmdAsuntosEnTramite->isEnabled());
    EXPECT_TRUE(f->area->FraAceptaRechaza->isEnabled());
    // The acceptance date label shows the day of the test's fixed client moment.
    EXPECT_EQ(f->area->LblFechaAceptaRechazaTurno->text(), diaDe(ahora));
    EXPECT_FALSE(visible(f->area->FraRespuesta));
    EXPECT_FALSE(f->area->CmdAntecedentes->isEnabled());

    // With no description the store is refused: Aceptar dismisses the validation box and the
    // status stays TURNADOA.
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdNotificarAceptacionORechazo->click();
    EXPECT_EQ(ultimoMensaje(),
              prefijoValidacion(Generales::sesion().Saludo) +
                  "Es necesario proporcionar una breve descripción de la aceptación o rechazo del asunto. ;)");
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");

    f->area->TxtComenAceptaRechazaTurno->setText("Se atiende");
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Si);
    f->area->CmdNotificarAceptacionORechazo->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "ACEPTADO");
    EXPECT_EQ(columna(llave, "TipoOperacion"), "AR");
    EXPECT_EQ(columna(llave, "CveUsuario"), "juridico");
    // After every store the bar says what state the matter is in now.
    EXPECT_EQ(f->LblMensajeAUsuario->text(), "El asunto ha sido aceptado por el área y esta en atención.");
    // The same screen moves on after the store: the acceptance frame is disabled and the answer
    // frame is shown and enabled.
    EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
    EXPECT_TRUE(visible(f->area->FraRespuesta));
    EXPECT_TRUE(f->area->FraRespuesta->isEnabled());

    f->area->TxtResumenRespuesta->setText("Se envió el oficio");
    dialogos->responde(Respuesta::Si);
    f->area->CmdNotificarRespuesta->click();
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "CONRESPUESTA");
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), "ENTRAMITE");
    EXPECT_EQ(rs.texto("MensajeSegui"), MensajeRespuesta);
    EXPECT_EQ(rs.texto("TipoOperacion"), "NR");
    // FechaOperacion comes from the client's fixed clock, while FechaRespuesta comes from the
    // server's, so only the first can be compared with ahora.
    EXPECT_EQ(rs.fecha("FechaOperacion"), ahora);
    // The answer's history line carries the server's day, which the client's clock may be past.
    const QString primera =
        kJuridico + " dió respuesta, (" + diaDe(rs.fecha("FechaRespuesta")) + "): Se envió el oficio";
    EXPECT_EQ(rs.texto("Antecedentes"), primera);
    EXPECT_FALSE(db::esFechaNula(rs.fecha("FechaRespuesta")));
    // The date shown is the one stored, to the second.
    EXPECT_EQ(f->area->LblFechaRespuesta->text(), rs.fecha("FechaRespuesta").toString("dd/MM/yyyy HH:mm:ss"));
    EXPECT_EQ(f->LblMensajeAUsuario->text(),
              "El asunto tiene una respuesta por parte del área y esta en evaluación por la QEM.");
    EXPECT_FALSE(f->area->FraRespuesta->isEnabled());

    // The receiving unit sends the answer back.
    entraComo("qem", "012", "Unidad Receptora");
    auto g = abre<FrmSeguimiento>(llave);
    EXPECT_TRUE(g->SSTSeguimiento->isTabVisible(TabPlantillas));
    EXPECT_TRUE(visible(g->area->FraEstadoAsunto));
    EXPECT_TRUE(g->area->FraEstadoAsunto->isEnabled());
    EXPECT_TRUE(g->area->ChkConcluir->isChecked());
    EXPECT_FALSE(g->area->FraRespuesta->isEnabled());
    EXPECT_EQ(g->area->TxtResumenRespuesta->Text(), "Se envió el oficio");
    EXPECT_TRUE(g->area->CmdAntecedentes->isEnabled());
    // Clearing Conclude swaps the conclude button for the send-back button on the same tab.
    g->area->ChkConcluir->setChecked(false);
    EXPECT_TRUE(visible(g->area->CmdTramite));
    EXPECT_FALSE(visible(g->area->CmdConcluir));
    dialogos->responde(Respuesta::Si);
    g->area->CmdTramite->click();
    EXPECT_EQ(columna(llave, "CveEstatusAsunto"), "TRAMITAREA");
    EXPECT_EQ(columna(llave, "TipoOperacion"), "AT");
    EXPECT_EQ(columna(llave, "MensajeSegui"), MensajeTramite);
    EXPECT_EQ(g->LblMensajeAUsuario->text(),
              "El asunto está inconcluso y es necesario que se complemente la respuesta.");
    EXPECT_FALSE(g->area->FraEstadoAsunto->isEnabled());

    // The area answers again on the stored answer.
    entraComo("juridico", "002", kJuridico);
    auto h = abre<FrmSeguimiento>(llave);
    EXPECT_TRUE(h->area->FraRespuesta->isEnabled());
    // The area's new screen starts with the stored answer text in the box, ready for editing.
    EXPECT_EQ(h->area->TxtResumenRespuesta->Text(), "Se envió el oficio");
    EXPECT_FALSE(visible(h->area->FraEstadoAsunto));
    h->area->TxtResumenRespuesta->setText("Con el anexo");
    dialogos->responde(Respuesta::Si);
    h->area->CmdNotificarRespuesta->click();
    EXPECT_EQ(columna(llave, "CveEstatusAsunto"), "ENTRAMITE");
    // The second answer is appended after a carriage return, and the expected text has no space
    // before its parenthesis, unlike the first line.
    const QString historia = primera + "\r" + kJuridico + " dió respuesta,(" +
                             diaDe(prueba::leeAsunto(conexion(), llave).fecha("FechaRespuesta")) + "): Con el anexo";
    EXPECT_EQ(columna(llave, "Antecedentes"), historia);

    // The receiving unit concludes.
    entraComo("qem", "012", "Unidad Receptora");
    auto k = abre<FrmSeguimiento>(llave);
    // Concluding needs both a favorable or unfavorable choice and a comment before the single
    // confirmation.
    k->area->OptFavorable->setChecked(true);
    k->area->TxtComenActEdoAsunto->setText("Atendido");
    dialogos->responde(Respuesta::Si);
    k->area->CmdConcluir->click();
    rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "CONCLUIDOA");
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), "CONCLUIDO");
    EXPECT_EQ(rs.texto("TipoDeRespuesta"), "Favorable");
    EXPECT_EQ(rs.texto("TipoOperacion"), "SC");
    // Evaluated on the server's clock, the one that dated the response.
    EXPECT_GE(rs.fecha("FechaActEdoAsunto"), rs.fecha("FechaRespuesta"));
    EXPECT_LE(rs.fecha("FechaActEdoAsunto"), conexion().GetDate());
    EXPECT_EQ(k->LblMensajeAUsuario->text(), "El asunto ha sido concluído.");
    EXPECT_FALSE(k->area->FraEstadoAsunto->isEnabled());

    // Shown read-only, with its history.
    auto m = abre<FrmSeguimiento>(llave);
    EXPECT_FALSE(m->area->FraAceptaRechaza->isEnabled());
    EXPECT_FALSE(m->area->FraRespuesta->isEnabled());
    EXPECT_FALSE(m->area->FraEstadoAsunto->isEnabled());
    EXPECT_TRUE(m->area->OptFavorable->isChecked());
    EXPECT_FALSE(visible(m->area->CmdReactivarAsunto));
    QString mostrado;
    dialogos->respondePantalla([&](QDialog& d) {
        mostrado = static_cast<FrmAntecedentes&>(d).RTBAntecedentesRechazo->toPlainText();
        d.accept();
    });
    m->area->CmdAntecedentes->click();
    // One history line per answer: two lines, the last ending with the second answer's text.
    EXPECT_EQ(mostrado.split('\n').size(), 2);
    EXPECT_TRUE(mostrado.endsWith("Con el anexo"));
}

TEST_P(PantallaFrmSeguimiento, ElRechazoDevuelveElAsuntoYLaPantallaLoRefusa)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    entraComo("juridico", "002", kJuridico);
    auto f = abre<FrmSeguimiento>(llave);
    // Rejecting asks for one confirmation, unlike accepting, so only one Si is queued.
    f->area->OptAsuntoRechazado->setChecked(true);
    f->area->TxtComenAceptaRechazaTurno->setText("No nos corresponde");
    dialogos->responde(Respuesta::Si);
    f->area->CmdNotificarAceptacionORechazo->click();
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "RECHAZADO");
    EXPECT_EQ(rs.texto("AsuntoAceptado"), "NO");
    EXPECT_EQ(rs.texto("MensajeSegui"), MensajeRechazado);
    // The rejection history line uses the client's day, taken from ahora.
    EXPECT_EQ(rs.texto("Antecedentes"), kJuridico + " Rechazó asunto, (" + diaDe(ahora) + "): No nos corresponde");
    EXPECT_EQ(f->LblMensajeAUsuario->text(), "El asunto ha sido rechazado y en espera de ser turnado nuevamente.");
    EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
    EXPECT_TRUE(f->area->CmdAntecedentes->isEnabled());

    // Reopened, the rejected matter shows the message to route it again and hides both the
    // agreement tab and the area's tab.
    auto g = abre<FrmSeguimiento>(llave);
    EXPECT_EQ(g->LblMensajeAUsuario->text(), MensajeVolverATurnar);
    EXPECT_FALSE(g->SSTSeguimiento->isTabVisible(TabAcuerdo));
    EXPECT_FALSE(g->SSTSeguimiento->isTabVisible(TabArea));
}

TEST_P(PantallaFrmSeguimiento, UnAsuntoSinTurnarNoSeMuestraYOtroRegLimpiaLaPantalla)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave sinTurnar = prueba::capturaAsunto(conexion());
    // A screen built without a key starts with the initial caption and the search button enabled;
    // busca then loads a key into it.
    FrmSeguimiento f;
    EXPECT_EQ(f.LblMensajeAUsuario->text(), LeyendaInicial);
    EXPECT_TRUE(f.CmdAsuntosEnTramite->isEnabled());
    busca(f, sinTurnar);
    EXPECT_EQ(f.LblMensajeAUsuario->text(), MensajeNoTurnado);
    EXPECT_FALSE(f.SSTSeguimiento->isTabVisible(TabAcuerdo));
    EXPECT_FALSE(f.CmdAsuntosEnTramite->isEnabled());

    const Llave turnado = prueba::asuntoTurnado(conexion());
    busca(f, turnado);
    EXPECT_TRUE(f.area->FraAceptaRechaza->isEnabled());
    f.area->TxtComenAceptaRechazaTurno->setText("a medias");
    // Changing record clears what the screen loaded or had typed: the history goes back to a
    // single space, the message and comment are emptied and the acceptance frame is disabled.
    f.CmdCambiarRegistro->click();
    EXPECT_TRUE(f.CmdAsuntosEnTramite->isEnabled());
    EXPECT_FALSE(f.SSTSeguimiento->isTabVisible(TabArea));
    EXPECT_EQ(f.vAntecedentes, " ");
    EXPECT_TRUE(f.LblMensajeAUsuario->text().isEmpty());
    EXPECT_TRUE(f.area->TxtComenAceptaRechazaTurno->Text().isEmpty());
    EXPECT_FALSE(f.area->FraAceptaRechaza->isEnabled());
}

TEST_P(PantallaFrmSeguimiento, UnAsuntoPorTurnarQueElAreaRechazoSeMuestraRechazado)
{
    entraComo("qem", "012", "Unidad Receptora");
    // A captured matter with TurnadoAlSec and AsuntoAceptado both NO is shown as rejected by the
    // area, not as a matter that was never routed.
    const Llave llave = prueba::capturaAsunto(conexion());
    prueba::fijaColumna(conexion(), llave, "AsuntoAceptado", QStringLiteral("NO"));
    prueba::fijaColumna(conexion(), llave, "TurnadoAlSec", QStringLiteral("NO"));
    auto f = abre<FrmSeguimiento>(llave);
    EXPECT_NE(f->LblMensajeAUsuario->text(), MensajeNoTurnado);
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(TabAcuerdo));
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(TabArea));
    EXPECT_TRUE(f->area->OptAsuntoRechazado->isChecked());
    EXPECT_FALSE(f->area->FraAceptaRechaza->isEnabled());
    EXPECT_FALSE(visible(f->area->FraRespuesta));
}

// The response is dated by the server; a workstation an hour behind it
// evaluates an answer given a moment ago.
TEST_P(PantallaFrmSeguimiento, UnRelojDelEquipoAtrasadoNoImpideConcluirUnaRespuestaRecien)
{
    // The client clock is set an hour behind the server's before the area answers; the answer's
    // date comes from the server.
    reloj::fija(conexion().GetDate().addSecs(-3600));
    const Llave llave = respondidoPorJuridico();
    ASSERT_EQ(columna(llave, "CveEstatusSegui"), "CONRESPUESTA");

    entraComo("qem", "012", "Unidad Receptora");
    auto g = abre<FrmSeguimiento>(llave);
    g->area->OptFavorable->setChecked(true);
    g->area->TxtComenActEdoAsunto->setText("Atendido");
    dialogos->responde(Respuesta::Si);
    g->area->CmdConcluir->click();
    for (const auto& m : dialogos->mensajes)
        EXPECT_FALSE(m.texto.contains("La fecha de conclusión")) << m.texto.toStdString();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "CONCLUIDOA");
}

TEST_P(PantallaFrmSeguimiento, LaLineaDeLaRespuestaLlevaLaFechaDelServidorComoLaRespuesta)
{
    // The workstation's clock two days behind the server's.
    reloj::fija(conexion().GetDate().addDays(-2));
    const Llave llave = respondidoPorJuridico();
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    ASSERT_EQ(rs.texto("CveEstatusSegui"), "CONRESPUESTA");
    // The history line's day is taken from the stored server date, not from the client clock two
    // days behind.
    EXPECT_EQ(rs.texto("Antecedentes"),
              kJuridico + " dió respuesta, (" + diaDe(rs.fecha("FechaRespuesta")) + "): Se envió el oficio");
}

TEST_P(PantallaFrmSeguimiento, LaConclusionRevisaEnOrdenTipoFechasYComentario)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = prueba::asuntoTurnado(conexion());
    // The row is set directly to an accepted matter with an answer, so the screen opens at the
    // evaluation step without going through the area.
    prueba::fijaColumna(conexion(), llave, "CveEstatusSegui", QStringLiteral("CONRESPUESTA"));
    prueba::fijaColumna(conexion(), llave, "AsuntoAceptado", QStringLiteral("SI"));
    // Later than any moment the server's clock can give while the test runs.
    prueba::fijaColumna(conexion(), llave, "FechaRespuesta", conexion().GetDate().addSecs(3600));
    auto f = abre<FrmSeguimiento>(llave);
    const QString prefijo = prefijoValidacion(Generales::sesion().Saludo);

    // Each refusal shows one validation box that Aceptar dismisses, so one answer is queued per
    // click.
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdConcluir->click();
    EXPECT_EQ(ultimoMensaje(),
              prefijo + "Es necesario seleccionar si es favorable o no la respuesta de conclusión del asunto. :(");
    f->area->OptNoFavorable->setChecked(true);
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdConcluir->click();
    EXPECT_EQ(ultimoMensaje(), prefijo + "La fecha de conclusión no puede ser menor que la fecha de respuesta. :(");

    // A new screen g is opened because f still holds the answer date an hour ahead.
    prueba::fijaColumna(conexion(), llave, "FechaRespuesta", conexion().GetDate());
    auto g = abre<FrmSeguimiento>(llave);
    g->area->OptNoFavorable->setChecked(true);
    dialogos->responde(Respuesta::Aceptar);
    g->area->CmdConcluir->click();
    EXPECT_EQ(ultimoMensaje(),
              prefijo + "Es necesario proporcionar una breve descripción de la conclusión del asunto.");
    // A single space is enough to pass the comment check, as the store below shows.
    g->area->TxtComenActEdoAsunto->setText(" ");
    // A No to the confirmation leaves the matter at CONRESPUESTA; the next click, answered Si,
    // concludes it.
    dialogos->responde(Respuesta::No);
    g->area->CmdConcluir->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "CONRESPUESTA");
    dialogos->responde(Respuesta::Si);
    g->area->CmdConcluir->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "CONCLUIDOA");
    EXPECT_EQ(columna(llave, "TipoDeRespuesta"), "No Favorable");
}

TEST_P(PantallaFrmSeguimiento, UnaAccionSobreUnAsuntoQueOtroMovioFallaYNoCambiaNada)
{
    const Llave llave = prueba::asuntoTurnado(conexion());
    entraComo("juridico", "002", kJuridico);
    auto f = abre<FrmSeguimiento>(llave);

    // The acceptance is stored on a second connection after f loaded the row, so f's copy no
    // longer matches the stored matter.
    auto otra = otraConexion();
    almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), true, ahora, "Sí", " ", {"otro", ahora});
    const auto antes = prueba::leeAsunto(conexion(), llave).filas();

    f->area->OptAsuntoRechazado->setChecked(true);
    f->area->TxtComenAceptaRechazaTurno->setText("No");
    dialogos->responde(Respuesta::Si);
    // Si answers the confirmation and Aceptar dismisses the failure box.
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdNotificarAceptacionORechazo->click();
    EXPECT_TRUE(ultimoMensaje().startsWith(
        "La operación de almacenar no se realizó.\r\rOtro usuario cambió el asunto mientras usted lo atendía; vuelva a cargarlo."))
        << ultimoMensaje().toStdString();
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).filas(), antes);
    EXPECT_TRUE(f->area->FraAceptaRechaza->isEnabled());
    // After the failure the form keeps its loaded state: the acceptance frame stays open and the
    // history stays a single space.
    EXPECT_EQ(f->vAntecedentes, " ");
}

TEST_P(PantallaFrmSeguimiento, LaSecretariaConcluyeYReturna)
{
    entraComo("privada", "001", "Secretaría Particular");
    // With the true flag the matter opens on the secretariat's tab, with conclusion preselected.
    const Llave concluido = prueba::asuntoTurnado(conexion(), true);
    auto f = abre<FrmSeguimiento>(concluido);
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(TabSP));
    EXPECT_FALSE(f->SSTSeguimiento->isTabVisible(TabArea));
    EXPECT_TRUE(f->sp->OptConcluirSP->isChecked());
    EXPECT_TRUE(visible(f->sp->CmdAceptar));
    // The official picker appears only when re-routing is chosen.
    EXPECT_FALSE(visible(f->sp->DatosFuncionario));
    f->sp->TxtInstrucComenSec->setText("Se resolvió en la oficina");
    // A comment alone is not enough to conclude: without a favorable or unfavorable choice the
    // store is refused.
    dialogos->responde(Respuesta::Aceptar);
    f->sp->CmdAceptar->click();
    EXPECT_TRUE(ultimoMensaje().endsWith(
        "Es necesario seleccionar si es favorable o no la respuesta de conclusión del asunto. :("));
    f->sp->OptFavorableSP->setChecked(true);
    f->sp->TxtReferDoctoSecretaria->setText("SP-001");
    dialogos->responde(Respuesta::Si);
    f->sp->CmdAceptar->click();
    db::Recordset rs = prueba::leeAsunto(conexion(), concluido);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "CONCLUIDOS");
    EXPECT_EQ(rs.texto("MensajeSegui"), MensajeConcluidoSP);
    EXPECT_EQ(rs.texto("ReferDoctoSecretaria"), "SP-001");
    EXPECT_EQ(rs.texto("TipoOperacion"), "SC");
    EXPECT_EQ(f->LblMensajeAUsuario->text(),
              "El registro se almacenó correctamente. ;) El asunto ha sido concluido por la Secretaría Particular.");
    EXPECT_FALSE(visible(f->sp->CmdAceptar));

    const Llave returnado = prueba::asuntoTurnado(conexion(), true);
    auto g = abre<FrmSeguimiento>(returnado);
    g->sp->OptReturnar->setChecked(true);
    EXPECT_TRUE(visible(g->sp->DatosFuncionario));
    EXPECT_TRUE(visible(g->sp->TxtEstablecerFechaVen));
    g->sp->TxtInstrucComenSec->setText("Atienda y opine");
    dialogos->responde(Respuesta::Aceptar);
    g->sp->CmdAceptar->click();
    // Re-routing first checks that an official has been picked, before any confirmation.
    EXPECT_TRUE(ultimoMensaje().endsWith("Es necesario seleccionar el funcionario al que se re-turnará el asunto. :("));

    // An official of the matter's own area is refused after the confirmation.
    eligeClave(g->sp->DatosFuncionario->lista(), "001");
    eligeClave(g->sp->CmbInstruccionAsunto, "B");
    eligeClave(g->sp->CmbPrioridadAsunto, "3");
    dialogos->responde(Respuesta::Si);
    // The confirmation is answered Si before the area check runs, and Aceptar then dismisses the
    // refusal.
    dialogos->responde(Respuesta::Aceptar);
    g->sp->CmdAceptar->click();
    EXPECT_EQ(ultimoMensaje(), "No es posible returnar el asunto a la misma área. Verifique. ;(");
    // After the refusal the matter stays at TURNADOS with nothing stored.
    EXPECT_EQ(columna(returnado, "CveEstatusSegui"), "TURNADOS");

    eligeClave(g->sp->DatosFuncionario->lista(), "004");
    dialogos->responde(Respuesta::Si);
    g->sp->CmdAceptar->click();
    rs = prueba::leeAsunto(conexion(), returnado);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(rs.texto("CveArea"), "004");
    EXPECT_EQ(rs.texto("TurnadoAlSec"), "NO");
    EXPECT_EQ(rs.texto("CveInstruccionAsunto"), "B");
    EXPECT_EQ(rs.texto("CvePrioridadAsunto"), "3");
    EXPECT_EQ(rs.texto("TipoOperacion"), "RS");
    EXPECT_EQ(rs.texto("MensajeSegui"), MensajeReturno);
    // With no expiry chosen, the stored expiry is the null date.
    EXPECT_EQ(rs.fecha("FechaVencimiento"), db::FechaNula());
    // The re-routing moment comes from the client's fixed clock.
    EXPECT_EQ(rs.fecha("FechaReturno"), ahora);
    EXPECT_EQ(
        g->LblMensajeAUsuario->text(),
        "El registro se almacenó correctamente. ;) La Secretaría Particular le ha turnado el asunto para su atención.");

    // The new area then finds it to decide on.
    entraComo("social", "004", "Dirección de Desarrollo Social");
    auto h = abre<FrmSeguimiento>(returnado);
    // Once logged in as the new area, the matter opens at the accept-or-reject step.
    EXPECT_TRUE(h->area->FraAceptaRechaza->isEnabled());
}

TEST_P(PantallaFrmSeguimiento, ElReturnoConFechaDeVencimientoElegida)
{
    entraComo("privada", "001", "Secretaría Particular");
    const Llave llave = prueba::asuntoTurnado(conexion(), true);
    auto f = abre<FrmSeguimiento>(llave);
    f->sp->OptReturnar->setChecked(true);
    f->sp->TxtEstablecerFechaVen->setFocus();
    // A left-button release at a point inside the date field is sent straight to it, so no window
    // has to be shown for it to set the expiry.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->sp->TxtEstablecerFechaVen, &clic);
    EXPECT_TRUE(f->sp->fechaVenEstablecida());
    EXPECT_TRUE(visible(f->sp->CmdDeshacer));
    eligeClave(f->sp->DatosFuncionario->lista(), "003");
    eligeClave(f->sp->CmbInstruccionAsunto, "A");
    eligeClave(f->sp->CmbPrioridadAsunto, "1");
    f->sp->TxtInstrucComenSec->setText("Urgente");
    dialogos->responde(Respuesta::Si);
    f->sp->CmdAceptar->click();
    // The proposed expiry is three days after the client's date, at midnight.
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).fecha("FechaVencimiento"),
              QDateTime(ahora.date().addDays(3), QTime(0, 0)));
}

// Late in the evening the proposed expiry is still three days from today's
// date, whatever the hour.
TEST_P(PantallaFrmSeguimiento, LaFechaDeVencimientoPropuestaEsATresDiasTambienDeNoche)
{
    entraComo("privada", "001", "Secretaría Particular");
    const Llave llave = prueba::asuntoTurnado(conexion(), true);
    auto f = abre<FrmSeguimiento>(llave);
    // The clock is fixed after the screen opens but before re-routing is chosen, so the proposal
    // uses the fixed late-evening moment.
    reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(23, 30)));
    f->sp->OptReturnar->setChecked(true);
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->sp->TxtEstablecerFechaVen, &clic);
    ASSERT_TRUE(f->sp->fechaVenEstablecida());
    // Three calendar days are added to the fixed date; the late hour does not carry over into
    // another day.
    EXPECT_EQ(f->sp->DTPFechaVencimiento->date(), QDate(2026, 12, 17));
}

TEST_P(PantallaFrmSeguimiento, ReactivarUnAsuntoParaConocimiento)
{
    entraComo("juridico", "002", kJuridico);
    const Llave llave = prueba::capturaAsunto(conexion());
    prueba::concluyeParaConocimiento(conexion(), llave, false);
    auto f = abre<FrmSeguimiento>(llave);
    EXPECT_TRUE(visible(f->area->CmdReactivarAsunto));

    // Answering No shows the unchanged-matter message, dismissed with Aceptar, and the status
    // stays CONCLUIDOC.
    dialogos->responde(Respuesta::No);
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdReactivarAsunto->click();
    EXPECT_EQ(ultimoMensaje(), "El asunto ha quedado intacto. ;)");
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "CONCLUIDOC");

    dialogos->responde(Respuesta::Si);
    f->area->CmdReactivarAsunto->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");
    // Reactivation resets AsuntoAceptado to two spaces, so the area must accept or reject the
    // matter again.
    EXPECT_EQ(columna(llave, "AsuntoAceptado"), "  ");
    EXPECT_EQ(f->LblMensajeAUsuario->text(), MensajeReactivado);
    EXPECT_FALSE(visible(f->area->CmdReactivarAsunto));

    // Reactivated, the area decides on it again.
    auto g = abre<FrmSeguimiento>(llave);
    EXPECT_TRUE(g->area->FraAceptaRechaza->isEnabled());
}

// Mexico City's summer time of 2009 began on 5 April at 02:00, which became
// 03:00: on the tests' clock that day's 02:30 never came. A moment stored at
// it is shown, and written in the agreement sheet, as it was stored.
TEST_P(PantallaFrmSeguimiento, ElAcuerdoEscribeComoSeGuardoUnMomentoDeLaHoraQueSaltaElVerano)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = prueba::asuntoTurnado(conexion());
    // The moment is stored directly in the row, so it is saved as given even though the tests'
    // clock has no such local time.
    prueba::fijaColumna(conexion(), llave, QStringLiteral("FechaEnvioALaQEM"),
                        QDateTime(QDate(2009, 4, 5), QTime(2, 30)));
    prueba::fijaColumna(conexion(), llave, QStringLiteral("FechaDeAcuerdo"),
                        QDateTime(QDate(2009, 4, 5), QTime(2, 59, 59)));
    QTemporaryDir documentos;
    // Generated documents go to a temporary directory for this test.
    ajustes::guarda(kClaveDocumentos, documentos.path());
    auto f = abre<FrmSeguimiento>(llave);
    EXPECT_EQ(f->DatosAcuerdo->findChild<QLabel*>("LblFechaEnvioALaQEM")->text(), "05/04/2009 02:30:00");
    // The button's click writes the agreement sheet and opens it; escritorio records the opened
    // file.
    f->findChild<QPushButton*>("CmdPlantilla5")->click();
    // The setting is cleared right after the click, so an assertion failing below cannot leave it
    // pointing at the temporary directory once that is deleted.
    ajustes::guarda(kClaveDocumentos, QString());
    ASSERT_EQ(escritorio.archivosAbiertos.size(), 1);
    const docx::Document acuerdo = docx::Document::open(escritorio.archivosAbiertos.first());
    // Both fields hold the moments exactly as stored, to the second.
    EXPECT_EQ(acuerdo.field("Text5"), "05/04/2009 02:30:00");
    EXPECT_EQ(acuerdo.field("Text36"), "05/04/2009 02:59:59");
}

// Runs each test above once for every parameter that INSTANCIA_EN_MOTORES provides.
INSTANCIA_EN_MOTORES(PantallaFrmSeguimiento);

}  // namespace
