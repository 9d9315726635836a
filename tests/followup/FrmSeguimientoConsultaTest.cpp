/*
 * Tests the consultation variant of the follow-up screen, instantiated through
 * INSTANCIA_EN_MOTORES at the end. Each test logs in with entraComo and builds the matter's state
 * directly, either through the storage functions or through the prueba helpers. It then opens the
 * screen on the matter's key with abre and drives the area or secretariat panel through its
 * buttons. Dialog answers are queued with dialogos->responde before each click, in the order the
 * screen asks for them. Results are checked both on the widgets and on the row read back with
 * prueba::leeAsunto or columna.
 */
#include "followup/FrmSeguimientoConsulta.h"
#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmAntecedentes.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/PanelSeguimientoSP.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// An empty subclass gives TEST_P a distinct fixture type, so the instantiation at the end applies
// to these tests only.
class PantallaConsulta : public PruebaDePantalla {};

// A matter answered by its area and waiting for the receiving unit.
Llave asuntoRespondido(db::Connection& c, const QDateTime& momento)
{
    const Llave l = prueba::asuntoTurnado(c);
    const Sello s{QStringLiteral("juridico"), momento};
    // Each store gets a freshly read copy through prueba::leido, because the acceptance changes
    // the row the answer must start from.
    almacenaAceptaRechaza(c, prueba::leido(c, l), true, momento, QStringLiteral("Sí"), QStringLiteral(" "), s);
    almacenaRespuesta(c, prueba::leido(c, l), {}, momento.addSecs(-60), QStringLiteral("Listo"),
                      QStringLiteral("Dirección Jurídica dió respuesta, (hoy): Listo"), s);
    return l;
}

// The consultation screen keeps the area's evaluation controls but never creates the full screen's
// store buttons: a null findChild means no child with that name exists at all, not merely a hidden
// one.
TEST_P(PantallaConsulta, CuatroPestaniasSinBotonesDeAlmacenar)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = asuntoRespondido(conexion(), ahora);
    auto f = abre<FrmSeguimientoConsulta>(llave);
    EXPECT_EQ(f->windowTitle(), "Consulta de Seguimiento");
    EXPECT_EQ(Generales::sesion().ModuloActivo, "ConsultarSeguimiento");
    EXPECT_EQ(f->SSTSeguimiento->count(), 4);
    for (const char* nombre : {"CmdAceptar", "CmdAsuntosEnTramite", "CmdConcluir", "CmdNotificarAceptacionORechazo",
                               "CmdNotificarRespuesta", "CmdDarRespuesta", "CmdReactivarAsunto_1"})
        EXPECT_EQ(f->findChild<QWidget*>(nombre), nullptr) << nombre;
    // With the answer in and Conclude preselected, the evaluation frame is open and the send-back
    // button stays hidden until the check is cleared.
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(2));
    EXPECT_TRUE(f->area->FraEstadoAsunto->isEnabled());
    EXPECT_TRUE(f->area->ChkConcluir->isChecked());
    EXPECT_TRUE(f->area->CmdTramite->isHidden());
}

TEST_P(PantallaConsulta, DevuelveLaRespuestaAlArea)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = asuntoRespondido(conexion(), ahora);
    // The lower bound is read from the server's clock one second early, because the stored
    // evaluation date also comes from the server.
    const QDateTime antes = conexion().GetDate().addSecs(-1);
    auto f = abre<FrmSeguimientoConsulta>(llave);
    f->area->TxtComenActEdoAsunto->setText("Falta el anexo");
    f->area->ChkConcluir->setChecked(false);
    EXPECT_FALSE(f->area->CmdTramite->isHidden());
    EXPECT_TRUE(f->area->CmdTramite->isEnabled());

    // A No to the confirmation stores nothing; only the second click, answered Si, writes the
    // send-back.
    dialogos->responde(Respuesta::No);
    f->area->CmdTramite->click();
    EXPECT_EQ(columna(llave, "CveEstatusAsunto"), "ENTRAMITE");

    dialogos->responde(Respuesta::Si);
    f->area->CmdTramite->click();
    db::Recordset rs = prueba::leeAsunto(conexion(), llave);
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "CONRESPUESTA");
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), "TRAMITAREA");
    EXPECT_EQ(rs.texto("MensajeSegui"), MensajeTramite);
    EXPECT_EQ(rs.texto("TipoOperacion"), "AT");
    EXPECT_EQ(rs.texto("CveUsuario"), "qem");
    EXPECT_EQ(rs.texto("ComenActEdoAsunto"), "Falta el anexo");
    // The evaluation is dated on the server's clock, when the matter was displayed.
    EXPECT_GE(rs.fecha("FechaActEdoAsunto"), antes);
    EXPECT_LE(rs.fecha("FechaActEdoAsunto"), conexion().GetDate());
    EXPECT_FALSE(f->area->FraEstadoAsunto->isEnabled());

    // Sent twice from two screens: the second fails and says so.
    auto g = abre<FrmSeguimientoConsulta>(llave);
    // A screen opened after the send-back shows the answer frame open and the evaluation frame
    // hidden, because the matter is back at the area's answer step.
    EXPECT_TRUE(g->area->FraRespuesta->isEnabled());
    EXPECT_TRUE(g->area->FraEstadoAsunto->isHidden());
}

// f is opened before g stores the send-back, so f still holds the row as it was and its own store
// must be refused.
TEST_P(PantallaConsulta, LaSegundaDevolucionDeOtraPantallaFalla)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = asuntoRespondido(conexion(), ahora);
    auto f = abre<FrmSeguimientoConsulta>(llave);
    auto g = abre<FrmSeguimiento>(llave);
    g->area->ChkConcluir->setChecked(false);
    dialogos->responde(Respuesta::Si);
    g->area->CmdTramite->click();
    // The rows are captured after g's store, so the comparison below proves that f's failed
    // attempt wrote nothing.
    const auto antes = prueba::leeAsunto(conexion(), llave).filas();

    f->area->ChkConcluir->setChecked(false);
    dialogos->responde(Respuesta::Si);
    // Two answers are queued: Si for the confirmation and Aceptar to dismiss the failure message.
    dialogos->responde(Respuesta::Aceptar);
    f->area->CmdTramite->click();
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith("La operación de almacenar no se realizó."));
    EXPECT_EQ(prueba::leeAsunto(conexion(), llave).filas(), antes);
    // The button stays enabled after the failure, so the user can try again.
    EXPECT_TRUE(f->area->CmdTramite->isEnabled());
}

TEST_P(PantallaConsulta, ReactivaYMuestraSuHistoria)
{
    entraComo("juridico", "002", "Dirección Jurídica");
    const Llave llave = prueba::capturaAsunto(conexion());
    prueba::concluyeParaConocimiento(conexion(), llave, false);
    // The history is stored with carriage returns; the history dialog shows each one as a line
    // break.
    prueba::fijaColumna(conexion(), llave, "Antecedentes", QStringLiteral("uno\rdos\rtres"));
    auto f = abre<FrmSeguimientoConsulta>(llave);
    EXPECT_FALSE(f->area->CmdReactivarAsunto->isHidden());

    QString mostrado;
    // The callback reads the modal history dialog's text and accepts it, so the click returns
    // control to the test.
    dialogos->respondePantalla([&](QDialog& d) {
        mostrado = static_cast<FrmAntecedentes&>(d).RTBAntecedentesRechazo->toPlainText();
        d.accept();
    });
    f->area->CmdAntecedentes->click();
    EXPECT_EQ(mostrado, "uno\ndos\ntres");

    dialogos->responde(Respuesta::Si);
    f->area->CmdReactivarAsunto->click();
    EXPECT_EQ(columna(llave, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(f->LblMensajeAUsuario->text(), MensajeReactivado);
    EXPECT_TRUE(f->area->CmdReactivarAsunto->isHidden());
}

TEST_P(PantallaConsulta, UnAsuntoDeLaSecretariaSeMuestraSoloParaLeer)
{
    entraComo("qem", "012", "Unidad Receptora");
    const Llave llave = prueba::capturaAsunto(conexion());
    // Concluded with the true flag, the matter shows the secretariat tab instead of the area's
    // tab, with its frame disabled and its comment box read-only.
    prueba::concluyeParaConocimiento(conexion(), llave, true);
    auto f = abre<FrmSeguimientoConsulta>(llave);
    EXPECT_TRUE(f->SSTSeguimiento->isTabVisible(3));
    EXPECT_FALSE(f->SSTSeguimiento->isTabVisible(2));
    EXPECT_FALSE(f->sp->FraConcluirReturnar->isEnabled());
    EXPECT_EQ(f->sp->FraConcluirReturnar->title(), "Estado actual del asunto:");
    EXPECT_EQ(f->sp->TxtInstrucComenSec->Text(), "Para conocimiento.");
    EXPECT_TRUE(f->sp->TxtInstrucComenSec->isReadOnly());
}

INSTANCIA_EN_MOTORES(PantallaConsulta);

}  // namespace
