/*
 * Screen-level tests of what a store does when the server's answer to its COMMIT is lost, whether
 * or not the COMMIT was made. Each case logs in as the user a screen serves and builds a matter in
 * the right state through the prueba helpers. It then opens that screen with its fields filled and
 * gets a Listo: oprime presses the store button, and siguio checks that the screen moved on.
 * Before each press, the session's paso is armed to lose one COMMIT answer, and the dialog stub is
 * loaded with the answers its messages will take, in the order the screen shows them. Version
 * numbers and stored columns then show whether the store was made once or not at all.
 */
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/DatosFuncionario.h"
#include "controls/Folio.h"
#include "corrections/FrmClonarSeguimiento.h"
#include "corrections/FrmModificarDatosAcuerdo.h"
#include "corrections/FrmModificarDatosSegui.h"
#include "corrections/FrmModificoDatosAsunto.h"
#include "corrections/FrmReestablecerAsunto.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmSeguimiento.h"
#include "followup/PantallaDePrueba.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/Generales.h"
#include "nucleo/TecleadoRehusado.h"
#include "reports/FrmActAsuntoRespuesta.h"
#include "support/SesionPorElPaso.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// A screen open on a matter with the store typed, ready to press.
struct Listo {
    // Keeps the screen alive for the whole case. Some cases' oprime and siguio hold only a raw
    // pointer to a child button, and that pointer would dangle without this owner.
    std::shared_ptr<QWidget> pantalla;
    // Called twice per case: once when the COMMIT answer is lost, and once more for the press that
    // must find out what landed.
    std::function<void()> oprime;
    // The screen went on as after the store.
    std::function<bool()> siguio;
};

class AsuntoSinRespuesta : public PruebaDePantalla {
protected:
    // Stamps a helper store with the given user name and the fixture's ahora, whatever user is in
    // session.
    Sello sello(const char* usuario) const { return {QString::fromLatin1(usuario), ahora}; }
    // Routed to the legal area and accepted by it.
    Llave aceptado()
    {
        // Routes a new matter first. The accept is stored against the row as prueba::leido reads
        // it back, so it starts from the routed state just committed.
        const Llave llave = prueba::asuntoTurnado(conexion());
        almacenaAceptaRechaza(conexion(), prueba::leido(conexion(), llave), true, ahora, QStringLiteral("Se atiende"),
                              QStringLiteral(" "), sello("juridico"));
        return llave;
    }
    // Its answer awaiting the receiving unit's evaluation.
    Llave respondido()
    {
        const Llave llave = aceptado();
        // The answer is dated 60 seconds before the date the connection reports: a reported
        // 10:00:00 gives 09:59:00.
        almacenaRespuesta(conexion(), prueba::leido(conexion(), llave), QStringLiteral("OB/1"),
                          conexion().GetDate().addSecs(-60), QStringLiteral("Se envió el oficio"), QStringLiteral(" "),
                          sello("juridico"));
        return llave;
    }
    // The follow-up screen on the matter, with `teclea` done on it.
    Listo enSeguimiento(const Llave& llave, const std::function<void(FrmSeguimiento&)>& teclea,
                        const std::function<QAbstractButton*(FrmSeguimiento&)>& boton,
                        const std::function<bool(FrmSeguimiento&)>& siguio)
    {
        // teclea runs before the Listo is built, so the first press already has its fields filled.
        std::shared_ptr<FrmSeguimiento> f = abre<FrmSeguimiento>(llave);
        teclea(*f);
        // Both lambdas copy the form's shared_ptr with the callbacks, so boton and siguio are
        // evaluated on the live form at press time, not when the Listo is made.
        return {f, [f, boton] { boton(*f)->click(); }, [f, siguio] { return siguio(*f); }};
    }
    // The correction screen with the matter loaded.
    std::shared_ptr<FrmModificoDatosAsunto> correccion(const Llave& llave)
    {
        auto f = std::make_shared<FrmModificoDatosAsunto>();
        // Only the folio is typed. CmdValidaFolio then loads the matter it names.
        f->findChild<QLineEdit*>(QStringLiteral("TxtFolio"))->setText(llave.folio);
        // The Si is queued only for a matter whose follow-up status is not PARATURNAR. Otherwise
        // nothing is queued, since an answer left unused would show up in the pendientes() checks.
        if (columna(llave, "CveEstatusSegui") != QLatin1String("PARATURNAR"))
            dialogos->responde(Respuesta::Si);
        f->findChild<QPushButton*>(QStringLiteral("CmdValidaFolio"))->click();
        // Fails early if validation loaded a different folio or none, since every later step works
        // on the loaded matter.
        EXPECT_EQ(f->Asunto().Folio, llave.folio);
        return f;
    }
};

// A matter store reaches the server, which commits it or not, and its answer
// is lost on the way back: the clerk is told that nobody knows whether it was
// stored, and to press the button again. Pressed again, the store finds out
// first by what it wrote, before its question: landed, nothing is asked, the
// screen shows the stored row as after the store and the clerk is told so
// over it, nothing is stored again and nothing offered to copy; not landed,
// the question is asked and it is stored now. Never another user blamed.
TEST_P(AsuntoSinRespuesta, CadaGuardadoDelAsuntoAveriguaAntesDeGuardarDeNuevo)
{
    // One screen's store: the words its messages use, the answers it needs, how to build its
    // matter and open its screen, and the column that proves it landed.
    struct Caso {
        const char* nombre;
        const char* que;                   // as the messages name it
        const char* boton;                 // as the advice names it
        const char* quedo;                 // "guardado" or "guardada"
        std::vector<Respuesta> preguntas;  // answered before the store
        std::vector<Respuesta> tras;       // answered once stored
        std::function<Llave()> asunto;     // in the state the store starts from, its user in session
        std::function<Listo(const Llave&)> abre;
        // Column read back through columna after the second press, and the value it must hold once
        // the store has been made exactly once.
        const char* columna;
        const char* valor;
    };
    // Login helpers. Each case calls one inside asunto, so the user in session when the screen
    // opens is the one that screen serves.
    const auto area = [this] { entraComo("juridico", "002", QStringLiteral("Dirección Jurídica")); };
    const auto receptora = [this] { entraComo("qem", "012", QStringLiteral("Unidad Receptora")); };
    const auto privada = [this] { entraComo("privada", "001", QStringLiteral("Secretaría Particular")); };
    // The receiving unit logs in and the matter is taken up to an answer awaiting evaluation. The
    // conclusión, devolución and corrección del seguimiento cases start from here.
    const auto respondidoAEvaluar = [&] {
        receptora();
        return respondido();
    };
    // Makes a matter factory that logs in through entra, then routes a new matter, passing alSP
    // on. entra and alSP are copied into the returned lambda because it runs after this call has
    // returned.
    const auto turnadoA = [&](const std::function<void()>& entra, bool alSP) {
        return [&, entra, alSP] {
            entra();
            return prueba::asuntoTurnado(conexion(), alSP);
        };
    };
    Llave referencia;  // the clone's
    // Numbers the rows made by the data-correction case. Each call of its asunto raises it first,
    // so the landed and not-landed runs get different folios.
    int corregidos = 0;
    // The answer notification types a summary and presses CmdNotificarRespuesta. It went on once
    // FraRespuesta is disabled and the user label shows MensajeRespuesta.
    const auto respuesta = [this](const Llave& llave) {
        return enSeguimiento(
            llave, [](FrmSeguimiento& f) { f.area->TxtResumenRespuesta->setText(QStringLiteral("Con el anexo")); },
            [](FrmSeguimiento& f) { return f.area->CmdNotificarRespuesta; },
            [](FrmSeguimiento& f) {
                return !f.area->FraRespuesta->isEnabled() && f.LblMensajeAUsuario->text() == MensajeRespuesta;
            });
    };
    // The receiving unit's evaluation, and the secretary level's decision.
    const auto evaluacion = [this](const std::function<void(FrmSeguimiento&)>& teclea,
                                   const std::function<QAbstractButton*(FrmSeguimiento&)>& boton) {
        return [this, teclea, boton](const Llave& llave) {
            return enSeguimiento(llave, teclea, boton,
                                 [](FrmSeguimiento& f) { return !f.area->FraEstadoAsunto->isEnabled(); });
        };
    };
    // Presses f.sp->CmdAceptar; the decision went on once that button is hidden.
    const auto secretaria = [this](const std::function<void(FrmSeguimiento&)>& teclea) {
        return [this, teclea](const Llave& llave) {
            return enSeguimiento(
                llave, teclea, [](FrmSeguimiento& f) { return f.sp->CmdAceptar; },
                [](FrmSeguimiento& f) { return f.sp->CmdAceptar->isHidden(); });
        };
    };
    // referencia is written by the clonación case's asunto and read by its abre. This relies on
    // the loop calling asunto before abre, as it does.
    const Caso casos[] = {
        {"respuesta",
         "La respuesta",
         "Notificar",
         "guardada",
         {Respuesta::Si},
         {},
         [&] {
             area();
             return aceptado();
         },
         respuesta,
         "ResumenRespuesta",
         "Con el anexo"},
        {"respuesta de nuevo",
         "La respuesta",
         "Notificar",
         "guardada",
         {Respuesta::Si},
         {},
         [&] {
             // Answered, then sent back by the receiving unit through almacenaTramite, so the
             // legal area stores its answer a second time. CveEstatusAsunto must read ENTRAMITE
             // afterwards.
             const Llave llave = respondido();
             almacenaTramite(conexion(), prueba::leido(conexion(), llave), ahora, QStringLiteral("Falta el anexo"),
                             sello("qem"));
             area();
             return llave;
         },
         respuesta,
         "CveEstatusAsunto",
         "ENTRAMITE"},
        {"conclusión",
         "La conclusión",
         "Concluir",
         "guardada",
         {Respuesta::Si},
         {},
         respondidoAEvaluar,
         evaluacion(
             [](FrmSeguimiento& f) {
                 // A favorable evaluation with a comment, stored by CmdConcluir. The follow-up
                 // status must end as CONCLUIDOA.
                 f.area->OptFavorable->setChecked(true);
                 f.area->TxtComenActEdoAsunto->setText(QStringLiteral("Atendido"));
             },
             [](FrmSeguimiento& f) { return f.area->CmdConcluir; }),
         "CveEstatusSegui",
         "CONCLUIDOA"},
        {"devolución",
         "La devolución de la respuesta para complementarla",
         "Se requiere corregir o complementar el resumen de la respuesta",
         "guardada",
         {Respuesta::Si},
         {},
         respondidoAEvaluar,
         evaluacion(
             [](FrmSeguimiento& f) {
                 // With ChkConcluir cleared and a comment typed, CmdTramite sends the answer back.
                 // This case's boton is the long caption that the advice quotes.
                 f.area->ChkConcluir->setChecked(false);
                 f.area->TxtComenActEdoAsunto->setText(QStringLiteral("Falta el anexo"));
             },
             [](FrmSeguimiento& f) { return f.area->CmdTramite; }),
         "CveEstatusAsunto",
         "TRAMITAREA"},
        {"conclusión de la secretaría",
         "La conclusión",
         "Aceptar",
         "guardada",
         {Respuesta::Si},
         {},
         turnadoA(privada, true),
         secretaria([](FrmSeguimiento& f) {
             // The decision is typed on the f.sp controls. CONCLUIDOS is the follow-up status
             // expected once it lands.
             f.sp->OptFavorableSP->setChecked(true);
             f.sp->TxtInstrucComenSec->setText(QStringLiteral("Se resolvió en la oficina"));
         }),
         "CveEstatusSegui",
         "CONCLUIDOS"},
        {"returno",
         "El returno",
         "Aceptar",
         "guardado",
         {Respuesta::Si},
         {},
         turnadoA(privada, true),
         secretaria([](FrmSeguimiento& f) {
             // Picks 004 from the DatosFuncionario list, instruction B and priority 3. CveArea
             // must become 004. Its quedo is guardado because the messages say el returno.
             f.sp->OptReturnar->setChecked(true);
             eligeClave(f.sp->DatosFuncionario->lista(), QStringLiteral("004"));
             eligeClave(f.sp->CmbInstruccionAsunto, QStringLiteral("B"));
             eligeClave(f.sp->CmbPrioridadAsunto, QStringLiteral("3"));
             f.sp->TxtInstrucComenSec->setText(QStringLiteral("Atienda y opine"));
         }),
         "CveArea",
         "004"},
        {"reactivación",
         "La reactivación",
         "Reactivar Asunto",
         "guardada",
         {Respuesta::Si},
         {},
         [&] {
             // A captured matter is concluded through concluyeParaConocimiento. Reactivating it
             // must leave the follow-up status at TURNADOA.
             area();
             const Llave llave = prueba::capturaAsunto(conexion());
             prueba::concluyeParaConocimiento(conexion(), llave, false);
             return llave;
         },
         [&](const Llave& llave) {
             // Nothing is typed: the button alone stores, and the button hides once it has.
             return enSeguimiento(
                 llave, [](FrmSeguimiento&) {}, [](FrmSeguimiento& f) { return f.area->CmdReactivarAsunto; },
                 [](FrmSeguimiento& f) { return f.area->CmdReactivarAsunto->isHidden(); });
         },
         "CveEstatusSegui",
         "TURNADOA"},
        {"corrección del acuerdo",
         "La corrección del acuerdo",
         "Guardar",
         "guardada",
         {},
         {},
         turnadoA(receptora, false),
         [&](const Llave& llave) {
             // The correction screen only loads the matter. The agreement dialog is built from its
             // Asunto(), and only the dialog's CmdGuardar is pressed.
             auto d = std::make_shared<FrmModificarDatosAcuerdo>(correccion(llave)->Asunto());
             d->findChild<CmbClaveDescrip*>(QStringLiteral("CmbInstruccionAsunto"))
                 ->EstableceElemento(QStringLiteral("B"), 1);
             // Almacenado() is what tells whether the dialog stored, so it serves as siguio.
             return Listo{d, [d] { d->findChild<CmdGuardar*>(QStringLiteral("CmdGuardar"))->click(); },
                          [d] { return d->Almacenado(); }};
         },
         "CveInstruccionAsunto",
         "B"},
        {"corrección del seguimiento",
         "La corrección del seguimiento",
         "Guardar",
         "guardada",
         {},
         {},
         respondidoAEvaluar,
         [&](const Llave& llave) {
             // Same pattern as the agreement dialog. The changed answer summary must end up in
             // ResumenRespuesta.
             auto d = std::make_shared<FrmModificarDatosSegui>(correccion(llave)->Asunto());
             d->findChild<CajaMultilinea*>(QStringLiteral("RtbResumenRespuesta"))
                 ->setText(QStringLiteral("Se envió el oficio con su anexo"));
             return Listo{d, [d] { d->findChild<CmdGuardar*>(QStringLiteral("CmdGuardar"))->click(); },
                          [d] { return d->Almacenado(); }};
         },
         "ResumenRespuesta",
         "Se envió el oficio con su anexo"},
        {"corrección de los datos",
         "La corrección de los datos del asunto",
         "Guardar",
         "guardada",
         {},
         {Respuesta::Aceptar},
         [&] {
             receptora();
             // A folio the counter does not reach here, with every field a correction asks for.
             const Llave llave{QStringLiteral("09%1").arg(++corregidos, 3, 10, QLatin1Char('0')), prueba::kAnio};
             // inserta writes the row directly, so the first screen store on it is the correction
             // under test.
             AsuntoDePrueba(llave.folio, llave.anio).inserta(conexion());
             return llave;
         },
         [&](const Llave& llave) {
             auto f = correccion(llave);
             f->findChild<QTextEdit*>(QStringLiteral("RtbAsunto"))->setPlainText(QStringLiteral("Solicitud de becas"));
             auto* guardar = f->findChild<CmdGuardar*>(QStringLiteral("CmdGuardar"));
             // The save button disabling itself is the sign that the correction went on.
             return Listo{f, [guardar] { guardar->click(); }, [guardar] { return !guardar->isEnabled(); }};
         },
         "ResumenAsunto",
         "Solicitud de becas"},
        {"reestablecimiento",
         "El reestablecimiento",
         "Aceptar",
         "guardado",
         {Respuesta::Si},
         {Respuesta::Aceptar},
         turnadoA(area, false),
         [&](const Llave& llave) {
             // The reset screen is loaded by year and folio through its DatosCapturaInicial panel.
             // RecuperaDatos runs after both are set, so it reads this matter.
             auto f = std::make_shared<FrmReestablecerAsunto>();
             auto* panel = f->findChild<DatosCapturaInicial*>(QStringLiteral("DatosCapturaInicial"));
             panel->AsignaAnioACombo(llave.anio);
             panel->AsignaFolioAControl(llave.folio);
             panel->RecuperaDatos();
             auto* aceptar = f->findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));
             return Listo{f, [aceptar] { aceptar->click(); }, [aceptar] { return !aceptar->isEnabled(); }};
         },
         "CveEstatusSegui",
         "PARATURNAR"},
        {"textos del reporte",
         "La corrección de los textos",
         "Guardar",
         "guardada",
         {},
         {Respuesta::Aceptar},
         turnadoA(receptora, false),
         [&](const Llave& llave) {
             // The search lists matters. The row whose first column equals the folio is selected,
             // and its clicked signal is emitted by hand, because setCurrentIndex does not emit
             // clicked.
             auto f = std::make_shared<FrmActAsuntoRespuesta>();
             f->CmdBuscar->click();
             QAbstractItemModel* modelo = f->GridResultados->model();
             for (int fila = 0; fila < modelo->rowCount(); ++fila) {
                 const QModelIndex i = modelo->index(fila, 0);
                 if (i.data().toString() == llave.folio) {
                     f->GridResultados->setCurrentIndex(i);
                     emit f->GridResultados->clicked(i);
                 }
             }
             // filaCargada() below zero would mean no row matched, and the steps below would edit
             // nothing.
             EXPECT_GE(f->filaCargada(), 0);
             // Option1_1 is chosen and an indication typed. The Indicacion column must hold that
             // text.
             f->Option1_1->click();
             f->txtIndicacion->setPlainText(QStringLiteral("Llamar al interesado"));
             return Listo{f, [f] { f->CmdGuardar->click(); }, [f] { return !f->CmdGuardar->isEnabled(); }};
         },
         "Indicacion",
         "Llamar al interesado"},
        {"clonación",
         "La clonación del seguimiento",
         "Aceptar",
         "guardada",
         {},
         {Respuesta::Aceptar},
         [&] {
             // The clone source is answered, then concluded favorably by the receiving unit, and
             // its key kept in referencia. The key returned is a separate, newly routed matter:
             // the clone's target, which must end as CONCLUIDOA.
             receptora();
             referencia = respondido();
             almacenaConclusion(conexion(), prueba::leido(conexion(), referencia), ahora, QStringLiteral("Atendido"),
                                true, sello("qem"));
             return prueba::asuntoTurnado(conexion());
         },
         [&](const Llave& llave) {
             auto f = std::make_shared<FrmClonarSeguimiento>();
             // The steps below move focus between fields. Qt delivers focus events only in the
             // active window, so activation is awaited and the case fails if it never comes.
             f->show();
             f->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
             f->findChild<Folio*>(QStringLiteral("MskFolioAClonar"))->setFolio(referencia.folio);
             f->findChild<QPushButton*>(QStringLiteral("CmdRecuperaDatos"))->click();
             auto* folio = f->findChild<QLineEdit*>(QStringLiteral("MskFolio_0"));
             folio->setFocus();
             // The target folio is typed key by key. Focus then moves to the year and the
             // reference fields, with events processed after each move, so each field's focus
             // change is handled before the next step.
             QTest::keyClicks(folio, llave.folio);
             f->findChild<QLineEdit*>(QStringLiteral("MskAnio_0"))->setFocus();
             QCoreApplication::processEvents();
             f->findChild<QLineEdit*>(QStringLiteral("TxtReferDoctoRespuesta_0"))->setFocus();
             QCoreApplication::processEvents();
             // The reference is typed last. Aceptar must already be enabled, or the press would
             // store nothing.
             f->findChild<QLineEdit*>(QStringLiteral("TxtReferDoctoRespuesta_0"))->setText(QStringLiteral("A/1"));
             auto* aceptar = f->findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));
             EXPECT_TRUE(aceptar->isEnabled());
             return Listo{f, [aceptar] { aceptar->click(); }, [aceptar] { return !aceptar->isEnabled(); }};
         },
         "CveEstatusSegui",
         "CONCLUIDOA"},
    };
    // Every statement goes through paso, which can be told to lose the server's answer to a
    // COMMIT. It spans all cases, so its count of lost answers keeps growing.
    SesionPorElPaso sesion(ajustesBD());
    // Mirrors that growing count: one more lost answer per first press.
    int perdidas = 0;
    for (const Caso& caso : casos) {
        // Each case runs twice. With llega true the COMMIT is made before its answer is lost; with
        // false it is not, as the version checks below confirm.
        for (const bool llega : {true, false}) {
            SCOPED_TRACE(std::string(caso.nombre) + (llega ? ", llegó" : ", no llegó"));
            const Llave llave = caso.asunto();
            // The version before any store. A landed store raises it by one, say from 5 to 6; a
            // duplicated store would make it 7.
            const qint64 cargada = prueba::version(conexion(), llave.folio, llave.anio);
            Listo listo = caso.abre(llave);
            // Messages raised while building and opening the case are dropped, so later checks see
            // only those of the presses.
            dialogos->mensajes.clear();
            const auto responde = [&](const std::vector<Respuesta>& respuestas) {
                for (Respuesta r : respuestas)
                    dialogos->responde(r);
            };

            // The loss is armed for the next COMMIT. Answers are then queued in the order the
            // screen asks: the case's questions, then Aceptar for the notice that nobody knows
            // whether it was stored.
            sesion.paso.pierdeLaRespuesta("COMMIT", llega);
            responde(caso.preguntas);
            dialogos->responde(Respuesta::Aceptar);
            listo.oprime();
            // Exactly one more answer was lost. On failure, the last message shows what the screen
            // said instead.
            ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << ultimoMensaje().toStdString();
            ASSERT_EQ(dialogos->pendientes(), 0);
            const QString queNoSeSabe = QString::fromUtf8(caso.que);
            // With que La respuesta and boton Notificar, the text reads No se sabe si la respuesta
            // se guardó and tells the clerk to press «Notificar» again. Only the first letter of
            // que is lowered.
            const QString sinDesenlace =
                QStringLiteral(
                    "No se sabe si %1 se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «%2» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ")
                    .arg(queNoSeSabe.left(1).toLower() + queNoSeSabe.mid(1), QString::fromUtf8(caso.boton));
            EXPECT_TRUE(ultimoMensaje().contains(sinDesenlace)) << ultimoMensaje().toStdString();
            // The version tells whether the COMMIT landed. siguio false means the screen stayed as
            // it was either way, ready to be pressed again.
            EXPECT_EQ(prueba::version(conexion(), llave.folio, llave.anio), llega ? cargada + 1 : cargada);
            EXPECT_FALSE(listo.siguio());

            // Landed, nothing is asked: the notice comes over the screen as the store left it.
            dialogos->mensajes.clear();
            // Landed: respondeTras runs its check before answering the notice, which proves the
            // screen already shows the stored row while the notice is up. Not landed: the
            // questions are answered again because the store now really runs.
            if (llega)
                dialogos->respondeTras([&] { EXPECT_TRUE(listo.siguio()); }, Respuesta::Aceptar);
            else
                responde(caso.preguntas);
            // Confirmations shown after a store are answered in both runs; test two shows the
            // reset message following the notice when landed.
            responde(caso.tras);
            listo.oprime();
            EXPECT_EQ(dialogos->pendientes(), 0);
            // A landed second press must ask nothing, so any message with the question icon fails.
            if (llega) {
                for (const dialogos::Mensaje& m : dialogos->mensajes)
                    EXPECT_NE(m.icono, dialogos::Icono::Pregunta) << m.texto.toStdString();
            }
            // One above the starting version in both runs: the store was made exactly once, never
            // twice.
            EXPECT_EQ(prueba::version(conexion(), llave.folio, llave.anio), cargada + 1);
            EXPECT_EQ(columna(llave, caso.columna), QString::fromUtf8(caso.valor));
            EXPECT_TRUE(listo.siguio());
            // For la respuesta this is the greeting, then La respuesta que usted envió antes para
            // el asunto folio/año sí quedó guardada. No se guardó de nuevo. It must appear exactly
            // when the first store landed.
            const QString guardado =
                Generales::sesion().Saludo +
                QStringLiteral("%1 que usted envió antes para el asunto %2/%3 sí quedó %4. No se guardó de nuevo.")
                    .arg(queNoSeSabe, llave.folio, llave.anio, QString::fromUtf8(caso.quedo));
            QStringList textos;
            for (const dialogos::Mensaje& m : dialogos->mensajes)
                textos << m.texto;
            EXPECT_EQ(textos.contains(guardado), llega) << textos.join(QStringLiteral("\n---\n")).toStdString();
            // Neither run may offer the typed text for copying.
            EXPECT_FALSE(textos.join(QString()).contains(QStringLiteral("por si desea copiarlo")));
        }
    }
}

// A reset whose answer was lost, pressed again and answered "No" if asked:
// landed, nothing is asked, the screen is left as after a reset and the
// clerk is told that it was stored; not landed, the question is asked as
// before, and "No" leaves the matter as it was.
TEST_P(AsuntoSinRespuesta, ElReestablecimientoQueQuedoNoPreguntaDeNuevo)
{
    // The reset screen alone, answered No when asked, as the legal area's user.
    SesionPorElPaso sesion(ajustesBD());
    entraComo("juridico", "002", QStringLiteral("Dirección Jurídica"));
    const QString pregunta = QStringLiteral(
        "juridico\r\rEl historial de turno y seguimiento de este asunto será eliminado.\r\rSi elige continuar, el asunto podrá ser nuevamente turnado.\r\rEsta acción no podrá deshacerse, ¿Esta seguro de continuar?");
    const QString reestablecido =
        QStringLiteral("juridico\r\rEl asunto ha quedado reestablecido y puede iniciar nuevamente su seguimiento. ;)");
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega ? "llegó" : "no llegó");
        // A fresh routed matter each run, so the landed run's reset does not carry over.
        const Llave llave = prueba::asuntoTurnado(conexion());
        const qint64 cargada = prueba::version(conexion(), llave.folio, llave.anio);
        FrmReestablecerAsunto f;
        auto* panel = f.findChild<DatosCapturaInicial*>(QStringLiteral("DatosCapturaInicial"));
        panel->AsignaAnioACombo(llave.anio);
        panel->AsignaFolioAControl(llave.folio);
        panel->RecuperaDatos();
        auto* aceptar = f.findChild<CmdAceptar*>(QStringLiteral("CmdAceptar"));
        // Si answers the reset question and Aceptar the uncertain-outcome notice. After the lost
        // answer the button must still be enabled so it can be pressed again.
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        aceptar->click();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        ASSERT_TRUE(aceptar->isEnabled());

        dialogos->mensajes.clear();
        // Landed: the check inside respondeTras needs the button already disabled while the notice
        // is up, and the second Aceptar answers the reset message. Not landed: No declines the
        // question and Aceptar answers the intact message.
        if (llega) {
            dialogos->respondeTras([&] { EXPECT_FALSE(aceptar->isEnabled()); }, Respuesta::Aceptar);
            dialogos->responde(Respuesta::Aceptar);
        } else {
            dialogos->responde(Respuesta::No);
            dialogos->responde(Respuesta::Aceptar);
        }
        aceptar->click();
        EXPECT_EQ(dialogos->pendientes(), 0);
        QStringList textos;
        for (const dialogos::Mensaje& m : dialogos->mensajes)
            textos << m.texto;
        // The exact messages in order. Landed gives the notice, then the reset message; not landed
        // gives the question, then the intact message.
        const QStringList esperados =
            llega
                ? QStringList{QStringLiteral(
                                  "juridico\r\rEl reestablecimiento que usted envió antes para el asunto %1/%2 sí quedó guardado. No se guardó de nuevo.")
                                  .arg(llave.folio, llave.anio),
                              reestablecido}
                : QStringList{pregunta, QStringLiteral("juridico\r\rEl asunto ha quedado intacto.")};
        EXPECT_EQ(textos, esperados);
        // Landed leaves PARATURNAR with the version up by one. Not landed leaves TURNADOA with the
        // version unchanged, because No stopped the store.
        EXPECT_EQ(prueba::version(conexion(), llave.folio, llave.anio), llega ? cargada + 1 : cargada);
        EXPECT_EQ(columna(llave, "CveEstatusSegui"), llega ? "PARATURNAR" : "TURNADOA");
        EXPECT_EQ(aceptar->isEnabled(), !llega);
    }
}

// A dialog opened anew on the same load does not hold the correction whose
// answer was lost: its store, from the version the lost one started from, is
// refused saying that the earlier one landed (what was typed is kept for the
// matter loaded again); when it did not land, the new store is made.
TEST_P(AsuntoSinRespuesta, OtroGuardadoDesdeLaMismaVersionDiceSiElAnteriorQuedo)
{
    SesionPorElPaso sesion(ajustesBD());
    entraComo("qem", "012", QStringLiteral("Unidad Receptora"));
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega);
        const Llave llave = prueba::asuntoTurnado(conexion());
        const qint64 cargada = prueba::version(conexion(), llave.folio, llave.anio);
        // The matter is loaded once, and that AsuntoCargado feeds both dialogs, so the second
        // store starts from the version the first one started from.
        const AsuntoCargado asunto = correccion(llave)->Asunto();
        // Each call builds a new agreement dialog on the stack, sets the instruction, presses save
        // and returns Almacenado() before the dialog goes away.
        const auto corrige = [&](const QString& instruccion) {
            FrmModificarDatosAcuerdo d(asunto);
            d.findChild<CmbClaveDescrip*>(QStringLiteral("CmbInstruccionAsunto"))->EstableceElemento(instruccion, 1);
            d.findChild<CmdGuardar*>(QStringLiteral("CmdGuardar"))->click();
            return d.Almacenado();
        };
        // First store, with B, its COMMIT answer lost. Aceptar answers the uncertain-outcome
        // message, and the dialog reports nothing stored.
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Aceptar);
        EXPECT_FALSE(corrige(QStringLiteral("B")));
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);

        dialogos->mensajes.clear();
        // Landed: the store with C is refused with a message, so an Aceptar is queued. Not landed:
        // C goes through with no message.
        if (llega)
            dialogos->responde(Respuesta::Aceptar);
        EXPECT_EQ(corrige(QStringLiteral("C")), !llega);
        // Up by one either way: B landed and C was refused, or B never landed and C was stored.
        EXPECT_EQ(prueba::version(conexion(), llave.folio, llave.anio), cargada + 1);
        EXPECT_EQ(columna(llave, "CveInstruccionAsunto"), llega ? "B" : "C");
        // The refusal says the earlier store landed and the matter changed, then appends
        // tecleadoRehusado::kSeConserva; the detail line carries only the code.
        const QString rehusado =
            QStringLiteral(
                "La operación de almacenar no se realizó.\r\rSu operación anterior sobre el asunto %1/2026 sí quedó guardada (la conexión con la base de datos se perdió antes de saberlo), y el asunto ya no está como usted lo cargó. Vuelva a cargarlo para ver cómo quedó.\r")
                .arg(llave.folio) +
            tecleadoRehusado::kSeConserva + QStringLiteral("\r\rDetalle para el administrador: error 1004.");
        // When B did not land, nothing is shown after the clear, so the last message is compared
        // with an empty string.
        EXPECT_EQ(ultimoMensaje().toStdString(), llega ? rehusado.toStdString() : std::string());
    }
}

// Instantiates the value-parameterized suite through the project's macro; a TEST_P suite with no
// instantiation runs none of its tests.
INSTANCIA_EN_POSTGRES(AsuntoSinRespuesta);

}  // namespace
