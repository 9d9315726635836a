/*
 * Tests two operations, both called directly and through their screens. One clones a concluded
 * follow-up from a reference folio onto other folios; the other resets a matter to its
 * just-captured state. SetUp adds reference 00030, concluded by area 002, and three targets
 * 00031–00033 routed to that area. Dialog answers are queued with dialogos->responde before the
 * click that raises them, and each resulting message is read back from dialogos->mensajes. Several
 * tests change a row through otraConexion between reading and writing it, then expect the
 * operation to be refused and every row left as it was.
 */
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/ClonacionDeSeguimiento.h"
#include "corrections/CorreccionDeAsunto.h"
#include "corrections/CorreccionPrueba.h"
#include "corrections/FrmClonarSeguimiento.h"
#include "corrections/FrmReestablecerAsunto.h"
#include "corrections/Reestablecimiento.h"
#include "followup/AlmacenaSeguimiento.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using dialogos::Respuesta;

// Acceptance is dated three days before (7 March) and the answer one day before (9 March),
// matching the "(09/03/2026)" in Antecedentes.
const QDateTime kConclusion(QDate(2026, 3, 10), QTime(12, 0));

class ClonarYReestablecerPrueba : public CorreccionPrueba {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the connection, the users captura and juridico, and the
        // captura session exist before any rows are inserted.
        CorreccionPrueba::SetUp();
        // The reference: concluded by area "002".
        AsuntoDePrueba("00030", "2026")
            .turnadoA("002", "002")
            .con("CveEstatusSegui", "CONCLUIDOA")
            .con("CveEstatusAsunto", "CONCLUIDO")
            .con("AsuntoAceptado", "SI")
            .con("FechaAceptaRechazaTurno", kConclusion.addDays(-3))
            .con("ComenAceptaRechazaTurno", "Se acepta.")
            .con("FechaRespuesta", kConclusion.addDays(-1))
            .con("ResumenRespuesta", "Se otorgó el apoyo solicitado.")
            .con("FechaActEdoAsunto", kConclusion)
            .con("ComenActEdoAsunto", "Concluido con respuesta favorable.")
            .con("TipoDeRespuesta", "Favorable")
            .con("MensajeSegui", "Asunto concluido.")
            .con("CveUsuario", "evaluador")
            .con("FechaOperacion", kConclusion)
            .con("Antecedentes", "Dirección Jurídica dió respuesta, (09/03/2026): Se otorgó el apoyo solicitado.")
            .con("FechaRecordatorio", QDateTime(QDate(2026, 3, 25), QTime(0, 0)))
            .inserta(conexion());
        for (const char* folio : {"00031", "00032", "00033"})
            AsuntoDePrueba(QString::fromLatin1(folio), "2026").turnadoA("002", "002").inserta(conexion());
        // Each captured with an identifier of its own, which neither the clone nor the reset touches.
        conexion().ejecuta("UPDATE DetalleDelAsunto SET IdCaptura = 'captura-' || Folio");
    }
};

TEST_P(ClonarYReestablecerPrueba, ElClonLlegaATodosLosDestinosOANinguno)
{
    // MensajeClon is the reference's MensajeSegui with "(Clon del folio: 00030)" appended; this
    // text is written on every target.
    const auto r = LeeReferencia(conexion(), "00030", "2026");
    ASSERT_TRUE(r && r->concluido);
    EXPECT_EQ(r->MensajeClon, "Asunto concluido. (Clon del folio: 00030)");

    // The third target was acted upon after it was checked.
    conexion().ejecuta("UPDATE DetalleDelAsunto SET CveEstatusSegui = 'ACEPTADO' WHERE Folio = '00033'");
    // Snapshot of the first target, so the failed clone can be shown to have left it untouched.
    const QVariantMap antes31 = fila("00031");
    // 00033 no longer passes the check, so the whole clone throws. The next two checks prove the
    // first two targets were rolled back too.
    EXPECT_THROW(ClonaSeguimiento(conexion(), *r,
                                  {{"00031", "2026", "A/1"}, {"00032", "2026", "A/2"}, {"00033", "2026", "A/3"}}),
                 db::Error);
    EXPECT_EQ(fila("00031"), antes31);
    EXPECT_EQ(columna("00032", "CveEstatusSegui"), "TURNADOA");

    ClonaSeguimiento(conexion(), *r, {{"00031", "2026", "A/1"}, {"00032", "2026", QString()}});
    const QVariantMap d = fila("00031");
    EXPECT_EQ(d.value("cveestatussegui").toString(), "CONCLUIDOA");
    EXPECT_EQ(d.value("cveestatusasunto").toString(), "CONCLUIDO");
    EXPECT_EQ(d.value("resumenrespuesta").toString(), "Se otorgó el apoyo solicitado.");
    EXPECT_EQ(d.value("referdoctorespuesta").toString(), "A/1");
    EXPECT_EQ(d.value("mensajesegui").toString(), "Asunto concluido. (Clon del folio: 00030)");
    // The user and operation date are the reference's ("evaluador", kConclusion), not the
    // session's user or kAhora. Only TipoOperacion "CL" marks the row as a clone.
    EXPECT_EQ(d.value("cveusuario").toString(), "evaluador");
    EXPECT_EQ(d.value("tipooperacion").toString(), "CL");
    EXPECT_EQ(db::deBD(d.value("fechaoperacion")), kConclusion);
    EXPECT_EQ(d.value("asuntoaceptado").toString(), "SI");
    // IdCaptura survives the clone. Keys are lower-case because fila lower-cases column names.
    EXPECT_EQ(d.value("idcaptura").toString(), "captura-00031");
    EXPECT_EQ(columna("00032", "ReferDoctoRespuesta"), "");
}

TEST_P(ClonarYReestablecerPrueba, LaPantallaDeClonRevisaReferenciaYFilas)
{
    FrmClonarSeguimiento f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* aceptar = f.findChild<CmdAceptar*>("CmdAceptar");
    auto* folioRef = f.findChild<Folio*>("MskFolioAClonar");
    // 00031 is routed, not concluded, so it cannot serve as a reference and the screen says so.
    // The Aceptar answer is queued to close that message.
    folioRef->setFolio("00031");
    dialogos->responde(Respuesta::Aceptar);
    f.findChild<QPushButton*>("CmdRecuperaDatos")->click();
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith("No es posible clonar este folio. "));

    folioRef->setFolio("00030");
    f.findChild<QPushButton*>("CmdRecuperaDatos")->click();
    // Loading 00030 fills the reference's area name and presets the first row's year to the
    // reference's year.
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtNombreAreaFolioAClonar")->text(), "Dirección Jurídica");
    EXPECT_EQ(f.findChild<QLineEdit*>("MskAnio_0")->text(), "2026");

    // A row checked when its year box is left.
    auto* folio0 = f.findChild<QLineEdit*>("MskFolio_0");
    folio0->setFocus();
    // Focus moves and processEvents calls deliver the focus-out of the year box, which is what
    // triggers the row check that fills the area name.
    QTest::keyClicks(folio0, "00031");
    f.findChild<QLineEdit*>("MskAnio_0")->setFocus();
    QCoreApplication::processEvents();
    f.findChild<QLineEdit*>("TxtNombreArea_0")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtNombreArea_0")->text(), "Dirección Jurídica");
    EXPECT_TRUE(aceptar->isEnabled());

    // A row never checked is checked at "Aceptar": a missing folio rolls every row back.
    f.findChild<QLineEdit*>("MskFolio_1")->setText("00099");
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith("La operación de almacenar no se realizó."));
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");

    // The reference folio changed without "...": nothing is cloned.
    f.findChild<QLineEdit*>("MskFolio_1")->clear();
    // The folio box now differs from the loaded reference, and no new "..." lookup was made, so
    // Aceptar refuses.
    folioRef->setFolio("00032");
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_TRUE(dialogos->mensajes.back().texto.endsWith(
        "Es necesario recuperar con \"...\" el folio que se tomará como referencia. Verifique. :("));
    // Putting back 00030 without a new lookup is enough: the loaded reference matches again. After
    // the clone succeeds, Aceptar is disabled.
    folioRef->setFolio("00030");
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto,
              "El seguimiento se ha clonado correctamente, Pulse <ENTER> para continuar. ;)");
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "CONCLUIDOA");
    EXPECT_FALSE(aceptar->isEnabled());
}

// A clerk clicks into an empty row's folio box wherever the pointer lands and
// types: the digits go in from the first position; a row left empty is no
// target and carries no error.
TEST_P(ClonarYReestablecerPrueba, UnClicEnLaCajaDeFolioEscribeDesdeLaPrimeraPosicionLibre)
{
    FrmClonarSeguimiento f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.findChild<Folio*>("MskFolioAClonar")->setFolio("00030");
    f.findChild<QPushButton*>("CmdRecuperaDatos")->click();
    ASSERT_EQ(f.findChild<QLineEdit*>("TxtNombreAreaFolioAClonar")->text(), "Dirección Jurídica");

    auto* folio1 = f.findChild<QLineEdit*>("MskFolio_1");
    // Four pixels inside the right edge, well past any text in the empty box.
    const QPoint finDeLaCaja(folio1->width() - 4, folio1->height() / 2);
    QTest::mouseClick(folio1, Qt::LeftButton, {}, finDeLaCaja);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), folio1);
    QTest::keyClicks(folio1, "32");
    // The five-position folio mask shows unfilled places as blanks: "32" lands at positions 0–1,
    // not where the click fell.
    EXPECT_EQ(folio1->displayText(), "32   ");
    // Once some digits are in, a click past them goes on after them.
    QTest::mouseClick(folio1, Qt::LeftButton, {}, finDeLaCaja);
    QTest::keyClicks(folio1, "1");
    // The second click past the digits resumes at position 2, giving "321".
    EXPECT_EQ(folio1->displayText(), "321  ");
    // The year boxes and the reference's folio box alike.
    auto* anio1 = f.findChild<QLineEdit*>("MskAnio_1");
    anio1->clear();
    QTest::mouseClick(anio1, Qt::LeftButton, {}, QPoint(anio1->width() - 4, anio1->height() / 2));
    QTest::keyClicks(anio1, "2026");
    EXPECT_EQ(anio1->displayText(), "2026");
    auto* referencia = f.findChild<Folio*>("MskFolioAClonar")->caja();
    referencia->setFocus();
    referencia->clear();
    QTest::mouseClick(referencia, Qt::LeftButton, {}, QPoint(referencia->width() - 4, referencia->height() / 2));
    QTest::keyClicks(referencia, "30");
    EXPECT_EQ(referencia->displayText(), "30   ");

    // Through an empty row's year box: nothing is marked.
    auto* anio2 = f.findChild<QLineEdit*>("MskAnio_2");
    anio2->setFocus();
    // Passing through row 2's empty year box triggers no check, so no area name and no error
    // appear.
    f.findChild<QLineEdit*>("TxtNombreArea_2")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.findChild<QLineEdit*>("TxtNombreArea_2")->text(), "");
}

TEST_P(ClonarYReestablecerPrueba, ElReestablecimientoVuelveAlInicioYConservaCapturaEHistoria)
{
    const QVariantMap antes = fila("00030");
    // prueba::version supplies the row's current version; the reset is refused if the row no
    // longer matches it, as the concurrency tests below show.
    ReestableceAsunto(conexion(), "00030", "2026", prueba::version(conexion(), "00030", "2026"), "captura", kAhora);
    const QVariantMap d = fila("00030");
    const QDateTime nula = db::FechaNula();
    // Dates are reset to db::FechaNula and keys to NULL. Texts become empty strings, never NULL,
    // so a valid QVariant is required.
    for (const char* fecha : {"fechavencimiento", "fechaentregafisica", "fechadeacuerdo", "fechaaceptarechazaturno",
                              "fechaactedoasunto", "fecharespuesta", "fechareturno", "fecharecordatorio"})
        EXPECT_EQ(db::deBD(d.value(fecha)), nula) << fecha;
    for (const char* clave :
         {"cvefuncionario", "cvecargo", "cvearea", "cvedependencia", "cveinstruccionasunto", "cveprioridadasunto"})
        EXPECT_TRUE(d.value(clave).isNull()) << clave;
    for (const char* texto :
         {"indicacion", "comenaceptarechazaturno", "comenactedoasunto", "referdoctosecretaria", "referdoctorespuesta",
          "resumenrespuesta", "turnadoalsec", "instruccomensec", "tipoderespuesta"}) {
        // An empty text, never NULL.
        EXPECT_TRUE(d.value(texto).isValid()) << texto;
        EXPECT_EQ(d.value(texto).toString(), "") << texto;
    }
    EXPECT_EQ(d.value("cveestatussegui").toString(), "PARATURNAR");
    EXPECT_EQ(d.value("cveestatusasunto").toString(), "CAPTURADO");
    EXPECT_EQ(d.value("mensajesegui").toString(), "Asunto en espera de ser turnado por la QEM. Asunto en asignación");
    EXPECT_EQ(d.value("tienearchivoadjunto").toString(), "NO");
    // The user and operation date come from the call's arguments ("captura", kAhora), unlike the
    // clone. AsuntoAceptado becomes two spaces.
    EXPECT_EQ(d.value("cveusuario").toString(), "captura");
    EXPECT_EQ(d.value("tipooperacion").toString(), "RA");
    EXPECT_EQ(db::deBD(d.value("fechaoperacion")), kAhora);
    EXPECT_EQ(d.value("asuntoaceptado").toString(), "  ");
    // Data from the original capture, including IdCaptura and Antecedentes, is kept as it was.
    for (const char* guardada :
         {"folio", "anio", "nombresuscriptor", "resumenasunto", "fechaenvioalaqem", "usuariocaptura", "antecedentes",
          "referenciaasunto", "cvelocainteresado", "idcaptura"})
        EXPECT_EQ(d.value(guardada), antes.value(guardada)) << guardada;

    // A matter of another area is out of reach of its clerk; a missing one fails.
    conexion().ejecuta("UPDATE DetalleDelAsunto SET CveArea = '001' WHERE Folio = '00031'");
    // juridico's area is 002 and the matter is now in area 001, so the reset throws and the status
    // stays "TURNADOA".
    EXPECT_THROW(ReestableceAsunto(conexion(), "00031", "2026", prueba::version(conexion(), "00031", "2026"),
                                   "juridico", kAhora),
                 db::Error);
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");
    // The folio does not exist, so the reset throws whatever version is passed.
    EXPECT_THROW(ReestableceAsunto(conexion(), "00099", "2026", 1, "captura", kAhora), db::Error);
}

TEST_P(ClonarYReestablecerPrueba, LaPantallaReestableceSoloElAsuntoQueMuestra)
{
    FrmReestablecerAsunto f;
    auto* aceptar = f.findChild<CmdAceptar*>("CmdAceptar");
    // Aceptar stays disabled until a matter has been loaded.
    EXPECT_FALSE(aceptar->isEnabled());
    auto* panel = f.findChild<DatosCapturaInicial*>("DatosCapturaInicial");
    panel->AsignaAnioACombo("2026");
    panel->AsignaFolioAControl("00031");
    panel->RecuperaDatos();
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(f.findChild<QLabel*>("LblMensajeAUsuario")->text().isEmpty());

    // Answers are queued in order: No for the confirmation, then Aceptar for the notice. The
    // notice is prefixed with the user's name and "\r\r".
    dialogos->responde(Respuesta::No);
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl asunto ha quedado intacto.");
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");

    // Typing another folio forgets the matter shown.
    auto* caja = panel->cajaFolio()->caja();
    // Typing into the folio box drops the loaded matter and disables Aceptar until RecuperaDatos
    // loads one again.
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, "00032");
    EXPECT_FALSE(aceptar->isEnabled());
    panel->RecuperaDatos();
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    aceptar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto,
              "captura\r\rEl asunto ha quedado reestablecido y puede iniciar nuevamente su seguimiento. ;)");
    EXPECT_EQ(columna("00032", "CveEstatusSegui"), "PARATURNAR");
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");
    // The screen still shows the matter as it was before: no second reset
    // until a matter is loaded again.
    EXPECT_FALSE(aceptar->isEnabled());
    panel->RecuperaDatos();
    EXPECT_TRUE(aceptar->isEnabled());
}

TEST_P(ClonarYReestablecerPrueba, UnReestablecimientoDeOtraAreaDiceLaCausa)
{
    // The clerk of area "002" loads its matter; meanwhile it goes to area "001".
    iniciaSesion(QStringLiteral("juridico"), QStringLiteral("002"), QStringLiteral("rol02"));
    FrmReestablecerAsunto f;
    auto* panel = f.findChild<DatosCapturaInicial*>("DatosCapturaInicial");
    panel->AsignaAnioACombo("2026");
    panel->AsignaFolioAControl("00031");
    panel->RecuperaDatos();
    conexion().ejecuta("UPDATE DetalleDelAsunto SET CveArea = '001' WHERE Folio = '00031'");
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    f.findChild<CmdAceptar*>("CmdAceptar")->click();
    // The shown message is built from the user, the general failure line, the error's description
    // and an administrator detail carrying the error number.
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "juridico\r\rLa operación de almacenar no se realizó.\r\rEl asunto 00031/2026 no está turnado a su área: solo la QEM o el área a la que está turnado pueden reestablecerlo.\r\rDetalle para el administrador: error 1004.");
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");

    // A matter never routed has no area: only the receiving unit resets it.
    conexion().ejecuta("UPDATE DetalleDelAsunto SET CveArea = NULL, CveEstatusSegui = 'PARATURNAR' "
                       "WHERE Folio = '00032'");
    try {
        ReestableceAsunto(conexion(), "00032", "2026", prueba::version(conexion(), "00032", "2026"), "juridico",
                          kAhora);
        ADD_FAILURE() << "otra área no reestablece";
    } catch (const db::Error& e) {
        EXPECT_EQ(
            e.description(),
            "El asunto 00032/2026 no está turnado a su área: solo la QEM o el área a la que está turnado pueden reestablecerlo.");
    }
    // captura, whose session area is 012, resets the unrouted matter where juridico could not.
    ReestableceAsunto(conexion(), "00032", "2026", prueba::version(conexion(), "00032", "2026"), "captura", kAhora);
    EXPECT_EQ(columna("00032", "TipoOperacion"), "RA");
    // Its own area's matter is reset by the area's clerk.
    ReestableceAsunto(conexion(), "00033", "2026", prueba::version(conexion(), "00033", "2026"), "juridico", kAhora);
    EXPECT_EQ(columna("00033", "CveEstatusSegui"), "PARATURNAR");
}

// The reference is read when the screen loads it; another user then
// corrects its answer, or resets it. The clone copies neither the old follow-up nor
// the new one: it is refused and no target changes.
TEST_P(ClonarYReestablecerPrueba, UnaReferenciaQueOtroCambioNoSeClona)
{
    // Each change is made through a second connection: the first stores a corrected answer, the
    // second resets the reference.
    const std::function<void(db::Connection&)> cambios[] = {
        [](db::Connection& otra) {
            AsuntoCargado a;
            CapturaEnPantalla captura;
            ASSERT_TRUE(LeeAsunto(otra, "00030", "2026", "012", a, captura));
            AlmacenaSeguimientoCorregido(otra, a, true, {"DJ/1", "Se negó el apoyo.", "Concluido.", false}, "captura",
                                         kAhora);
        },
        [](db::Connection& otra) {
            ReestableceAsunto(otra, "00030", "2026", prueba::version(otra, "00030", "2026"), "juridico", kAhora);
        },
    };
    auto otra = otraConexion();
    for (const auto& cambio : cambios) {
        // The reference is read on the test's connection before the change, so the clone below
        // works from stale data.
        const auto r = LeeReferencia(conexion(), "00030", "2026");
        ASSERT_TRUE(r && r->concluido);
        const QVariantMap antes = fila("00030");
        cambio(*otra);
        // Guards that the change really altered the reference; otherwise the refusal would prove
        // nothing.
        ASSERT_NE(fila("00030"), antes);
        const QVariantMap destino = fila("00031");
        try {
            ClonaSeguimiento(conexion(), *r, {{"00031", "2026", "A/1"}});
            ADD_FAILURE() << "clonado";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(),
                      "Otro usuario cambió el folio de referencia mientras usted lo clonaba; vuelva a cargarlo.");
        }
        EXPECT_EQ(fila("00031"), destino);
    }
}

// A target is checked clonable when its folio is typed; meanwhile its area
// rejects it and it is routed again, so it is back in "TURNADOA" with a
// history of its own. The clone, written on the target as checked, is
// refused and changes nothing.
TEST_P(ClonarYReestablecerPrueba, UnDestinoQueOtroCambioTrasRevisarloNoSeClona)
{
    // Ensures the users juridico and qem exist before the other connection acts on the target.
    aseguraUsuario(conexion(), "juridico");
    aseguraUsuario(conexion(), "qem");
    const auto r = LeeReferencia(conexion(), "00030", "2026");
    ASSERT_TRUE(r && r->concluido);
    const Destino revisado = RevisaDestino(conexion(), "00031", "2026");
    ASSERT_EQ(revisado.estado, EstadoDestino::Clonable);

    auto otra = otraConexion();
    const seguimiento::Llave llave{"00031", "2026"};
    seguimiento::almacenaAceptaRechaza(*otra, prueba::leido(*otra, llave), false, kAhora, "No nos toca", "No nos toca",
                                       {"juridico", kAhora});
    // Rejecting and routing again returns the target to "TURNADOA", the same status it had when
    // checked. The refusal must therefore come from the changed version, not the status.
    prueba::turnaAsunto(*otra, llave, false);
    ASSERT_EQ(columna("00031", "CveEstatusSegui"), "TURNADOA");
    const QVariantMap antes = fila("00031");
    try {
        ClonaSeguimiento(conexion(), *r, {{"00031", "2026", "A/1", revisado.Version}});
        ADD_FAILURE() << "clonado";
    } catch (const db::Error& e) {
        EXPECT_EQ(
            e.description(),
            "Otro usuario cambió el folio 00031/2026 mientras usted le clonaba un seguimiento; vuelva a revisarlo.");
    }
    EXPECT_EQ(fila("00031"), antes);
}

// The area accepts the matter while the reset screen shows it as routed:
// the reset, confirmed on what the screen showed, changes nothing.
TEST_P(ClonarYReestablecerPrueba, ElReestablecimientoDeUnAsuntoQueOtroMovioNoTocaNada)
{
    FrmReestablecerAsunto f;
    auto* panel = f.findChild<DatosCapturaInicial*>("DatosCapturaInicial");
    panel->AsignaAnioACombo("2026");
    panel->AsignaFolioAControl("00031");
    panel->RecuperaDatos();
    auto otra = otraConexion();
    // Acceptance (true) by area 002 through the other connection, after the screen loaded the
    // matter as routed.
    seguimiento::almacenaAceptaRechaza(*otra, prueba::leido(*otra, seguimiento::Llave{"00031", "2026"}), true, kAhora,
                                       "Se atiende", " ", {"juridico", kAhora});
    const QVariantMap antes = fila("00031");

    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    f.findChild<CmdAceptar*>("CmdAceptar")->click();
    // The message is matched with contains, since it is wrapped in the user name and the failure
    // lines.
    EXPECT_TRUE(dialogos->mensajes.back().texto.contains(
        "Otro usuario cambió el asunto mientras usted lo reestablecía; vuelva a cargarlo."))
        << dialogos->mensajes.back().texto.toStdString();
    EXPECT_EQ(fila("00031"), antes);
    EXPECT_EQ(columna("00031", "CveEstatusSegui"), "ACEPTADO");
}

// Instantiates the parameterised suite; without an instantiation the TEST_P cases above would not
// run.
INSTANCIA_EN_MOTORES(ClonarYReestablecerPrueba);

}  // namespace
