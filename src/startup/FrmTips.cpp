/*
 * Shows the keyboard tips one at a time in a read-only box, with a drop-down list and two line
 * boxes beside it for trying out what a tip describes. posicion_ is one-based and indexes
 * TextosTips(). The Next and Previous handlers move it by one, keep it between 1 and the list's
 * size, and call MuestraTip. At either end they show a message and leave the position as it is.
 * The screen registers itself under MnuTips when the program loads, so the screen table can build
 * it on demand.
 */
#include "startup/FrmTips.h"
#include "startup/BotonDeDialogo.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/dialogs/Dialogos.h"
#include "startup/TextosTips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace {

const QString kAyudaCaja = QStringLiteral("Este es una caja de texto");
const QString kAyudaBoton = QStringLiteral("Este es un botón de comando");

// The registration runs during static initialisation, so the factory is in the table before any
// menu is opened; the bool exists only so the call can run at namespace scope.
const bool registrada =
    pantallas::registra(QStringLiteral("MnuTips"), [](QWidget* padre) { return new FrmTips(padre); });

// Builds the button through botonDeDialogo and gives it the shared tooltip, so every command
// button on the screen says the same.
QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono,
                   const QRect& lugar)
{
    auto* b = botonDeDialogo(padre, nombre, texto, icono, lugar);
    b->setToolTip(kAyudaBoton);
    return b;
}

}  // namespace

FrmTips::FrmTips(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmTips"));
    setWindowTitle(QStringLiteral("Tips para el manejo eficiente del sistema"));
    setFixedSize(472, 306);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    auto* titulo = new QLabel(QStringLiteral("Sabías que..."), this);
    titulo->setGeometry(12, 8, 448, 26);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setToolTip(QStringLiteral("Esta es una etiqueta"));
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSize(12);
    titulo->setFont(letra);
    titulo->setStyleSheet(QStringLiteral("QLabel { color: rgb(255,128,0); background-color: rgb(255,224,192); }"));

    // The tip box is read-only because the tips are only shown; the practice boxes below are the
    // ones meant to be typed in.
    TxtTip = new QTextEdit(this);
    TxtTip->setObjectName(QStringLiteral("TxtTip"));
    TxtTip->setGeometry(12, 40, 448, 150);
    TxtTip->setToolTip(kAyudaCaja);
    TxtTip->setReadOnly(true);

    // These items are there so the tip about opening a list with Alt + Down has something to open;
    // nothing here reads the selection.
    auto* prueba = new QComboBox(this);
    prueba->setObjectName(QStringLiteral("CmbPrueba"));
    prueba->setGeometry(12, 198, 200, 24);
    prueba->setToolTip(QStringLiteral("Esta es una lista desplegable"));
    prueba->addItems({QStringLiteral("Primer elemento"), QStringLiteral("Segundo elemento"),
                      QStringLiteral("Tercer elemento"), QStringLiteral("Cuarto elemento"),
                      QStringLiteral("Quinto elemento")});
    prueba->setCurrentIndex(0);

    // The filled box and the empty one beneath it are the pair that the copy, cut, paste and undo
    // tips ask the reader to try.
    auto* txtPrueba = new QLineEdit(QStringLiteral("Copia o corta este texto y pégalo abajo"), this);
    txtPrueba->setObjectName(QStringLiteral("TxtPrueba"));
    txtPrueba->setGeometry(12, 228, 222, 22);
    txtPrueba->setToolTip(kAyudaCaja);
    auto* txtPrueba1 = new QLineEdit(this);
    txtPrueba1->setObjectName(QStringLiteral("TxtPrueba1"));
    txtPrueba1->setGeometry(12, 256, 222, 22);
    txtPrueba1->setToolTip(kAyudaCaja);

    // The ampersands make Alt + A and Alt + S click these buttons, and one tip asks for exactly
    // Alt + S to move on.
    QPushButton* anterior =
        boton(this, "CmdAnterior", QStringLiteral("&Anterior"), QStyle::SP_ArrowBack, QRect(237, 240, 81, 53));
    QPushButton* siguiente =
        boton(this, "CmdSiguiente", QStringLiteral("&Siguiente"), QStyle::SP_ArrowForward, QRect(321, 240, 84, 53));
    auto* cerrar = new CmdCerrar(this);
    cerrar->setToolTip(kAyudaBoton);
    cerrar->move(408, 240);
    connect(anterior, &QPushButton::clicked, this, &FrmTips::CmdAnterior_Click);
    connect(siguiente, &QPushButton::clicked, this, &FrmTips::CmdSiguiente_Click);
    // Closing goes through reject, so the dialog ends as cancelled whichever tip is showing.
    connect(cerrar, &BotonImagen::Click, this, &QDialog::reject);

    // Fills the box before the window appears, with posicion_ at its starting value of 1.
    MuestraTip();
    Generales::CentraFormulario(this);
    // With focus on Next, the Space bar tip can be tried at once: pressing Space clicks Next and
    // moves to the following tip.
    siguiente->setFocus();
}

void FrmTips::MuestraTip()
{
    // Because the position is one-based, tip 1 is at index 0. The text goes through
    // dialogos::textoVisible before it is set as plain text.
    TxtTip->setPlainText(dialogos::textoVisible(TextosTips().at(posicion_ - 1)));
}

void FrmTips::CmdSiguiente_Click()
{
    // At the last tip, where posicion_ equals the list's size (17), the position stays put and a
    // message is shown, so the index never passes the end.
    if (posicion_ >= TextosTips().size()) {
        Generales::MensajeInformativo(QStringLiteral("Has llegado al final de los Tips ;)"));
        return;
    }
    ++posicion_;
    MuestraTip();
}

void FrmTips::CmdAnterior_Click()
{
    // This mirrors the forward check: at 1 the position stays, so the index used in MuestraTip
    // never drops below zero.
    if (posicion_ <= 1) {
        Generales::MensajeInformativo(QStringLiteral("Has llegado al inicio de los Tips ;)"));
        return;
    }
    --posicion_;
    MuestraTip();
}
