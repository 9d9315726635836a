/*
 * Parameterized tests, instantiated by INSTANCIA_EN_MOTORES, for storing corrections of a routed
 * matter's agreement and of its answer or conclusion. They go both through the store calls
 * AlmacenaAcuerdo and AlmacenaSeguimientoCorregido and through the dialogs
 * FrmModificarDatosAcuerdo, FrmModificarDatosSegui and FrmModificarDatosSeguiSP. Each test builds
 * a matter with asunto, loads it through the real correction screen with cargado, applies a
 * correction and compares whole rows read by fila, so any column changed beyond the expected ones
 * fails. Concurrency cases move the matter through a second connection after it was loaded, then
 * expect a db::Error or the kCambioMientrasCorregia message and an untouched row. Message boxes
 * are answered ahead of time with dialogos->responde.
 */
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/CorreccionPrueba.h"
#include "corrections/FrmModificarDatosAcuerdo.h"
#include "corrections/FrmModificarDatosSegui.h"
#include "corrections/FrmModificoDatosAsunto.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/CajaMultilinea.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

using dialogos::Respuesta;

// Answer date stored in every matter that asunto builds; the history check in the "for
// information" test expects it back as a day 19 and a year 2026.
const QDateTime kRespuesta(QDate(2026, 3, 19), QTime(0, 0));

// Adds to CorreccionPrueba a builder for a routed matter in a chosen status and a loader that goes
// through FrmModificoDatosAsunto exactly as a clerk would.
class DialogosDeCorreccionPrueba : public CorreccionPrueba {
protected:
    // A routed matter of area "002" in a follow-up status, with its answer.
    void asunto(const char* folio, const char* estatus, const char* turnadoAlSec = "NO")
    {
        // Routed to area "002" with an area reference (DJ/45/2026) and a secretary reference
        // (SG/9/2026), so the tests can tell which of the two references a dialog edits.
        AsuntoDePrueba(QString::fromLatin1(folio), "2026")
            .turnadoA("002", "002")
            .con("CveEstatusSegui", QString::fromLatin1(estatus))
            .con("TurnadoAlSec", QString::fromLatin1(turnadoAlSec))
            .con("ResumenRespuesta", "Se entregó el apoyo.")
            .con("FechaRespuesta", kRespuesta)
            .con("ReferDoctoRespuesta", "DJ/45/2026")
            .con("ReferDoctoSecretaria", "SG/9/2026")
            .con("ComenActEdoAsunto", "Atendido en tiempo.")
            .con("TipoDeRespuesta", "Favorable")
            .inserta(conexion());
    }
    // The matter as the correction screen leaves it after loading it.
    AsuntoCargado cargado(const char* folio)
    {
        // Loading through the real screen gives the AsuntoCargado whatever the screen reads, which
        // is what the later store calls are checked against.
        FrmModificoDatosAsunto f;
        f.findChild<QLineEdit*>("TxtFolio")->setText(QString::fromLatin1(folio));
        // Any status other than PARATURNAR means the matter was routed, and the screen then asks
        // before loading; queuing Si lets the load go on.
        if (columna(QString::fromLatin1(folio), "CveEstatusSegui") != "PARATURNAR")
            dialogos->responde(Respuesta::Si);
        f.findChild<QPushButton*>("CmdValidaFolio")->click();
        // Returned even when the load did not happen, so a test can hand a matter that was never
        // routed to a store call and expect the refusal.
        return f.Asunto();
    }
};

// Correcting instruction and priority of a TURNADOA matter touches only those, the indication and
// the operation stamp; a concluding side effect would show up as an extra name in cambiadas.
TEST_P(DialogosDeCorreccionPrueba, ElAcuerdoCorregidoSinConclusion)
{
    asunto("00011", "TURNADOA");
    const QVariantMap antes = fila("00011");
    AlmacenaAcuerdo(conexion(), cargado("00011"), "A", "3", "Revisar con el titular.", "captura", kAhora);
    const QVariantMap despues = fila("00011");
    EXPECT_EQ(cambiadas(antes, despues), (QStringList{"cveinstruccionasunto", "cveprioridadasunto", "fechaoperacion",
                                                      "indicacion", "tipooperacion", "version"}));
    EXPECT_EQ(despues.value("cveinstruccionasunto").toString(), "A");
    EXPECT_EQ(despues.value("cveprioridadasunto").toString(), "3");
    // "CD" is the operation type this correction stamps; fechaoperacion takes the kAhora passed
    // in, not the real clock.
    EXPECT_EQ(despues.value("tipooperacion").toString(), "CD");
    EXPECT_EQ(db::deBD(despues.value("fechaoperacion")), kAhora);
}

// Instruction "D" (for information) on a matter with an answer concludes it: both statuses move to
// concluded, the summary is replaced by a fixed text, and the old answer moves into antecedentes.
TEST_P(DialogosDeCorreccionPrueba, ParaConocimientoConcluyeYGuardaLaRespuestaEnLaHistoria)
{
    asunto("00012", "CONRESPUESTA");
    AlmacenaAcuerdo(conexion(), cargado("00012"), "D", "1", "Solo para su conocimiento.", "captura", kAhora);
    const QVariantMap d = fila("00012");
    EXPECT_EQ(d.value("cveinstruccionasunto").toString(), "D");
    EXPECT_EQ(d.value("cveestatussegui").toString(), "CONCLUIDOC");
    EXPECT_EQ(d.value("cveestatusasunto").toString(), "CONCLUIDO");
    EXPECT_EQ(d.value("resumenrespuesta").toString(), "Para conocimiento.");
    EXPECT_EQ(d.value("mensajesegui").toString(), "El asunto ha sido concluído por ser solo para conocimiento.");
    EXPECT_EQ(d.value("tipooperacion").toString(), "SC");
    const QString historia = d.value("antecedentes").toString();
    // The history line is built from the area, the answer date and the old summary; the test pins
    // only its start, the year and its end, leaving the date's day-month layout open.
    EXPECT_TRUE(historia.startsWith("Dirección Jurídica dió respuesta, (19")) << historia.toStdString();
    EXPECT_TRUE(historia.contains("2026)")) << historia.toStdString();
    EXPECT_TRUE(historia.endsWith("): Se entregó el apoyo.")) << historia.toStdString();
}

// ENREVISION passes the agreement check but fails the conclusion, so the equal rows show that the
// agreement change does not stay behind when the conclusion step throws.
TEST_P(DialogosDeCorreccionPrueba, SiLaConclusionFallaNadaQuedaCorregido)
{
    // A status the agreement correction accepts and the conclusion does not.
    asunto("00013", "ENREVISION");
    const QVariantMap antes = fila("00013");
    EXPECT_THROW(AlmacenaAcuerdo(conexion(), cargado("00013"), "D", "2", "Para conocimiento.", "captura", kAhora),
                 db::Error);
    EXPECT_EQ(fila("00013"), antes);
}

TEST_P(DialogosDeCorreccionPrueba, ElAcuerdoRespetaElAreaYElEstatus)
{
    asunto("00014", "TURNADOA");
    AsuntoDePrueba("00015", "2026").inserta(conexion());
    const QVariantMap antes14 = fila("00014");
    AsuntoCargado a = cargado("00014");
    // A user of another area may not correct it, nor may anyone a matter not routed.
    conexion().ejecuta("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre) VALUES ('otro', '001', 'otro')");
    EXPECT_THROW(AlmacenaAcuerdo(conexion(), a, "A", "1", "x", "otro", kAhora), db::Error);
    EXPECT_EQ(fila("00014"), antes14);
    // "juridico" belongs to the routed area, so the same loaded matter is accepted for that user.
    EXPECT_NO_THROW(AlmacenaAcuerdo(conexion(), a, "A", "1", "x", "juridico", kAhora));
    const QVariantMap antes15 = fila("00015");
    // 00015 was never routed, so even the receiving unit's clerk may not correct its agreement.
    EXPECT_THROW(AlmacenaAcuerdo(conexion(), cargado("00015"), "A", "1", "x", "captura", kAhora), db::Error);
    EXPECT_EQ(fila("00015"), antes15);
}

TEST_P(DialogosDeCorreccionPrueba, ElDialogoDelAcuerdoGuardaUnaVez)
{
    asunto("00016", "TURNADOA");
    FrmModificarDatosAcuerdo d(cargado("00016"));
    auto* instruccion = d.findChild<CmbClaveDescrip*>("CmbInstruccionAsunto");
    // The dialog opens on what turnadoA stored: instruction "C" and the indication "Atender a la
    // brevedad.".
    EXPECT_EQ(instruccion->ClaveElegida(), "C");
    EXPECT_EQ(d.findChild<CajaMultilinea*>("TxtIndicacion")->Text(), "Atender a la brevedad.");
    d.findChild<CajaMultilinea*>("TxtIndicacion")->setText(QString());
    dialogos->responde(Respuesta::Aceptar);
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    // Validation messages read: user name, blank line, "No es posible guardar el registro.", blank
    // line, the missing field, ":(".
    EXPECT_EQ(dialogos->mensajes.back().texto,
              "captura\r\rNo es posible guardar el registro.\r\rFalta capturar la indicación para el asunto. :(");
    // A key typed over the list is no key.
    d.findChild<CajaMultilinea*>("TxtIndicacion")->setText(" ");
    // Typing a key over the list does not choose it, so the save stores nothing and the stored key
    // stays "C".
    instruccion->setText("A");
    dialogos->responde(Respuesta::Aceptar);
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    EXPECT_EQ(columna("00016", "CveInstruccionAsunto"), "C");
    // Choosing from the list makes the save go through; the one-blank indication counts as written
    // and is stored as it is.
    instruccion->EstableceElemento("B", 1);
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    EXPECT_TRUE(d.Almacenado());
    // After a successful store the button is disabled, so the dialog stores at most once.
    EXPECT_FALSE(d.findChild<CmdGuardar*>("CmdGuardar")->isEnabled());
    EXPECT_EQ(columna("00016", "CveInstruccionAsunto"), "B");
    EXPECT_EQ(columna("00016", "Indicacion"), " ");
}

// A matter concluded for information cannot have its agreement corrected here; the dialog warns
// and stays unable to save.
TEST_P(DialogosDeCorreccionPrueba, UnAsuntoParaConocimientoNoSeCorrigeAqui)
{
    asunto("00017", "CONCLUIDOC");
    conexion().ejecuta("UPDATE DetalleDelAsunto SET CveInstruccionAsunto = 'D' WHERE Folio = '00017'");
    const AsuntoCargado a = cargado("00017");
    // The warning appears while the dialog is built, so its answer has to be queued before the
    // constructor runs.
    dialogos->responde(Respuesta::Aceptar);
    FrmModificarDatosAcuerdo d(a);
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "El asunto estas concluído por ser para conocimiento, primero debe reactivarlo desde la ficha Seguimiento. :(");
    EXPECT_FALSE(d.findChild<CmdGuardar*>("CmdGuardar")->isEnabled());
}

// At area level, while not concluded, the dialog hides the conclusion controls; saving changes
// only the summary and the stamp ("CC") and keeps the response type and closing comment.
TEST_P(DialogosDeCorreccionPrueba, LaRespuestaDelAreaSinConcluirConservaConclusionYTipo)
{
    asunto("00021", "CONRESPUESTA");
    const QVariantMap antes = fila("00021");
    FrmModificarDatosSegui d(cargado("00021"));
    EXPECT_TRUE(d.findChild<QGroupBox*>("FraTipoRespuesta")->isHidden());
    EXPECT_TRUE(d.findChild<CajaMultilinea*>("RtbComenActEdoAsunto")->isHidden());
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtReferDoctoRespuesta")->text(), "DJ/45/2026");
    d.findChild<CajaMultilinea*>("RtbResumenRespuesta")->setText("Se entregó el apoyo el día 18.");
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    EXPECT_TRUE(d.Almacenado());
    const QVariantMap despues = fila("00021");
    EXPECT_EQ(cambiadas(antes, despues),
              (QStringList{"fechaoperacion", "resumenrespuesta", "tipooperacion", "version"}));
    EXPECT_EQ(despues.value("tipooperacion").toString(), "CC");
    EXPECT_EQ(despues.value("tipoderespuesta").toString(), "Favorable");
    EXPECT_EQ(despues.value("comenactedoasunto").toString(), "Atendido en tiempo.");
}

// A CONCLUIDOA matter shows the conclusion controls, with OptFavorable checked from the stored
// "Favorable".
TEST_P(DialogosDeCorreccionPrueba, LaConclusionDelAreaCambiaConclusionYTipo)
{
    asunto("00022", "CONCLUIDOA");
    const QVariantMap antes = fila("00022");
    FrmModificarDatosSegui d(cargado("00022"));
    EXPECT_TRUE(d.findChild<QRadioButton*>("OptFavorable")->isChecked());
    // A 300-character comment must come back whole, so the stored column does not cut it.
    const QString larga = QString(300, QLatin1Char('x'));
    d.findChild<CajaMultilinea*>("RtbComenActEdoAsunto")->setText(larga);
    d.findChild<QRadioButton*>("OptNoFavorable")->setChecked(true);
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    const QVariantMap despues = fila("00022");
    EXPECT_EQ(cambiadas(antes, despues),
              (QStringList{"comenactedoasunto", "fechaoperacion", "tipoderespuesta", "tipooperacion", "version"}));
    EXPECT_EQ(despues.value("comenactedoasunto").toString(), larga);
    // The "not favorable" option is stored as the text "No Favorable".
    EXPECT_EQ(despues.value("tipoderespuesta").toString(), "No Favorable");
}

// A matter routed to the secretary (TurnadoAlSec "SI") and concluded there is not an area matter,
// and the SP dialog edits ReferDoctoSecretaria while the area's DJ/45/2026 stays.
TEST_P(DialogosDeCorreccionPrueba, LaConclusionDelSecretarioUsaSuReferencia)
{
    asunto("00023", "CONCLUIDOS", "SI");
    const AsuntoCargado a = cargado("00023");
    EXPECT_FALSE(a.EsAsuntoParaArea());
    FrmModificarDatosSeguiSP d(a);
    EXPECT_EQ(d.windowTitle(), "Modificar la  conclusión del asunto");
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtReferDoctoRespuesta")->text(), "SG/9/2026");
    d.findChild<QLineEdit*>("TxtReferDoctoRespuesta")->setText("SG/10/2026");
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    EXPECT_EQ(columna("00023", "ReferDoctoSecretaria"), "SG/10/2026");
    EXPECT_EQ(columna("00023", "ReferDoctoRespuesta"), "DJ/45/2026");

    // The area's procedure refuses a matter the secretary level concluded, and the other way round.
    CorreccionSeguimiento datos{"R", "Texto", "C", true};
    // deArea true on a matter the secretary concluded is refused.
    EXPECT_THROW(AlmacenaSeguimientoCorregido(conexion(), cargado("00023"), true, datos, "captura", kAhora), db::Error);
    asunto("00024", "CONRESPUESTA");
    // deArea false on an area matter is refused too; TipoOperacion keeping "AT", its value before
    // the call, shows nothing was stamped.
    EXPECT_THROW(AlmacenaSeguimientoCorregido(conexion(), cargado("00024"), false, datos, "captura", kAhora),
                 db::Error);
    EXPECT_EQ(columna("00024", "TipoOperacion"), "AT");
}

// Emptying the answer summary stops the save with a message; the row keeps the old summary.
TEST_P(DialogosDeCorreccionPrueba, SinRespuestaNoSeGuarda)
{
    asunto("00025", "CONRESPUESTA");
    FrmModificarDatosSegui d(cargado("00025"));
    d.findChild<CajaMultilinea*>("RtbResumenRespuesta")->setText(QString());
    dialogos->responde(Respuesta::Aceptar);
    d.findChild<CmdGuardar*>("CmdGuardar")->click();
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "captura\r\rNo es posible guardar el registro.\r\rFalta capturar el resumen de la respuesta para el asunto. :(");
    EXPECT_FALSE(d.Almacenado());
    EXPECT_EQ(columna("00025", "ResumenRespuesta"), "Se entregó el apoyo.");
}

// The refusal text expected whenever the stored matter no longer matches what the correction
// loaded.
const QString kCambioMientrasCorregia =
    QStringLiteral("Otro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo.");

// While the correction of an answer is open another workstation concludes
// it, or sends it back and the area answers again (the matter is then back in
// the status the correction loaded). The correction changes nothing and says
// why; what the others stored stays.
TEST_P(DialogosDeCorreccionPrueba, LaCorreccionDeUnaRespuestaQueOtroMovioNoTocaNada)
{
    // otro is what another workstation does through the second connection; campo and queda name a
    // column and the value it must keep afterwards.
    struct Caso {
        const char* folio;
        std::function<void(db::Connection&, const seguimiento::Llave&)> otro;
        const char* estatus;  // where the others left the matter
        const char* campo;
        const char* queda;
    };
    const Caso casos[] = {
        {"00026",
         [](db::Connection& otra, const seguimiento::Llave& llave) {
             // prueba::leido reads the matter through the other connection, so that workstation
             // acts on the current row and not on the screen's copy.
             seguimiento::almacenaConclusion(otra, prueba::leido(otra, llave), kAhora, "Bien atendido.", true,
                                             {"qem", kAhora});
         },
         "CONCLUIDOA", "ComenActEdoAsunto", "Bien atendido."},
        {"00028",
         [](db::Connection& otra, const seguimiento::Llave& llave) {
             // Two steps, each reading the row again: the trámite sends the answer back and the
             // new answer returns the matter to CONRESPUESTA.
             seguimiento::almacenaTramite(otra, prueba::leido(otra, llave), kAhora, "Falta el anexo.", {"qem", kAhora});
             seguimiento::almacenaRespuesta(otra, prueba::leido(otra, llave), "DJ/50/2026", kAhora,
                                            "Se entregó con el anexo.", " ", {"juridico", kAhora});
         },
         "CONRESPUESTA", "ResumenRespuesta", "Se entregó con el anexo."},
    };
    // The user "qem" must exist, since the other workstation stamps its operations with it.
    aseguraUsuario(conexion(), "qem");
    // A separate connection, so the other workstation's changes do not go through the screen's
    // connection.
    auto otra = otraConexion();
    for (const Caso& caso : casos) {
        const QString folio = QString::fromLatin1(caso.folio);
        asuntoContestado(folio);
        // The dialog is built before the other workstation acts, so it holds the matter as it was
        // first loaded.
        FrmModificarDatosSegui d(cargado(caso.folio));
        caso.otro(*otra, {folio, "2026"});
        // In the second case the status equals the one loaded, so a check on the status alone
        // would not notice the change; the refusal has to come from elsewhere.
        ASSERT_EQ(columna(folio, "CveEstatusSegui"), caso.estatus);
        const QVariantMap antes = fila(folio);

        d.findChild<CajaMultilinea*>("RtbResumenRespuesta")->setText("Se entregó el apoyo el día 18.");
        dialogos->responde(Respuesta::Aceptar);
        d.findChild<CmdGuardar*>("CmdGuardar")->click();
        EXPECT_TRUE(dialogos->mensajes.back().texto.contains(kCambioMientrasCorregia))
            << dialogos->mensajes.back().texto.toStdString();
        EXPECT_FALSE(d.Almacenado());
        // The row is unchanged and the other workstation's value in campo survives.
        EXPECT_EQ(fila(folio), antes);
        EXPECT_EQ(columna(folio, caso.campo), caso.queda);
    }
}

// The clerk of area "002" loads a matter of the area; meanwhile it is routed
// to area "001". Each correction says that the matter is no longer routed to
// the clerk's area, not that it is in no state to be corrected.
TEST_P(DialogosDeCorreccionPrueba, UnaCorreccionDeUnAsuntoDeOtraAreaNombraElArea)
{
    // Each case is a matter of area "002", the correction to try as "juridico", and the action the
    // message must name.
    const struct {
        const char* folio;
        const char* estatus;
        const char* turnadoAlSec;
        std::function<void(const AsuntoCargado&)> corrige;
        const char* accion;
    } casos[] = {
        {"00051", "TURNADOA", "NO",
         [this](const AsuntoCargado& a) { AlmacenaAcuerdo(conexion(), a, "A", "1", "x", "juridico", kAhora); },
         "corregir su acuerdo"},
        {"00052", "CONRESPUESTA", "NO",
         [this](const AsuntoCargado& a) {
             AlmacenaSeguimientoCorregido(conexion(), a, true, {"R/1", "Texto.", "", true}, "juridico", kAhora);
         },
         "corregir su respuesta"},
        {"00053", "CONCLUIDOS", "SI",
         [this](const AsuntoCargado& a) {
             AlmacenaSeguimientoCorregido(conexion(), a, false, {"R/1", "Texto.", "", true}, "juridico", kAhora);
         },
         "corregir su conclusión"},
    };
    // Logs in as the clerk of area "002".
    iniciaSesion(QStringLiteral("juridico"), QStringLiteral("002"), QStringLiteral("rol02"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.folio);
        asunto(caso.folio, caso.estatus, caso.turnadoAlSec);
        const AsuntoCargado a = cargado(caso.folio);
        ASSERT_TRUE(a.cargado());
        // The area moves to "001" after loading, so the loaded matter still says "002" while the
        // row does not.
        conexion().ejecuta("UPDATE DetalleDelAsunto SET CveArea = '001' WHERE Folio = ?", {caso.folio});
        const QVariantMap antes = fila(caso.folio);
        try {
            caso.corrige(a);
            // Reaching here means the correction was stored, which fails the test.
            ADD_FAILURE() << "corregido";
        } catch (const db::Error& e) {
            // The message names folio, year and action, e.g. "El asunto 00051/2026 no está turnado
            // a su área: … pueden corregir su acuerdo.".
            EXPECT_EQ(
                e.description(),
                QStringLiteral(
                    "El asunto %1/2026 no está turnado a su área: solo la QEM o el área a la que está turnado pueden %2.")
                    .arg(QString::fromLatin1(caso.folio), QString::fromUtf8(caso.accion)));
        }
        EXPECT_EQ(fila(caso.folio), antes);
    }
}

// Two coordinators correct one conclusion, of an area or of the secretary
// level: the second, loaded before the first stored, is refused, though the
// matter kept its status; the first one's text stays.
TEST_P(DialogosDeCorreccionPrueba, DeDosCorreccionesDeUnaConclusionSoloQuedaLaPrimera)
{
    // One conclusion of an area (deArea true) and one of the secretary level (deArea false).
    const struct {
        const char* folio;
        const char* estatus;
        const char* turnadoAlSec;
        bool deArea;
    } casos[] = {{"00041", "CONCLUIDOA", "NO", true}, {"00042", "CONCLUIDOS", "SI", false}};
    auto otra = otraConexion();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.folio);
        asunto(caso.folio, caso.estatus, caso.turnadoAlSec);
        const AsuntoCargado mio = cargado(caso.folio);
        // Both copies are loaded before either stores, so they hold the same state.
        const AsuntoCargado suyo = cargado(caso.folio);
        // The first coordinator stores through the other connection and succeeds.
        AlmacenaSeguimientoCorregido(*otra, suyo, caso.deArea, {"R/1", "Texto del primero.", "Primero.", true},
                                     "captura", kAhora);
        const QVariantMap antes = fila(caso.folio);
        try {
            // The second is refused with the concurrency message although the status did not
            // change.
            AlmacenaSeguimientoCorregido(conexion(), mio, caso.deArea, {"R/2", "Texto del segundo.", "Segundo.", false},
                                         "captura", kAhora);
            ADD_FAILURE() << "corregido";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), kCambioMientrasCorregia);
        }
        EXPECT_EQ(fila(caso.folio), antes);
        // The first coordinator's summary is what remains.
        EXPECT_EQ(columna(caso.folio, "ResumenRespuesta"), "Texto del primero.");
    }
}

// The agreement is corrected on what the correction loaded: after the area
// accepted the matter (the correction to "for information" would conclude
// it), or rejected it and the receiving unit routed it again with another
// agreement, nothing is changed.
TEST_P(DialogosDeCorreccionPrueba, ElAcuerdoDeUnAsuntoQueOtroMovioNoSeCorrige)
{
    // otro moves the matter through the other connection; instruccion is the agreement the
    // correction then tries to store.
    struct Caso {
        const char* folio;
        std::function<void(db::Connection&, const seguimiento::Llave&)> otro;
        const char* estatus;  // where the others left the matter
        const char* instruccion;
    };
    const Caso casos[] = {
        {"00027",
         [](db::Connection& otra, const seguimiento::Llave& llave) {
             // After the area accepts, instruction "D" would conclude the matter, so it must not
             // be applied.
             seguimiento::almacenaAceptaRechaza(otra, prueba::leido(otra, llave), true, kAhora, "Se atiende", " ",
                                                {"juridico", kAhora});
         },
         "ACEPTADO", "D"},
        {"00029",
         [](db::Connection& otra, const seguimiento::Llave& llave) {
             // Rejected and routed again: the status is back at TURNADOA, as loaded, yet the
             // correction is still refused.
             seguimiento::almacenaAceptaRechaza(otra, prueba::leido(otra, llave), false, kAhora, "No nos toca",
                                                "No nos toca", {"juridico", kAhora});
             prueba::turnaAsunto(otra, llave, false);
         },
         "TURNADOA", "A"},
    };
    auto otra = otraConexion();
    for (const Caso& caso : casos) {
        asunto(caso.folio, "TURNADOA");
        const AsuntoCargado a = cargado(caso.folio);
        caso.otro(*otra, {QString::fromLatin1(caso.folio), "2026"});
        ASSERT_EQ(columna(caso.folio, "CveEstatusSegui"), caso.estatus);
        const QVariantMap antes = fila(caso.folio);
        try {
            // Stored with the copy loaded before the other workstation acted.
            AlmacenaAcuerdo(conexion(), a, caso.instruccion, "1", "Solo para su conocimiento.", "captura", kAhora);
            ADD_FAILURE() << caso.folio << ": el acuerdo no debía corregirse";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), kCambioMientrasCorregia);
        }
        EXPECT_EQ(fila(caso.folio), antes);
    }
}

// Instantiates the fixture's tests with INSTANCIA_EN_MOTORES.
INSTANCIA_EN_MOTORES(DialogosDeCorreccionPrueba);

}  // namespace
