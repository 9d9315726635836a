/*
 * An end-to-end GUI test, instantiated through INSTANCIA_EN_MOTORES, that drives the main window's
 * menus as two users with different roles. SetUp fixes the clock and version date and grants each
 * role its menus. The hijo and clic helpers find named child widgets and press buttons. The test
 * seeds two matters. A clerk corrects and routes one through the correction screen, then a
 * coordinator resets the other and routes it again. Database columns are checked after each step.
 */
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "corrections/CorreccionPrueba.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "startup/Arranque.h"
#include "startup/FrmInicial.h"
#include "startup/UsuariosDePrueba.h"
#include "support/Teclado.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using dialogos::Respuesta;

// Finds a descendant of type T by its object name. On a miss the failure message carries that name
// and the test keeps running.
template <typename T>
T* hijo(QWidget& w, const char* nombre)
{
    T* h = w.findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(h, nullptr) << nombre;
    return h;
}
void clic(QWidget& w, const char* boton)
{
    QTest::mouseClick(hijo<QPushButton>(w, boton), Qt::LeftButton);
}

class RecorridoCorreccion : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // Fixes the time so dates written during the run are the same on every run; TearDown
        // clears it with an invalid QDateTime.
        reloj::fija(QDateTime(QDate(2026, 3, 20), QTime(10, 5)));
        Generales::sesion().FechaVersion = QDateTime(arranque::kFechaVersion, QTime(0, 0));
        // rol03 gets the modify-data menu but not the reset menu, and rol06 the reverse; the
        // isEnabled checks in the test depend on these grants.
        otorga(conexion(), "rol03", {"MnuProcesos", "MnuModificaDatosAsunto", "MnuSeguimiento", "MnuTurnarAsunto"});
        otorga(conexion(), "rol06", {"MnuSeguimiento", "MnuReestablecerAsunto", "MnuTurnarAsunto"});
    }
    void TearDown() override
    {
        reloj::fija(QDateTime());
        PruebaConBase::TearDown();
    }
    // Creates the user, logs in with the given role and returns the main window, which the caller
    // owns; resetting it closes the session's window before another user enters.
    std::unique_ptr<FrmInicial> entra(const QString& usuario, const QString& rol)
    {
        creaUsuario(conexion(), usuario, "clave", rol, "Nombre de " + usuario, usuario);
        iniciaSesion(usuario, "012", rol);
        return arranque::MuestraVentanaPrincipal();
    }
    QString columna(const QString& folio, const QString& campo)
    {
        return prueba::columna(conexion(), {folio, QStringLiteral("2026")}, campo);
    }
    // Routes the matter the routing screen was handed to official "002" and closes it.
    void turnaLoRecibido(QDialog& t, const QString& folio)
    {
        EXPECT_EQ(hijo<DatosCapturaInicial>(t, "DatosCapturaInicial")->Folio(), folio);
        EXPECT_EQ(hijo<DatosCapturaInicial>(t, "DatosCapturaInicial")->Anio(), "2026");
        hijo<CmbClaveDescrip>(t, "CmbFuncionario")->EstableceElementoDerecha("002", 3);
        clic(t, "CmdGuardar");
        clic(t, "CmdCerrar");
    }
};

// A clerk corrects the signer of a captured matter and routes it from the
// correction screen; a coordinator resets an answered matter and routes it again.
TEST_P(RecorridoCorreccion, CorregirTurnarReestablecerYVolverATurnar)
{
    AsuntoDePrueba("00041", "2026").inserta(conexion());
    AsuntoDePrueba("00042", "2026")
        .turnadoA("002", "002")
        .con("CveEstatusSegui", "CONRESPUESTA")
        .con("ResumenRespuesta", "Se atendió.")
        .con("Antecedentes", "Dirección Jurídica dió respuesta, (19/03/2026): Se atendió.")
        .inserta(conexion());

    auto capturista = entra("clerk", "rol03");
    EXPECT_TRUE(capturista->item("MnuModificaDatosAsunto")->isEnabled());
    EXPECT_FALSE(capturista->item("MnuReestablecerAsunto")->isEnabled());
    // The handler is registered before the menu trigger that opens the screen, so it runs as soon
    // as the screen appears.
    dialogos->respondePantalla([&](QDialog& d) {
        auto* folio = hijo<QLineEdit>(d, "TxtFolio");
        QTest::keyClicks(folio, "00041");
        QTest::keyClick(folio, Qt::Key_Return);
        auto* suscriptor = hijo<QComboBox>(d, "CboSuscriptor");
        // Clears the loaded signer so the typed name replaces it rather than being appended.
        suscriptor->setEditText(QString());
        teclea(suscriptor->lineEdit(), QStringLiteral("Mtra. Elena Ríos"));
        hijo<CmbClaveDescrip>(d, "CboGeneroSuscriptor")->EstableceElemento("M", 1);
        // Queued before the click because saving raises a modal confirmation.
        dialogos->responde(Respuesta::Aceptar);
        clic(d, "CmdGuardar");
        // A nested handler for the routing screen that CmdTurnar opens; it expects folio 00041.
        dialogos->respondePantalla([&](QDialog& t) { turnaLoRecibido(t, "00041"); });
        clic(d, "CmdTurnar");
        clic(d, "CmdCerrar");
    });
    capturista->item("MnuModificaDatosAsunto")->trigger();
    EXPECT_EQ(columna("00041", "NombreSuscriptor"), "Mtra. Elena Ríos");
    EXPECT_EQ(columna("00041", "GeneroSuscriptor"), "M");
    EXPECT_EQ(columna("00041", "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(columna("00041", "CveFuncionario"), "002");
    capturista.reset();

    auto coordinador = entra("coord", "rol06");
    EXPECT_FALSE(coordinador->item("MnuModificaDatosAsunto")->isEnabled());
    dialogos->respondePantalla([&](QDialog& d) {
        auto* panel = hijo<DatosCapturaInicial>(d, "DatosCapturaInicial");
        panel->AsignaFolioAControl("00042");
        panel->RecuperaDatos();
        // Answers Si to the reset question, then Aceptar to the notice that follows.
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        clic(d, "CmdAceptar");
        clic(d, "CmdCerrar");
    });
    coordinador->item("MnuReestablecerAsunto")->trigger();
    EXPECT_EQ(columna("00042", "CveEstatusSegui"), "PARATURNAR");
    EXPECT_EQ(columna("00042", "TipoOperacion"), "RA");
    // Resetting leaves the history text unchanged.
    EXPECT_EQ(columna("00042", "Antecedentes"), "Dirección Jurídica dió respuesta, (19/03/2026): Se atendió.");

    dialogos->respondePantalla([&](QDialog& t) {
        auto* panel = hijo<DatosCapturaInicial>(t, "DatosCapturaInicial");
        panel->AsignaFolioAControl("00042");
        panel->RecuperaDatos();
        turnaLoRecibido(t, "00042");
    });
    coordinador->item("MnuTurnarAsunto")->trigger();
    EXPECT_EQ(columna("00042", "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(columna("00042", "ResumenRespuesta"), "");
    // Zero pending answers means every queued response was consumed by a dialog.
    EXPECT_EQ(dialogos->pendientes(), 0);
    // The main window asks before it closes.
    dialogos->responde(Respuesta::Si);
    coordinador->close();
}

INSTANCIA_EN_MOTORES(RecorridoCorreccion);

}  // namespace
