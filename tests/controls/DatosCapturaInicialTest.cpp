/*
 * Tests DatosCapturaInicial, the panel that finds a matter by folio and year, shows its captured
 * data and offers its attached files. SetUp fixes the clock, fills the year list, grants the
 * privileged area and counts ExisteFolio as the lookups that loaded a matter. busca() writes the
 * folio and year through the panel's setters and then clicks CmdRecuperaDatos, as a user would.
 * Refusals show message boxes through the scripted dialog stub, so each expected one is preceded
 * by an answer queued with esperaAviso().
 */
#include "controls/DatosCapturaInicial.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "nucleo/Generales.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class PanelCapturaInicial : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // The clock sets the current year, which EstableceAnio uses to pick the year shown in the
        // list.
        reloj::fija(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        panel = new DatosCapturaInicial(&anfitrion);
        anfitrion.show();
        panel->EstableceAnio();
        // The privileged area may load any matter; the area-limit test sets another area itself.
        panel->setCveAreaUsuario(Generales::CveAreaPrivilegiada);
        // The spy is created after setup, so each count is one lookup that found and showed a
        // matter.
        existe = std::make_unique<QSignalSpy>(panel, &DatosCapturaInicial::ExisteFolio);
    }

    void busca(const QString& folio, const QString& anio = QStringLiteral("2024"))
    {
        // Neither setter searches on its own; only the button click below runs the lookup.
        panel->AsignaFolioAControl(folio);
        panel->AsignaAnioACombo(anio);
        panel->findChild<QPushButton*>(QStringLiteral("CmdRecuperaDatos"))->click();
    }
    // Queues an Aceptar for the next message box, which the stub also records in mensajes.
    void esperaAviso() { dialogos->responde(dialogos::Respuesta::Aceptar); }
    QPushButton* adjuntos() const { return panel->findChild<QPushButton*>(QStringLiteral("CmdArchivosAdjuntos")); }
    QString etiqueta(const char* nombre) const
    {
        return panel->findChild<QLabel*>(QString::fromLatin1(nombre))->text();
    }

    QWidget anfitrion;
    DatosCapturaInicial* panel = nullptr;
    std::unique_ptr<QSignalSpy> existe;
};

TEST_P(PanelCapturaInicial, MuestraElAsuntoCompletoConSusDescripciones)
{
    const AsuntoDePrueba asunto(QStringLiteral("00017"));
    asunto.inserta(conexion());
    // Folio "17" is found as "00017": the folio is padded with zeros on the left to five
    // characters before the lookup.
    busca(QStringLiteral("17"));

    ASSERT_EQ(existe->count(), 1);
    EXPECT_EQ(panel->Folio(), QStringLiteral("00017"));
    EXPECT_EQ(panel->Anio(), QStringLiteral("2024"));
    EXPECT_EQ(panel->CategoriaAsunto(), QStringLiteral("Solicitudes ciudadanas"));
    EXPECT_EQ(panel->TipoAsunto(), QStringLiteral("Apoyo económico"));
    EXPECT_EQ(panel->OrigenDocto(), QStringLiteral("Ciudadanía"));
    EXPECT_EQ(panel->TipoDocto(), QStringLiteral("Oficio"));
    EXPECT_EQ(panel->ReferenciaAsunto(), QStringLiteral("OF-123/2024"));
    EXPECT_EQ(panel->FechaRecepcion(), QStringLiteral("18/03/2024"));
    EXPECT_EQ(panel->FechaEmision(), QStringLiteral("16/03/2024"));
    EXPECT_EQ(panel->ValorFechaRecepcion(), QDateTime(QDate(2024, 3, 18), QTime(0, 0)));
    EXPECT_EQ(panel->ValorFechaEmision(), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
    EXPECT_EQ(panel->NombreSuscriptor(), QStringLiteral("Lic. Ramón Treviño Salas"));
    EXPECT_EQ(panel->CargoSuscriptor(), QStringLiteral("Presidente Municipal"));
    EXPECT_EQ(panel->DependenciaSuscriptor(), QStringLiteral("Ayuntamiento de Villa de Arcos"));
    // Fields with no getter are read straight from their labels by object name.
    EXPECT_EQ(etiqueta("LblGeneroSuscriptor"), QStringLiteral("Hombre"));
    EXPECT_EQ(panel->MunicipioSuscriptor(), QStringLiteral("VILLA DE ARCOS"));
    EXPECT_EQ(panel->LocalidadSuscriptor(), QStringLiteral("VILLA DE ARCOS"));
    EXPECT_EQ(panel->NombreInteresado(), QStringLiteral("María López Ríos"));
    EXPECT_EQ(etiqueta("LblCalleyNumeroInteresado"), QStringLiteral("Av. Juárez 12"));
    EXPECT_EQ(etiqueta("LblColoniaInteresado"), QStringLiteral("Centro"));
    EXPECT_EQ(panel->MunicipioInteresado(), QStringLiteral("SANTA ELVIRA DEL MONTE"));
    EXPECT_EQ(panel->LocalidadInteresado(), QStringLiteral("EL ENCINAL"));
    EXPECT_EQ(etiqueta("LblEstadoRepInteresado"), QStringLiteral("Ostania"));
    EXPECT_EQ(etiqueta("LblCodigoPostalinteresado"), QStringLiteral("64000"));
    EXPECT_EQ(panel->ResumenAsunto(), QStringLiteral("Solicita apoyo para la escuela de la comunidad."));
    EXPECT_EQ(etiqueta("LblCapturo"), QStringLiteral("captura"));
    EXPECT_EQ(etiqueta("LblUltCambioEnSegui"), QStringLiteral("captura"));

    EXPECT_EQ(panel->CveEstatusSegui(), QStringLiteral("PARATURNAR"));
    EXPECT_EQ(panel->MensajeSegui(), asunto.valor(QStringLiteral("MensajeSegui")).toString());
    // Stored flags come back as they are, two blanks in this case, not an empty string.
    EXPECT_EQ(panel->AsuntoAceptado(), QStringLiteral("  "));
    EXPECT_EQ(panel->GeneroDocto(), QStringLiteral("el"));
    EXPECT_EQ(panel->GeneroSuscriptor(), QStringLiteral("H"));
    // Compared with what the helper inserted rather than with a literal, so the check holds
    // whatever value the helper writes.
    EXPECT_EQ(panel->FechaEnvioALaQEM(), asunto.valor(QStringLiteral("FechaEnvioALaQEM")).toDateTime());
    EXPECT_FALSE(panel->TieneFechaVencimiento());
    // Enabled yet hidden: this matter has no attached files, so the button is not shown.
    EXPECT_TRUE(adjuntos()->isEnabled());
    EXPECT_TRUE(adjuntos()->isHidden());
}

TEST_P(PanelCapturaInicial, UnFolioVacioNoSeBusca)
{
    esperaAviso();
    // Five blanks count as an empty folio: the error box appears and no lookup runs.
    busca(QStringLiteral("     "));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("Proporcione un folio válido"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_EQ(existe->count(), 0);
}

TEST_P(PanelCapturaInicial, UnFolioInexistenteAvisaYConservaElAsuntoMostrado)
{
    AsuntoDePrueba(QStringLiteral("00017")).inserta(conexion());
    busca(QStringLiteral("00017"));
    esperaAviso();
    // The missing pair is quoted in the message exactly as it was given, folio and year both.
    busca(QStringLiteral("00099"), QStringLiteral("2023"));

    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("No existe el registro con el folio 00099 del año 2023"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion);
    // The count stays at one, so the failed lookup loaded nothing.
    EXPECT_EQ(existe->count(), 1);
    // What is kept is still the matter shown, never the folio typed.
    EXPECT_EQ(panel->Folio(), QStringLiteral("00017"));
    EXPECT_EQ(panel->Anio(), QStringLiteral("2024"));
    EXPECT_EQ(panel->NombreSuscriptor(), QStringLiteral("Lic. Ramón Treviño Salas"));
}

// A year typed with blanks around it is the year; one that is not four
// digits once they are left out is refused by the year's rule, never cut.
TEST_P(PanelCapturaInicial, ElAnioSeTomaSinBlancosYSinCortarlo)
{
    AsuntoDePrueba(QStringLiteral("00017")).inserta(conexion());
    // Blanks around the year are removed before the lookup, so both spellings load the matter.
    for (const char* anio : {" 2024", "2024 "}) {
        busca(QStringLiteral("00017"), QString::fromLatin1(anio));
        EXPECT_EQ(panel->Anio(), QStringLiteral("2024")) << anio;
    }
    EXPECT_EQ(existe->count(), 2);
    for (const char* anio : {"20241", " 202"}) {
        esperaAviso();
        busca(QStringLiteral("00017"), QString::fromLatin1(anio));
        // Each refusal shows the text from db::textoAnioNoValido(), and the count below stays at
        // two, so no lookup ran.
        EXPECT_EQ(dialogos->mensajes.back().texto, db::textoAnioNoValido()) << anio;
    }
    EXPECT_EQ(existe->count(), 2);
}

TEST_P(PanelCapturaInicial, SinAsuntoPrevioNoGuardaFolioNiAnio)
{
    esperaAviso();
    // With no matter shown before, a failed lookup leaves Folio and Anio empty. They hold the
    // loaded matter's values, never the typed ones.
    busca(QStringLiteral("00099"));
    EXPECT_EQ(panel->Folio(), QString());
    EXPECT_EQ(panel->Anio(), QString());
}

TEST_P(PanelCapturaInicial, UnAreaSoloVeLosAsuntosTurnadosAElla)
{
    AsuntoDePrueba(QStringLiteral("00001")).inserta(conexion());
    AsuntoDePrueba(QStringLiteral("00002")).turnadoA(QStringLiteral("002"), QStringLiteral("002")).inserta(conexion());
    AsuntoDePrueba(QStringLiteral("00003")).turnadoA(QStringLiteral("003"), QStringLiteral("003")).inserta(conexion());

    // Area "002" sees only 00002, which is turned to it. 00001, not turned, and 00003, turned
    // elsewhere, are refused with a message.
    panel->setCveAreaUsuario(QStringLiteral("002"));
    const struct {
        const char* folio;
        bool visible;
    } casos[] = {{"00001", false}, {"00002", true}, {"00003", false}};
    for (const auto& c : casos) {
        // Only refusals show a message, so only they need an answer queued.
        if (!c.visible)
            esperaAviso();
        busca(QString::fromLatin1(c.folio));
    }
    EXPECT_EQ(existe->count(), 1);
    EXPECT_EQ(panel->Folio(), QStringLiteral("00002"));

    // The privileged area loads any of them.
    panel->setCveAreaUsuario(Generales::CveAreaPrivilegiada);
    for (const auto& c : casos)
        busca(QString::fromLatin1(c.folio));
    // The three lookups by the privileged area all succeed, which raises the count from 1 to 4.
    EXPECT_EQ(existe->count(), 4);
}

TEST_P(PanelCapturaInicial, ElBotonDeAdjuntosCuentaLosArchivosDelFolioYAnio)
{
    // The same folio in two years, with one file attached only to the first year's matter. The
    // button depends on folio and year together.
    AsuntoDePrueba(QStringLiteral("00005"), QStringLiteral("2024")).inserta(conexion());
    AsuntoDePrueba(QStringLiteral("00005"), QStringLiteral("2023")).inserta(conexion());
    conexion().ejecuta(QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, ?, ?)"),
                       {QStringLiteral("00005"), QStringLiteral("2024"), QStringLiteral("oficio.jpg")});
    busca(QStringLiteral("00005"), QStringLiteral("2024"));
    EXPECT_FALSE(adjuntos()->isHidden());
    QSignalSpy ver(panel, &DatosCapturaInicial::VerArchivosAdjuntos);
    adjuntos()->click();
    EXPECT_EQ(ver.count(), 1);
    // The same folio of another year has none.
    busca(QStringLiteral("00005"), QStringLiteral("2023"));
    EXPECT_TRUE(adjuntos()->isHidden());
}

TEST_P(PanelCapturaInicial, UnAsuntoIncompletoMuestraVaciosLosDatosQueLeFaltan)
{
    AsuntoDePrueba(QStringLiteral("00001")).inserta(conexion());
    AsuntoDePrueba(QStringLiteral("00002"))
        .con(QStringLiteral("CveTipoDocto"), QVariant())
        .con(QStringLiteral("CveMuniInteresado"), QVariant())
        .con(QStringLiteral("CveLocaInteresado"), QVariant())
        .con(QStringLiteral("CveMuniSuscriptor"), QStringLiteral("999"))
        .con(QStringLiteral("ResumenAsunto"), QVariant())
        .con(QStringLiteral("FechaEmision"), QVariant())
        .con(QStringLiteral("FechaVencimiento"), QDateTime(QDate(2024, 7, 1), QTime(0, 0)))
        .insertaComoAntiguo(conexion());
    // The incomplete matter is loaded right after a complete one, so any label the lookup failed
    // to overwrite would still show 00001's data.
    busca(QStringLiteral("00001"));
    busca(QStringLiteral("00002"));
    ASSERT_EQ(existe->count(), 2);
    EXPECT_EQ(panel->TipoDocto(), QString());
    // With no document type, its gender comes back empty too.
    EXPECT_EQ(panel->GeneroDocto(), QString());
    EXPECT_EQ(panel->FechaEmision(), QString());
    EXPECT_EQ(panel->ResumenAsunto(), QString());
    // An unknown municipality key leaves both the municipality's name and the locality under it
    // empty.
    EXPECT_EQ(panel->MunicipioSuscriptor(), QString());
    EXPECT_EQ(panel->LocalidadSuscriptor(), QString());
    // Nothing of the matter shown before stays in the party's place.
    EXPECT_EQ(panel->MunicipioInteresado(), QString());
    EXPECT_EQ(panel->LocalidadInteresado(), QString());
    // The due date set on this row makes TieneFechaVencimiento true, unlike the matter in the
    // first test.
    EXPECT_TRUE(panel->TieneFechaVencimiento());
}

TEST_P(PanelCapturaInicial, LimpiarVaciaLoMostradoYConservaLoGuardado)
{
    AsuntoDePrueba(QStringLiteral("00005")).inserta(conexion());
    conexion().ejecuta(QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, ?, ?)"),
                       {QStringLiteral("00005"), QStringLiteral("2024"), QStringLiteral("oficio.jpg")});
    busca(QStringLiteral("00005"));
    // LimpiaControles empties only the shown labels; the folio, the status and the attached-files
    // button stay as loaded.
    panel->LimpiaControles();
    EXPECT_EQ(panel->NombreSuscriptor(), QString());
    EXPECT_EQ(panel->MunicipioInteresado(), QString());
    EXPECT_EQ(panel->ResumenAsunto(), QString());
    EXPECT_EQ(etiqueta("LblCapturo"), QString());
    EXPECT_EQ(panel->Folio(), QStringLiteral("00005"));
    EXPECT_EQ(panel->CveEstatusSegui(), QStringLiteral("PARATURNAR"));
    EXPECT_FALSE(adjuntos()->isHidden());
}

TEST_P(PanelCapturaInicial, EnterEnElFolioBuscaYF2PideLaBusqueda)
{
    AsuntoDePrueba(QStringLiteral("00008")).inserta(conexion());
    QSignalSpy f2(panel, &DatosCapturaInicial::KeyDownF2EnFolio);
    QLineEdit* caja = panel->cajaFolio()->caja();
    // F2 in the folio box only emits KeyDownF2EnFolio, and the lookup count stays at zero.
    QTest::keyClick(caja, Qt::Key_F2);
    EXPECT_EQ(f2.count(), 1);
    panel->AsignaFolioAControl(QStringLiteral("00008"));
    EXPECT_EQ(existe->count(), 0);
    // Setting the folio did not search; Return in the box does.
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(existe->count(), 1);

    // Lock and unlock come in folio and year pairs, each acting on its own control.
    panel->BloqueaFolio();
    panel->BloqueaAnio();
    EXPECT_FALSE(caja->isEnabled());
    EXPECT_FALSE(panel->listaAnio()->isEnabled());
    panel->DesBloqueaFolio();
    panel->DesBloqueaAnio();
    EXPECT_TRUE(caja->isEnabled());
    EXPECT_TRUE(panel->listaAnio()->isEnabled());
}

TEST_P(PanelCapturaInicial, LaListaDeAniosSeRellenaConElAnioEnCurso)
{
    // The size after the first fill, used to check that a second EstableceAnio adds no items.
    const int anios = panel->listaAnio()->ListCount();
    ASSERT_GT(anios, 0);
    // The year selected is the clock's year.
    EXPECT_EQ(panel->listaAnio()->Text(), QStringLiteral("2024"));
    panel->EstableceAnio();
    EXPECT_EQ(panel->listaAnio()->ListCount(), anios);
}

INSTANCIA_EN_MOTORES(PanelCapturaInicial);

}  // namespace
