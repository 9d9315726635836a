/*
 * Drives the users screen as an administrator would, clicking buttons and combo boxes and typing
 * into whatever widget has the focus, then reads the stored Usuarios row to check what each save
 * wrote. SetUp logs in as admin with rol01 and waits for the screen to become the active window,
 * because keystrokes go to the focused widget. The test adds a user and then corrects it, so the
 * correction works on the row the add stored.
 */
#include "catalogs/CatalogoDePrueba.h"
#include "platform/passwords/Contrasenias.h"
#include "security/CatalogosDeSeguridad.h"
#include "startup/UsuariosDePrueba.h"
#include "support/ListaDesplegable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

// Combo texts end in the code the row stores: choosing kArea stores 012, kJuridica stores 002 and
// kCapturista stores rol03.
const QString kArea = QStringLiteral("Unidad Receptora de Correspondencia - 012");
const QString kJuridica = QStringLiteral("Dirección Jurídica - 002");
const QString kCapturista = QStringLiteral("Capturista - rol03");

// The users screen used by an administrator with the mouse, and the keys a
// person types into whatever has the focus.
class UsuariosConElRaton : public PruebaDeCatalogo {
protected:
    void SetUp() override
    {
        PruebaDeCatalogo::SetUp();
        creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("adm1"), QStringLiteral("rol01"));
        iniciaSesion(QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("rol01"));
        pantalla = carga(std::make_unique<catalogos::FrmCatUsuarios>());
        pantalla->activateWindow();
        // teclea types into the focus widget, so the window must be active before any test types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    }
    template <typename T>
    T* control(const char* nombre)
    {
        return pantalla->findChild<T*>(QString::fromLatin1(nombre));
    }
    void pulsa(const char* boton)
    {
        auto* b = control<QPushButton>(boton);
        // An ASSERT in a void helper returns only from pulsa; the failure is recorded but the test
        // goes on.
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void clicEn(const char* caja) { QTest::mouseClick(control<QLineEdit>(caja), Qt::LeftButton); }
    // Which field gets the text depends on the clicks before it: after CmdAgregar the focus is
    // already in the user key box, as finding "ana" at the end shows.
    static void teclea(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    QString fila(const QString& usuario)
    {
        db::Recordset rs = conexion().consulta(
            QStringLiteral("SELECT CveArea, ClaveRol, Nombre, Clave FROM Usuarios WHERE CveUsuario = ?"), {usuario});
        if (rs.vacio())
            return QStringLiteral("<ninguna>");
        // texto_ must hold the expected password before fila is called, because Clave stores a
        // form that verifica checks against plain text.
        const bool entra = contrasenias::verifica(rs.campo(3).toString(), texto_);
        return rs.campo(0).toString() + QLatin1Char('|') + rs.campo(1).toString() + QLatin1Char('|') +
               rs.campo(2).toString() + (entra ? QStringLiteral("|entra") : QStringLiteral("|no entra"));
    }

    std::unique_ptr<catalogos::FrmCatUsuarios> pantalla;
    QString texto_;  // the password a row is expected to take
};

TEST_P(UsuariosConElRaton, ElAdministradorCreaUnUsuarioYLeCambiaElRol)
{
    pulsa("CmdAgregar");
    teclea(QStringLiteral("ana"));
    eligeConElRaton(control<QComboBox>("cboArea"), kArea);
    EXPECT_EQ(control<QComboBox>("cboArea")->currentText(), kArea);
    clicEn("txtFields_1");
    teclea(QStringLiteral("Clave9"));
    clicEn("txtFields_2");
    teclea(QStringLiteral("Ana Ruiz"));
    eligeConFlechas(control<QComboBox>("cboRol"), kCapturista);
    EXPECT_EQ(control<QComboBox>("cboRol")->currentText(), kCapturista);
    // The answer is set before the click, so any question that CmdGuardar raises is answered with
    // Aceptar.
    dialogos->responde(Respuesta::Aceptar);
    pulsa("CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
    texto_ = QStringLiteral("Clave9");
    EXPECT_EQ(fila(QStringLiteral("ana")), QStringLiteral("012|rol03|Ana Ruiz|entra"));

    // Corregir puts the focus in the password box: what is typed at once is the new password.
    pulsa("CmdCorregir");
    // No click comes before the typing, so Nueva1 reaching the row proves the focus landed in the
    // password box.
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtFields_1"));
    teclea(QStringLiteral("Nueva1"));
    eligeConElRaton(control<QComboBox>("cboRol"), QStringLiteral("Administrador del sistema - rol01"));
    eligeConFlechas(control<QComboBox>("cboArea"), kJuridica);
    EXPECT_EQ(control<QComboBox>("cboRol")->currentText(), QStringLiteral("Administrador del sistema - rol01"));
    EXPECT_EQ(control<QComboBox>("cboArea")->currentText(), kJuridica);
    dialogos->responde(Respuesta::Aceptar);
    pulsa("CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    texto_ = QStringLiteral("Nueva1");
    // Role, area and password all change in one save, while the name typed at creation stays.
    EXPECT_EQ(fila(QStringLiteral("ana")), QStringLiteral("002|rol01|Ana Ruiz|entra"));
}

INSTANCIA_EN_MOTORES(UsuariosConElRaton);

}  // namespace
