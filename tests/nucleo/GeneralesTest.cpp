/*
 * Tests shared helpers for message boxes, combo autocompletion, window centring and capture-screen
 * keys, plus one database query helper. Message tests queue answers on the fixture's dialogos
 * recorder before each call, then check the recorded title, icon, buttons and text. Several tests
 * first set fields on Generales::sesion() (Saludo, OmitirAutocompletar, VentanaPrincipal), which
 * the helpers then read. Key tests build QKeyEvents by hand and check whether the helper reports
 * the key as taken and what followed, such as button clicks or a focus move.
 */
#include "nucleo/Generales.h"
#include "support/BaseDePrueba.h"
#include "support/PruebaTramiq.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

class GeneralesTest : public PruebaTramiq {};

TEST_F(GeneralesTest, LasCajasDeMensajeLlevanSuTituloEIcono)
{
    // Two answers are queued because each of the next two calls shows one box and uses one queued
    // answer, in order.
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    Generales::MensajeError(QStringLiteral("uno"));
    Generales::MensajeInformativo(QStringLiteral("dos"));
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("Tramiq"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_EQ(dialogos->mensajes[1].icono, dialogos::Icono::Informacion);
}

TEST_F(GeneralesTest, PreguntaSiNoSoloDaSiConSi)
{
    dialogos->responde(Respuesta::Si);
    // Only a Si answer gives "SI" and a No answer gives "NO"; the icon and buttons checked below
    // belong to the first of the two questions.
    EXPECT_EQ(Generales::PreguntaSiNo(QStringLiteral("¿?")), QStringLiteral("SI"));
    dialogos->responde(Respuesta::No);
    EXPECT_EQ(Generales::PreguntaSiNo(QStringLiteral("¿?")), QStringLiteral("NO"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Pregunta);
    EXPECT_EQ(dialogos->mensajes[0].botones, dialogos::Botones::SiNo);
}

TEST_F(GeneralesTest, ImpresoraOPantallaCerradaConLaCajaEsCancelar)
{
    // The greeting goes at the head of the box text unchanged, both carriage returns included, as
    // the expected text below shows.
    Generales::sesion().Saludo = QStringLiteral("Lupita\r\r");
    const std::vector<std::pair<Respuesta, QString>> casos = {{Respuesta::Si, QStringLiteral("Impresora")},
                                                              {Respuesta::No, QStringLiteral("Pantalla")},
                                                              {Respuesta::Cancelar, QStringLiteral("Cancelar")}};
    // Each answer is queued just before its own call, so the three calls map Si, No and Cancelar
    // to Impresora, Pantalla and Cancelar in turn.
    for (const auto& [respuesta, esperado] : casos) {
        dialogos->responde(respuesta);
        EXPECT_EQ(Generales::ImpresoraOPantalla(), esperado);
    }
    // Only the last box, from the Cancelar round, is inspected; its title differs from the
    // "Tramiq" title of the plain message boxes.
    const auto& m = dialogos->mensajes.back();
    EXPECT_EQ(m.titulo, QStringLiteral("Pelarix"));
    EXPECT_EQ(m.botones, dialogos::Botones::SiNoCancelar);
    EXPECT_EQ(
        m.texto,
        QStringLiteral(
            "Lupita\r\rElige SI para enviar el reporte a la impresora, elige NO para verlo previamente en pantalla o eliga Cancelar para continuar sin hacer nada."));
}

TEST_F(GeneralesTest, AutoCompletaComboGanaElPrimeroQueEmpiezaIgual)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("ABASOLO"), QStringLiteral("ABC")});
    // Lowercase "ab" against uppercase items shows that the match ignores case and that the text
    // takes the item's own spelling.
    combo.setEditText(QStringLiteral("ab"));
    Generales::AutoCompletaCombo(&combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABASOLO"));
    // Both items start with "ab", and the first in list order wins. The completed tail stays
    // selected from position 2, the typed length, so that typing on replaces it.
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ASOLO"));
    EXPECT_EQ(combo.lineEdit()->selectionStart(), 2);
}

TEST_F(GeneralesTest, AutoCompletaComboDespuesDeBorrarNoCompletaUnaVez)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("ABASOLO"), QStringLiteral("ABC")});
    combo.setEditText(QStringLiteral("ABA"));
    // With the flag set, the next call leaves the text as typed and clears the flag, so only that
    // one call is skipped and the following one completes again.
    Generales::sesion().OmitirAutocompletar = true;
    Generales::AutoCompletaCombo(&combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABA"));
    EXPECT_FALSE(Generales::sesion().OmitirAutocompletar);
    combo.setEditText(QStringLiteral("ABAS"));
    Generales::AutoCompletaCombo(&combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABASOLO"));
}

TEST_F(GeneralesTest, AutoCompletaComboVacioLimpiaLaMarcaYNadaQueCoincideNoCambia)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("ABASOLO")});
    combo.setEditText(QString());
    // Empty text also clears the flag and completes nothing; "XY" then matches no item and is left
    // as typed.
    Generales::sesion().OmitirAutocompletar = true;
    Generales::AutoCompletaCombo(&combo);
    EXPECT_FALSE(Generales::sesion().OmitirAutocompletar);
    EXPECT_TRUE(combo.currentText().isEmpty());
    combo.setEditText(QStringLiteral("XY"));
    Generales::AutoCompletaCombo(&combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("XY"));
}

TEST_F(GeneralesTest, CentraFormularioCentraSobreLaPrincipalDondeEste)
{
    QMainWindow principal;
    principal.move(100, 50);
    principal.resize(600, 500);
    // CentraFormulario centres over the session's main window. For ventana: x = 100 + (600 - 400)
    // / 2 = 200 and y = 50 + (500 - 200) / 2 = 200. For grande the same sum gives (-100, -50), yet
    // it lands at (0, 0).
    Generales::sesion().VentanaPrincipal = &principal;
    QWidget ventana;
    ventana.resize(400, 200);
    Generales::CentraFormulario(&ventana);
    EXPECT_EQ(ventana.pos(), QPoint(200, 200));
    QWidget grande;
    grande.resize(1000, 700);
    Generales::CentraFormulario(&grande);
    EXPECT_EQ(grande.pos(), QPoint(0, 0));
}

// A window opened over a main window that stands low and to the right opens
// whole inside the screen, not partly below or right of its edge.
TEST_F(GeneralesTest, CentraFormularioNoSaleDeLaPantalla)
{
    QMainWindow principal;
    const QRect util = principal.screen()->availableGeometry();
    // The main window's bottom-right corner sits on the available area's. Centring 400x300 over it
    // would give x = right + 1 - 350, 50 past the right edge, so the window is pulled back to
    // right + 1 - 400, and likewise for y.
    principal.move(util.right() + 1 - 300, util.bottom() + 1 - 200);
    principal.resize(300, 200);
    Generales::sesion().VentanaPrincipal = &principal;
    QWidget ventana;
    ventana.resize(400, 300);
    Generales::CentraFormulario(&ventana);
    EXPECT_EQ(ventana.pos(), QPoint(util.right() + 1 - 400, util.bottom() + 1 - 300));
}

TEST_F(GeneralesTest, CentraFormularioConElTamanioQueTieneAlMostrarse)
{
    QMainWindow principal;
    principal.move(50, 20);
    principal.resize(700, 560);
    Generales::sesion().VentanaPrincipal = &principal;
    // Centred while it is built, before its layout gave it a size.
    QDialog pantalla;
    auto* contenido = new QWidget(&pantalla);
    contenido->setFixedSize(600, 400);
    (new QVBoxLayout(&pantalla))->addWidget(contenido);
    // The centring call comes before show() and before the layout has sized the dialog, yet the
    // position matches the frame size the dialog has once shown.
    Generales::CentraFormulario(&pantalla);
    pantalla.show();
    const QSize tam = pantalla.frameGeometry().size();
    EXPECT_GE(tam.width(), 600);
    EXPECT_EQ(pantalla.pos(), QPoint(50 + (700 - tam.width()) / 2, 20 + (560 - tam.height()) / 2));
    // Moved by the user afterwards, it stays where it was put.
    pantalla.hide();
    // Showing the dialog again after the user moved it does not centre it again.
    pantalla.move(10, 20);
    pantalla.show();
    EXPECT_EQ(pantalla.pos(), QPoint(10, 20));
}

TEST_F(GeneralesTest, EnterComoTabSoloTomaEnter)
{
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // A printable key is not taken; only Return is. Key_Enter is covered in the capture-keys test.
    EXPECT_FALSE(Generales::EnterComoTab(&a));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(Generales::EnterComoTab(&enter));
}

TEST_F(GeneralesTest, EscSeTragaSoloSinModificadoresYSoloUsaUnaSalidaUtilizable)
{
    QDialog ventana;
    auto* salida = new QPushButton(QStringLiteral("&Cerrar"), &ventana);
    ventana.show();
    int clics = 0;
    QObject::connect(salida, &QPushButton::clicked, [&clics] { ++clics; });
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool habilitada;
        bool tomada;
        int clics;
    };
    // Esc with no modifiers is taken whether the button is enabled or not, but it clicks only when
    // enabled; Shift+Esc and A are not taken.
    const std::vector<Caso> casos = {
        {Qt::Key_Escape, Qt::NoModifier, true, true, 1},
        {Qt::Key_Escape, Qt::NoModifier, false, true, 0},
        {Qt::Key_Escape, Qt::ShiftModifier, true, false, 0},
        {Qt::Key_A, Qt::NoModifier, true, false, 0},
    };
    for (const Caso& c : casos) {
        salida->setEnabled(c.habilitada);
        // clics is reset only here, so the second check after EscSinEfecto fails if that helper
        // adds a click: it takes the same keys but never clicks.
        clics = 0;
        QKeyEvent evento(QEvent::KeyPress, c.tecla, c.modificadores);
        EXPECT_EQ(Generales::EscComoSalida(&evento, salida), c.tomada) << c.tecla;
        EXPECT_EQ(clics, c.clics) << c.tecla;
        QKeyEvent otro(QEvent::KeyPress, c.tecla, c.modificadores);
        EXPECT_EQ(Generales::EscSinEfecto(&otro), c.tomada) << c.tecla;
        EXPECT_EQ(clics, c.clics) << c.tecla;
    }
    // None of the Esc handling closed the dialog.
    EXPECT_TRUE(ventana.isVisible());
}

// The capture screens' keys: Enter goes on to the next field, Esc does what
// the screen's way out does, or nothing, and every other key is the screen's.
TEST_F(GeneralesTest, TeclasDeCapturaTomanEnterComoTabYEscComoSalida)
{
    QDialog ventana;
    auto* caja = new QLineEdit(&ventana);
    auto* siguiente = new QLineEdit(&ventana);
    auto* salida = new QPushButton(QStringLiteral("&Cerrar"), &ventana);
    ventana.show();
    // Focus moves need an active window, so the test waits for activation before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    int clics = 0;
    QObject::connect(salida, &QPushButton::clicked, [&clics] { ++clics; });
    struct Caso {
        Qt::Key tecla;
        bool conSalida;
        bool tomada;
        int clics;
        const char* foco;
    };
    const std::vector<Caso> casos = {
        {Qt::Key_Return, true, true, 0, "siguiente"}, {Qt::Key_Enter, false, true, 0, "siguiente"},
        {Qt::Key_Escape, true, true, 1, "caja"},      {Qt::Key_Escape, false, true, 0, "caja"},
        {Qt::Key_A, true, false, 0, "caja"},
    };
    caja->setObjectName(QStringLiteral("caja"));
    siguiente->setObjectName(QStringLiteral("siguiente"));
    for (const Caso& c : casos) {
        // Focus goes back to caja each round, so "siguiente" shows that Enter moved focus on by
        // one field.
        caja->setFocus();
        clics = 0;
        QKeyEvent evento(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        EXPECT_EQ(Generales::TeclasDeCaptura(&evento, c.conSalida ? salida : nullptr), c.tomada) << c.tecla;
        // Posted events are delivered before the checks, so a focus move or click that arrives as
        // a posted event is counted.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(clics, c.clics) << c.tecla;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.tecla;
    }
}

// Database-backed fixture; the TEST_P below runs once for each parameter that INSTANCIA_EN_MOTORES
// supplies.
class ConsultaVaciaTest : public PruebaConBase {};

TEST_P(ConsultaVaciaTest, UnaFilaNoEsVacia)
{
    // The bound value "rol01" finds a row, so the query is not empty; "x'y", quote included, is
    // passed as a bound parameter and finds no row.
    EXPECT_FALSE(Generales::ConsultaVacia(QStringLiteral("SELECT ClaveRol FROM Roles WHERE ClaveRol = ?"),
                                          {QStringLiteral("rol01")}));
    EXPECT_TRUE(Generales::ConsultaVacia(QStringLiteral("SELECT ClaveRol FROM Roles WHERE ClaveRol = ?"),
                                         {QStringLiteral("x'y")}));
}

INSTANCIA_EN_MOTORES(ConsultaVaciaTest);

}  // namespace
