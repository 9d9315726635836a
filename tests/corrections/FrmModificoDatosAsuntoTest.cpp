/*
 * Tests for FrmModificoDatosAsunto, the screen that loads a matter by folio and year and corrects
 * its capture data, and for what it hands to the agreement and follow-up dialogs, the agenda and
 * the routing screen. SetUp stores 00007 (never routed), 00008 (routed to area "002") and 00009
 * (no signer municipality or locality), then builds a fresh screen held in f; carga fills folio
 * and year and clicks the validate button as a clerk would. Several tests change the matter
 * through a second connection after it was loaded. They then expect the store to be refused with
 * nothing written, and the typing kept by tecleadoRehusado, either put back when the same matter
 * is loaded again or shown to be copied.
 */
#include "corrections/FrmModificoDatosAsunto.h"
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/ListaDeAsuntos.h"
#include "corrections/CorreccionPrueba.h"
#include "corrections/FrmFoliosATrabajar.h"
#include "corrections/Reestablecimiento.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/CajaMultilinea.h"
#include "nucleo/Generales.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Dates.h"
#include "registration/EntregaDeFolio.h"
#include "startup/UsuariosDePrueba.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

using dialogos::Respuesta;

class FrmModificoDatosAsuntoPrueba : public CorreccionPrueba {
protected:
    void SetUp() override
    {
        CorreccionPrueba::SetUp();
        AsuntoDePrueba("00007", "2026").inserta(conexion());
        AsuntoDePrueba("00008", "2026")
            .turnadoA("002", "002")
            .con("NombreSuscriptor", "Lic. Sara Ibáñez")
            .inserta(conexion());
        AsuntoDePrueba("00009", "2026")
            .con("NombreSuscriptor", "Ing. Tomás Vela")
            .con("CveMuniSuscriptor", "")
            .con("CveLocaSuscriptor", "")
            .con("ResumenAsunto", "Otro asunto")
            .inserta(conexion());
        // The screen fills its lists when built, so tests that add catalog rows build it again.
        f = std::make_unique<FrmModificoDatosAsunto>();
    }
    void TearDown() override
    {
        // The screen goes before the base fixture's own teardown.
        f.reset();
        CorreccionPrueba::TearDown();
    }
    template <typename T>
    T* hijo(const char* nombre)
    {
        T* h = f->findChild<T*>(QString::fromUtf8(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    void carga(const QString& folio, const QString& anio = QStringLiteral("2026"))
    {
        // Folio and year are typed, then the validate button runs the load.
        hijo<QLineEdit>("TxtFolio")->setText(folio);
        hijo<CmbClaveDescrip>("CboAnio")->setText(anio);
        hijo<QPushButton>("CmdValidaFolio")->click();
    }
    std::unique_ptr<FrmModificoDatosAsunto> f;
};

TEST_P(FrmModificoDatosAsuntoPrueba, CadaAreaCargaSoloSusAsuntos)
{
    // The receiving unit loads a matter never routed, without question.
    carga("00007");
    // The receiving unit loads a matter never routed without a question; signer and municipality
    // are the builder's defaults.
    EXPECT_EQ(f->Asunto().Folio, "00007");
    EXPECT_EQ(hijo<QComboBox>("CboSuscriptor")->currentText(), "Lic. Ramón Treviño Salas");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboMunicipiosuscriptor")->ClaveElegida(), "002");
    EXPECT_TRUE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>("CmdTurnar")->isHidden());
    // The agreement button stays disabled, since a matter never routed has no agreement.
    EXPECT_FALSE(hijo<QPushButton>("CmdDatosAcuerdo")->isEnabled());

    // Another area does not see that matter, typed whole or short.
    iniciaSesion("juridico", "002", "rol03");
    for (const char* folio : {"00007", "7"}) {
        dialogos->responde(Respuesta::Aceptar);
        carga(folio);
        EXPECT_EQ(dialogos->mensajes.back().texto, "juridico\r\rEl folio no existe");
        EXPECT_FALSE(f->Asunto().cargado());
        EXPECT_TRUE(hijo<QLineEdit>("TxtFolio")->text().isEmpty());
        EXPECT_FALSE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
    }

    // Its own routed matter comes after the warning; "No" leaves nothing loaded.
    dialogos->responde(Respuesta::No);
    carga("00008");
    EXPECT_TRUE(dialogos->mensajes.back().texto.endsWith("\r\r¿Desea continuar?"));
    EXPECT_FALSE(f->Asunto().cargado());
    EXPECT_FALSE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>("CmdTurnar")->isHidden());

    // "Si" loads the matter with its routing destination; the agreement can be corrected, while
    // the follow-up button stays disabled for this matter.
    dialogos->responde(Respuesta::Si);
    carga("00008");
    EXPECT_EQ(f->Asunto().Folio, "00008");
    EXPECT_EQ(f->Asunto().Destino.CveInstruccionAsunto, "C");
    EXPECT_TRUE(hijo<QPushButton>("CmdDatosAcuerdo")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>("CmdDatosSeguimiento")->isEnabled());
}

TEST_P(FrmModificoDatosAsuntoPrueba, CargarOtroAsuntoNoDejaNadaDelAnterior)
{
    carga("00007");
    // 00009 has empty municipality and locality keys, so both lists must show no choice rather
    // than 00007's.
    carga("00009");
    EXPECT_EQ(hijo<QComboBox>("CboSuscriptor")->currentText(), "Ing. Tomás Vela");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboMunicipiosuscriptor")->ListIndex(), -1);
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboLocalidadSuscriptor")->ListIndex(), -1);
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Otro asunto");
    // Without a locality the signer's place is asked for, and nothing is stored.
    const QVariantMap antes = fila("00009");
    // A signer's place without a locality stops the save with a message and leaves the row as it
    // was.
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "Selecciona una localidad.");
    EXPECT_EQ(fila("00009"), antes);
}

TEST_P(FrmModificoDatosAsuntoPrueba, LaCorreccionGuardaLoEscritoConSuSelloYNadaMas)
{
    carga("00007");
    const QVariantMap antes = fila("00007");
    auto* suscriptor = hijo<QComboBox>("CboSuscriptor");
    suscriptor->setEditText(QString());
    // teclea types key by key, so the screen reacts to the signer's name as to a user's typing;
    // the quotes and accents must be stored verbatim.
    teclea(suscriptor->lineEdit(), QStringLiteral("José O'Brien Núñez"));
    auto* resumen = hijo<QTextEdit>("RtbAsunto");
    resumen->setPlainText(QStringLiteral("Pide 'apoyo' para la señalización; año 2026."));
    hijo<CmbClaveDescrip>("CboGeneroSuscriptor")->EstableceElemento("H", 1);
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    ASSERT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl registro ha sido actualizado correctamente.");
    EXPECT_FALSE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());

    const QVariantMap despues = fila("00007");
    EXPECT_EQ(despues.value("nombresuscriptor").toString(), "José O'Brien Núñez");
    EXPECT_EQ(despues.value("resumenasunto").toString(), "Pide 'apoyo' para la señalización; año 2026.");
    // "AA" is this screen's operation type; user and date are the ones passed to the store.
    EXPECT_EQ(despues.value("tipooperacion").toString(), "AA");
    EXPECT_EQ(despues.value("cveusuario").toString(), "captura");
    EXPECT_EQ(db::deBD(despues.value("fechaoperacion")), kAhora);
    // Typing the signer's name emptied the position and organisation the frequent list gives.
    EXPECT_EQ(cambiadas(antes, despues),
              (QStringList{"cargosuscriptor", "dependenciasuscriptor", "fechaoperacion", "nombresuscriptor",
                           "resumenasunto", "tipooperacion", "version"}));
}

// Two coordinators correct one matter. The first stores a new summary; the
// second, on a screen loaded before that, changes the signer's name. The
// second store is refused, says to reload and changes nothing; the typed name
// stays on screen, comes back over the matter loaded again, and is then
// stored beside the first coordinator's summary.
TEST_P(FrmModificoDatosAsuntoPrueba, LaCorreccionDeUnAsuntoQueOtroCambioSeRehusaYConservaLoTecleado)
{
    // The screen loads first, so it holds the matter as it was before the other coordinator
    // stores.
    carga("00007");
    auto otra = otraConexion();
    AsuntoCargado suyo;
    CapturaEnPantalla captura;
    // The other coordinator reads the matter as area "012" through the second connection; the read
    // must succeed for the rest to mean anything.
    ASSERT_TRUE(LeeAsunto(*otra, "00007", "2026", "012", suyo, captura));
    captura.ResumenAsunto = QStringLiteral("Resumen del primer coordinador");
    ReescribeAsunto(*otra, suyo, captura, "captura", kAhora);
    const QVariantMap antes = fila("00007");

    auto* suscriptor = hijo<QComboBox>("CboSuscriptor");
    suscriptor->setEditText(QString());
    teclea(suscriptor->lineEdit(), QStringLiteral("Ing. Nora Salas"));
    hijo<CmbClaveDescrip>("CboGeneroSuscriptor")->EstableceElemento("M", 1);
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    // The refusal names the reason, does not invite a retry, and 1004 appears, if at all, only
    // after "Detalle para el administrador".
    const QString aviso = dialogos->mensajes.back().texto;
    EXPECT_TRUE(aviso.startsWith(
        "La operación de almacenar no se realizó.\r\rOtro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo."))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains("Inténtelo nuevamente"));
    EXPECT_FALSE(aviso.section("Detalle para el administrador", 0, 0).contains("1004")) << aviso.toStdString();
    EXPECT_EQ(fila("00007"), antes);
    // The typed name stays on screen, while the summary is still the one first loaded.
    EXPECT_EQ(suscriptor->currentText(), "Ing. Nora Salas");
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Solicita apoyo para la escuela de la comunidad.");

    // Loading again puts the typed name back over the reloaded row, whose summary is now the other
    // coordinator's; the next store keeps both.
    carga("00007");
    EXPECT_EQ(suscriptor->currentText(), "Ing. Nora Salas");
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Resumen del primer coordinador");
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    ASSERT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl registro ha sido actualizado correctamente.");
    EXPECT_EQ(columna("00007", "NombreSuscriptor"), "Ing. Nora Salas");
    EXPECT_EQ(columna("00007", "GeneroSuscriptor"), "M");
    EXPECT_EQ(columna("00007", "ResumenAsunto"), "Resumen del primer coordinador");
}

// The correction dialogs keep what was typed when another user changed the
// matter meanwhile: the store is refused and says so; opened again on the
// matter loaded again, the dialog puts the typed field back over the others'
// values, and its store then keeps both.
TEST_P(FrmModificoDatosAsuntoPrueba, LosDialogosDeCorreccionConservanLoTecleadoSiOtroCambioElAsunto)
{
    // Both users stamp the other workstation's operations, so they must exist.
    aseguraUsuario(conexion(), QStringLiteral("juridico"));
    aseguraUsuario(conexion(), QStringLiteral("qem"));
    asuntoContestado("00011");
    const QDateTime ahora = kAhora;
    // boton opens the dialog and caja is its text box; otro changes the matter, and columnaDelOtro
    // and valorDelOtro are what that change leaves.
    struct Caso {
        const char* folio;
        const char* boton;
        const char* caja;  // the box the clerk types into
        std::function<void(db::Connection&, const seguimiento::Llave&)> otro;
        const char* columnaDelOtro;
        const char* valorDelOtro;
        const char* columnaTecleada;
    };
    const Caso casos[] = {
        {"00008", "CmdDatosAcuerdo", "TxtIndicacion",
         [&](db::Connection& otra, const seguimiento::Llave& l) {
             // The area accepts 00008, moving it to ACEPTADO while the agreement dialog is open.
             seguimiento::almacenaAceptaRechaza(otra, l, true, ahora, "Se atiende", " ", {"juridico", ahora});
         },
         "CveEstatusSegui", "ACEPTADO", "Indicacion"},
        {"00011", "CmdDatosSeguimiento", "RtbResumenRespuesta",
         [&](db::Connection& otra, const seguimiento::Llave& l) {
             // The answer is sent back and answered again with a new reference, DJ/50/2026.
             seguimiento::almacenaTramite(otra, l, ahora, "Falta el anexo.", {"qem", ahora});
             seguimiento::almacenaRespuesta(otra, prueba::leido(otra, l), "DJ/50/2026", ahora, "Se entregó el apoyo.",
                                            " ", {"juridico", ahora});
         },
         "ReferDoctoRespuesta", "DJ/50/2026", "ResumenRespuesta"},
    };
    const QString tecleado = QStringLiteral("Texto corregido por el coordinador.");
    auto otra = otraConexion();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.folio);
        const QString folio = QString::fromLatin1(caso.folio);
        dialogos->responde(Respuesta::Si);  // a routed matter asks before it loads
        carga(folio);
        ASSERT_TRUE(hijo<QPushButton>(caso.boton)->isEnabled());
        QString enElDialogo;
        // The lambda runs on the dialog the button opens: type, let the other workstation change
        // the matter, try to save, close.
        dialogos->respondePantalla([&](QDialog& d) {
            d.findChild<CajaMultilinea*>(QString::fromLatin1(caso.caja))->setText(tecleado);
            caso.otro(*otra, prueba::leido(*otra, seguimiento::Llave{folio, "2026"}));
            dialogos->responde(Respuesta::Aceptar);
            d.findChild<CmdGuardar*>("CmdGuardar")->click();
            d.reject();
        });
        hijo<QPushButton>(caso.boton)->click();
        const QString aviso = dialogos->mensajes.back().texto;
        EXPECT_TRUE(aviso.contains("Otro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo."))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(tecleadoRehusado::kSeConserva)) << aviso.toStdString();
        // The typed text was not stored, and the other workstation's value is in place.
        EXPECT_NE(columna(folio, caso.columnaTecleada), tecleado);
        EXPECT_EQ(columna(folio, caso.columnaDelOtro), caso.valorDelOtro);

        // Loading again and reopening the dialog puts the typed text back; saving now stores it
        // next to the other's value.
        dialogos->responde(Respuesta::Si);
        carga(folio);
        dialogos->respondePantalla([&](QDialog& d) {
            enElDialogo = d.findChild<CajaMultilinea*>(QString::fromLatin1(caso.caja))->Text();
            d.findChild<CmdGuardar*>("CmdGuardar")->click();
            d.reject();
        });
        hijo<QPushButton>(caso.boton)->click();
        EXPECT_EQ(enElDialogo, tecleado);
        EXPECT_EQ(columna(folio, caso.columnaTecleada), tecleado);
        EXPECT_EQ(columna(folio, caso.columnaDelOtro), caso.valorDelOtro);
    }
}

// A matter whose keys are filled with blanks is found, shown and stored back
// with the keys of its catalogs as they are.
TEST_P(FrmModificoDatosAsuntoPrueba, LasClavesConBlancosSeCarganYSeGuardanIntactas)
{
    // Catalog keys with blanks at either end, e.g. "Z " and " Q".
    prueba::agregaClavesConBlancos(conexion());
    AsuntoDePrueba("00010", "2026").con("CveTipoAsunto", "Z ").con("CveEstadoRepublica", " Q").inserta(conexion());
    f = std::make_unique<FrmModificoDatosAsunto>();
    carga("00010");
    ASSERT_EQ(f->Asunto().Folio, "00010");
    // The list shows the key as stored followed by its description, "Z  Zeta".
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboTipoAsunto")->Text(), "Z  Zeta");
    hijo<QTextEdit>("RtbAsunto")->setPlainText(QStringLiteral("Resumen corregido"));
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    ASSERT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl registro ha sido actualizado correctamente.");
    EXPECT_EQ(columna("00010", "ResumenAsunto"), "Resumen corregido");
    // Saving writes the keys back without trimming.
    EXPECT_EQ(columna("00010", "CveTipoAsunto"), "Z ");
    EXPECT_EQ(columna("00010", "CveEstadoRepublica"), " Q");
}

TEST_P(FrmModificoDatosAsuntoPrueba, OtroFolioEnLaCajaNoRecibeLaCorreccion)
{
    carga("00007");
    const QVariantMap antes9 = fila("00009");
    hijo<QTextEdit>("RtbAsunto")->setPlainText("Texto que no debe llegar a otro asunto");
    auto* folio = hijo<QLineEdit>("TxtFolio");
    folio->selectAll();
    // Typing another folio unloads the matter, so saving is disabled and a click stores nothing on
    // either folio.
    QTest::keyClicks(folio, "00009");
    EXPECT_FALSE(f->Asunto().cargado());
    EXPECT_FALSE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
    hijo<CmdGuardar>("CmdGuardar")->click();
    EXPECT_EQ(fila("00009"), antes9);
    EXPECT_EQ(columna("00007", "ResumenAsunto"), "Solicita apoyo para la escuela de la comunidad.");

    // Changing the year forgets the matter too.
    carga("00007");
    // Changing the year unloads the matter as well.
    hijo<CmbClaveDescrip>("CboAnio")->setText("2025");
    EXPECT_FALSE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
}

TEST_P(FrmModificoDatosAsuntoPrueba, LaReferenciaVaciaSeVuelveSRAntesDeGuardar)
{
    carga("00007");
    hijo<QLineEdit>("TxtReferencia")->clear();
    // The first click replaces an empty reference with "S/R" and stores nothing (the builder's
    // "OF-123/2024" stays); the next click stores it.
    hijo<CmdGuardar>("CmdGuardar")->click();
    EXPECT_EQ(hijo<QLineEdit>("TxtReferencia")->text(), "S/R");
    EXPECT_EQ(columna("00007", "ReferenciaAsunto"), "OF-123/2024");
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    EXPECT_EQ(columna("00007", "ReferenciaAsunto"), "S/R");
}

TEST_P(FrmModificoDatosAsuntoPrueba, LaAgendaYElTurnoLlevanFolioYAnio)
{
    AsuntoDePrueba("00005", "2025").con("ResumenAsunto", "Del año pasado").inserta(conexion());
    f->show();
    f->activateWindow();
    // The window must be active for the key clicks to reach the folio box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    dialogos->respondePantalla([](QDialog& agenda) {
        agenda.findChild<QRadioButton*>("OptalcanceUsuarios_1")->setChecked(true);
        agenda.findChild<QRadioButton*>("OptAlcanceDias_2")->setChecked(true);
        agenda.findChild<QPushButton*>("CmdMostrarFolios")->click();
        auto* encontrados = agenda.findChild<ListaDeAsuntos*>("CmbFoliosASeleccionar");
        // The only 2025 matter is first in the all-users, all-days list.
        ASSERT_EQ(encontrados->textos().value(0), "00005/2025");
        // Adds the first entry found to the selected list, as a click on it does.
        emit encontrados->entradaElegida(0);
        auto* seleccionados = agenda.findChild<ListaDeAsuntos*>("LstFoliosSeleccionados");
        seleccionados->setCurrentIndex(seleccionados->model()->index(0, 0));
        agenda.findChild<CmdSeleccionar*>("CmdSeleccionar")->click();
    });
    // F4 opens the agenda; its choice fills folio and year without loading; Enter then loads
    // 00005/2025.
    QTest::keyClick(hijo<QLineEdit>("TxtFolio"), Qt::Key_F4);
    EXPECT_EQ(dialogos->pantallas, QStringList{"Agenda de folios a dar seguimiento"});
    EXPECT_EQ(hijo<QLineEdit>("TxtFolio")->text(), "00005");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboAnio")->Text(), "2025");
    EXPECT_FALSE(f->Asunto().cargado());
    QTest::keyClick(hijo<QLineEdit>("TxtFolio"), Qt::Key_Return);
    EXPECT_EQ(f->Asunto().Folio, "00005");
    EXPECT_EQ(f->Asunto().Anio, "2025");
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Del año pasado");

    // "Turnar" hands the routing screen the same folio and year, to a role that may route.
    otorga(conexion(), QStringLiteral("rol02"), {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuTurnarAsunto")});
    dialogos->respondePantalla([](QDialog& turnar) {
        auto* panel = turnar.findChild<DatosCapturaInicial*>("DatosCapturaInicial");
        EXPECT_EQ(panel->Folio(), "00005");
        EXPECT_EQ(panel->Anio(), "2025");
        turnar.reject();
    });
    hijo<QPushButton>("CmdTurnar")->click();
    // Turning also leaves entregaDeFolio's ClicBotonTurnar flag down.
    EXPECT_FALSE(entregaDeFolio::levantada(entregaDeFolio::ClicBotonTurnar));
}

// The signers offered are the frequent ones; choosing one fills position,
// organisation and gender, a gender neither "H" nor "M" reading "S", and a
// name no longer on file empties position and organisation.
TEST_P(FrmModificoDatosAsuntoPrueba, LosSuscriptoresSonLosFrecuentesYSuGeneroSinHNiMEsS)
{
    // A frequent signer with an empty gender; the combo lists frequent signers by name, so this
    // one comes first.
    conexion().ejecuta("INSERT INTO SuscriptorFrecuente (CveSuscriptorF, Nombre, Cargo, Dependencia, EsFrecuente, "
                       "Genero) VALUES ('009', 'C. Alex Rivas', 'Vocero', 'Colectivo Vecinal', 'SI', '')");
    f = std::make_unique<FrmModificoDatosAsunto>();
    auto* suscriptor = hijo<QComboBox>("CboSuscriptor");
    QStringList nombres;
    for (int i = 0; i < suscriptor->count(); ++i)
        nombres << suscriptor->itemText(i);
    EXPECT_EQ(nombres, QStringList({"C. Alex Rivas", "Dra. Lucía Montes Arriaga", "Lic. Ramón Treviño Salas"}));

    carga("00007");
    // setCurrentIndex does not emit activated, which the screen reacts to, so it is emitted by
    // hand as a user's choice would.
    const auto elige = [&](const QString& nombre) {
        suscriptor->setCurrentIndex(suscriptor->findText(nombre));
        emit suscriptor->activated(suscriptor->currentIndex());
    };
    elige("C. Alex Rivas");
    EXPECT_EQ(hijo<QComboBox>("CboCargoSuscriptor")->currentText(), "Vocero");
    // An empty gender, neither "H" nor "M", is shown as "S".
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboGeneroSuscriptor")->ClaveElegida(), "S");
    elige("Dra. Lucía Montes Arriaga");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CboGeneroSuscriptor")->ClaveElegida(), "M");

    // Removed from the catalog after the screen listed it.
    conexion().ejecuta("DELETE FROM SuscriptorFrecuente WHERE CveSuscriptorF = '009'");
    elige("C. Alex Rivas");
    EXPECT_EQ(hijo<QComboBox>("CboCargoSuscriptor")->currentText(), "");
    EXPECT_EQ(hijo<QComboBox>("CboDependenciaSuscriptor")->currentText(), "");
}

// The warning before a routed matter is opened: critical, "No" by default.
TEST_P(FrmModificoDatosAsuntoPrueba, ElAvisoDeAsuntoTurnadoEsCriticoYNoEsLaRespuestaPorOmision)
{
    // The warning is an error icon with Si/No, "No" by default, and the matter is not loaded when
    // answered "No".
    dialogos->responde(Respuesta::No);
    carga("00008");
    const dialogos::Mensaje& aviso = dialogos->mensajes.back();
    EXPECT_TRUE(aviso.texto.startsWith("captura\r\rEl asunto ya fue turnado."));
    EXPECT_EQ(aviso.titulo, "Tramiq");
    EXPECT_EQ(aviso.icono, dialogos::Icono::Error);
    EXPECT_EQ(aviso.botones, dialogos::Botones::SiNo);
    EXPECT_TRUE(aviso.noPorOmision);
    EXPECT_FALSE(f->Asunto().cargado());
}

// A folio typed and sent with Enter that does not exist leaves the screen as
// Limpia_texto leaves it: no folio, no list with a choice.
TEST_P(FrmModificoDatosAsuntoPrueba, TrasElFolioNoExisteLaPantallaQuedaLimpia)
{
    // The window must be active so that focus and key clicks behave as for a user.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    carga("00007");
    auto* folio = hijo<QLineEdit>("TxtFolio");
    QTest::mouseClick(folio, Qt::LeftButton);
    folio->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "99999");
    dialogos->responde(Respuesta::Aceptar);
    // Enter on the unknown folio 99999 reports it and clears the screen, with focus back in the
    // folio box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl folio no existe");
    EXPECT_EQ(folio->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), folio);
    for (const char* lista : {"CboTipoDocto", "CboOrigenDocto", "CboGeneroSuscriptor", "CboEstadoInteresado",
                              "CboMunicipiosuscriptor", "CboMunicipioInteresado"})
        EXPECT_EQ(hijo<CmbClaveDescrip>(lista)->Text(), "") << lista;
    EXPECT_EQ(hijo<QComboBox>("CboSuscriptor")->currentText(), "");
    EXPECT_EQ(hijo<QLineEdit>("TxtNombreInteresado")->text(), "");
}

// The captions the screen gives its lists, and the interested party's
// municipality and locality inside the party's frame.
TEST_P(FrmModificoDatosAsuntoPrueba, LasEtiquetasYElMarcoDelInteresado)
{
    // Collects every label's text to check the captions the screen uses and those it no longer
    // uses.
    QStringList textos;
    for (const QLabel* l : f->findChildren<QLabel*>())
        textos << l->text();
    for (const char* t : {"Municipio:", "Localidad", "Localidad:", "Tipo de Asunto:", "Categoría:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"Mpio., Edo. o País:", "Tipo de asunto:"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(t))) << t;
    auto* marco = hijo<QGroupBox>("FraDatosInteresado");
    EXPECT_EQ(marco->title(), "Datos del Interesado");
    for (const char* control :
         {"CboMunicipioInteresado", "CboLocalidadInteresado", "TxtNombreInteresado", "CboEstadoInteresado"})
        EXPECT_TRUE(marco->isAncestorOf(hijo<QWidget>(control))) << control;
    // The interested party's controls sit inside its frame; the signer's municipality does not.
    EXPECT_FALSE(marco->isAncestorOf(hijo<QWidget>("CboMunicipiosuscriptor")));
}

// Routed from this screen's "Turnar", the matter is read again when the
// routing screen closes: what was typed here stays, and the next store is
// not taken for another user's change.
TEST_P(FrmModificoDatosAsuntoPrueba, TrasTurnarDesdeAquiSeGuardaConLoTecleado)
{
    otorga(conexion(), QStringLiteral("rol02"), {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuTurnarAsunto")});
    carga("00007");
    hijo<QTextEdit>("RtbAsunto")->setPlainText(QStringLiteral("Resumen corregido antes de turnar"));
    dialogos->respondePantalla([](QDialog& turnar) {
        // Picks functionary "002" in the routing screen and stores the routing.
        turnar.findChild<CmbClaveDescrip*>("CmbFuncionario")->EstableceElementoDerecha(QStringLiteral("002"), 3);
        QTest::mouseClick(turnar.findChild<QPushButton*>("CmdGuardar"), Qt::LeftButton);
        turnar.reject();
    });
    hijo<QPushButton>("CmdTurnar")->click();
    ASSERT_EQ(columna("00007", "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Resumen corregido antes de turnar");
    // After routing, the screen reads the matter again, so its version matches the row and the
    // next save is not refused as another user's change.
    EXPECT_EQ(f->Asunto().Version, prueba::version(conexion(), "00007", "2026"));
    EXPECT_TRUE(hijo<QPushButton>("CmdDatosAcuerdo")->isEnabled());

    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdGuardar>("CmdGuardar")->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl registro ha sido actualizado correctamente.");
    EXPECT_EQ(columna("00007", "ResumenAsunto"), "Resumen corregido antes de turnar");
    // The save keeps what routing stored: status TURNADOA and functionary "002".
    EXPECT_EQ(columna("00007", "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(columna("00007", "CveFuncionario"), "002");
}

// A correction of the agreement is refused; meanwhile the matter was reset,
// so it has no agreement to correct: loaded again, the dialog no longer
// opens, and the indication typed is shown to be copied.
TEST_P(FrmModificoDatosAsuntoPrueba, LoTecleadoEnUnDialogoQueYaNoSeAbreSeMuestraParaCopiarlo)
{
    dialogos->responde(Respuesta::Si);
    carga("00008");
    auto otra = otraConexion();
    dialogos->respondePantalla([&](QDialog& d) {
        d.findChild<CajaMultilinea*>("TxtIndicacion")->setText(QStringLiteral("Indicación del coordinador"));
        // The other connection resets the matter with its current version while the dialog is
        // open, so the agreement no longer exists.
        ReestableceAsunto(*otra, "00008", "2026", prueba::version(*otra, "00008", "2026"), "captura", kAhora);
        dialogos->responde(Respuesta::Aceptar);
        d.findChild<CmdGuardar*>("CmdGuardar")->click();
        d.reject();
    });
    hijo<QPushButton>("CmdDatosAcuerdo")->click();
    EXPECT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
        << dialogos->mensajes.back().texto.toStdString();

    dialogos->responde(Respuesta::Aceptar);
    // On reload, the kept indication cannot go back into a dialog: it is shown to be copied, and
    // the agreement button stays disabled.
    carga("00008");
    const QString aviso = dialogos->mensajes.back().texto;
    EXPECT_TRUE(aviso.startsWith("El asunto cambió y ya no admite lo que usted intentó guardar"))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith("Indicación:\rIndicación del coordinador")) << aviso.toStdString();
    EXPECT_FALSE(hijo<QPushButton>("CmdDatosAcuerdo")->isEnabled());
}

// When a refused correction can no longer go back (the matter was reset
// meanwhile), the message to copy shows only what the clerk changed: the
// agreement's priority without the indication as it was loaded, the
// follow-up's answer without its reference.
TEST_P(FrmModificoDatosAsuntoPrueba, ParaCopiarSeMuestraSoloLoQueSeCambio)
{
    // 00011 is accepted and answered, so its follow-up can be opened.
    asuntoContestado("00011");
    struct Caso {
        const char* folio;
        const char* boton;
        std::function<void(QDialog&)> cambia;
        const char* muestra;
        const char* calla;
    };
    // muestra is the changed field as it must appear at the message's end; calla is a loaded value
    // that must not appear.
    const Caso casos[] = {
        {"00008", "CmdDatosAcuerdo",
         [](QDialog& d) { d.findChild<CmbClaveDescrip*>("CmbPrioridadAsunto")->EligeClave(QStringLiteral("3")); },
         "\r\rPrioridad del Asunto:\r3 Urgente", "Atender a la brevedad."},
        {"00011", "CmdDatosSeguimiento",
         [](QDialog& d) {
             d.findChild<CajaMultilinea*>("RtbResumenRespuesta")
                 ->setText(QStringLiteral("Se entregó el apoyo completo."));
         },
         "\r\rRespuesta:\rSe entregó el apoyo completo.", "DJ/45/2026"},
    };
    auto otra = otraConexion();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.folio);
        const QString folio = QString::fromLatin1(caso.folio);
        dialogos->responde(Respuesta::Si);  // a routed matter asks before it loads
        carga(folio);
        dialogos->respondePantalla([&](QDialog& d) {
            caso.cambia(d);
            ReestableceAsunto(*otra, folio, "2026", prueba::version(*otra, folio, "2026"), "captura", kAhora);
            dialogos->responde(Respuesta::Aceptar);
            d.findChild<CmdGuardar*>("CmdGuardar")->click();
            d.reject();
        });
        hijo<QPushButton>(caso.boton)->click();
        ASSERT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
            << dialogos->mensajes.back().texto.toStdString();

        dialogos->responde(Respuesta::Aceptar);
        carga(folio);
        const QString aviso = dialogos->mensajes.back().texto;
        EXPECT_TRUE(aviso.endsWith(QString::fromUtf8(caso.muestra))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(QString::fromUtf8(caso.calla))) << aviso.toStdString();
        // A single blank line: the explanation, then one block with the changed field.
        EXPECT_EQ(aviso.count(QStringLiteral("\r\r")), 1) << aviso.toStdString();
    }
}

// A dialog's typing refused because another user changed the matter is kept
// by the module while other matters are loaded in between, comes back on its
// own matter, and, when the module closes first, is shown to be copied.
TEST_P(FrmModificoDatosAsuntoPrueba, LoTecleadoRehusadoEsperaEntreAsuntosYSeMuestraAlCerrar)
{
    auto otra = otraConexion();
    // Inside the dialog, the other connection raises the priority, so the save is refused and the
    // indication is kept.
    const auto rehusaIndicacion = [&](const QString& indicacion) {
        dialogos->respondePantalla([&, indicacion](QDialog& d) {
            d.findChild<CajaMultilinea*>("TxtIndicacion")->setText(indicacion);
            otra->ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CvePrioridadAsunto = '3' WHERE Folio = '00008'"));
            dialogos->responde(Respuesta::Aceptar);
            d.findChild<CmdGuardar*>("CmdGuardar")->click();
            d.reject();
        });
        hijo<QPushButton>("CmdDatosAcuerdo")->click();
        ASSERT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
            << dialogos->mensajes.back().texto.toStdString();
    };
    dialogos->responde(Respuesta::Si);
    carga("00008");
    rehusaIndicacion(QStringLiteral("Indicación del coordinador"));
    // Loading another matter in between does not drop the kept typing; back on 00008 the dialog
    // shows it again.
    carga("00007");
    dialogos->responde(Respuesta::Si);
    carga("00008");
    QString puesta;
    dialogos->respondePantalla([&](QDialog& d) {
        puesta = d.findChild<CajaMultilinea*>("TxtIndicacion")->Text();
        d.reject();
    });
    hijo<QPushButton>("CmdDatosAcuerdo")->click();
    EXPECT_EQ(puesta, "Indicación del coordinador");

    // A second refusal replaces what is kept, so the closing message shows only "Indicación
    // final".
    rehusaIndicacion(QStringLiteral("Indicación final"));
    const std::size_t antes = dialogos->mensajes.size();
    dialogos->responde(Respuesta::Aceptar);
    hijo<QPushButton>("CmdCerrar")->click();
    // Closing the module while typing is still kept shows exactly one message, with the matter and
    // the text to copy.
    ASSERT_EQ(dialogos->mensajes.size(), antes + 1);
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "Usted cerró el módulo antes de volver a cargar el asunto 00008/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rIndicación:\rIndicación final");
}

// The folio is taken as every other screen takes it: its digits, with the
// zeros on the left or without them.
TEST_P(FrmModificoDatosAsuntoPrueba, ElFolioSeTomaConOSinCerosALaIzquierda)
{
    // The screen is cleared before each try so that nothing from the previous load counts.
    for (const char* tecleado : {"7", "07", "00007"}) {
        SCOPED_TRACE(tecleado);
        f->Limpia_texto();
        carga(tecleado);
        EXPECT_EQ(f->Asunto().Folio, "00007");
        EXPECT_EQ(hijo<QLineEdit>("TxtFolio")->text(), "00007");
        EXPECT_TRUE(hijo<CmdGuardar>("CmdGuardar")->isEnabled());
    }
    dialogos->responde(Respuesta::Aceptar);
    // "70" is not 00007: only the zeros on the left are dropped.
    carga("70");
    EXPECT_EQ(dialogos->mensajes.back().texto, "captura\r\rEl folio no existe");
    EXPECT_FALSE(f->Asunto().cargado());
}

// Instantiates the fixture's tests with INSTANCIA_EN_MOTORES.
INSTANCIA_EN_MOTORES(FrmModificoDatosAsuntoPrueba);

}  // namespace
