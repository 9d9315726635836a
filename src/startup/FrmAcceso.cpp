/*
 * Builds the login window: two ten-character boxes over shadow labels, a scrolling welcome line,
 * an animated picture and the Aceptar and Cerrar picture buttons. Aceptar authenticates the user,
 * starts the session and reads its preferences. The dialog is accepted only when all of that
 * succeeds and the clerk did not close it during the waits. A 250 ms timer drives the animation
 * until acceptance.
 */
#include "startup/FrmAcceso.h"

#include "controls/BotonesComunes.h"
#include "controls/TextoDesplazable.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/desktop/SegundoPlano.h"
#include "startup/Sesion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {

QLabel* sombra(QWidget* padre, const char* nombre, const QRect& caja)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // The shadow sits 4 pixels right of and below its box: the user box at (300,112) gets its
    // shadow at (304,116).
    l->setGeometry(caja.translated(4, 4));
    l->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(255,192,128); }"));
    return l;
}

QLabel* titulo(QWidget* padre, const QString& texto, const QRect& lugar)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: rgb(255,255,192); background: transparent; }"));
    return l;
}

QLineEdit* caja(QWidget* padre, const char* nombre, const QRect& lugar)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setGeometry(lugar);
    t->setMaxLength(10);
    return t;
}

// Selects the whole text of a box each time it gets the focus.
class SeleccionAlEntrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The selection is queued so it runs after the focus event has been handled; returning
        // false lets the box handle the event as usual.
        if (evento->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QLineEdit*>(objeto))
                QMetaObject::invokeMethod(
                    t, [t] { Generales::SeleccionaTexto(t); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

FrmAcceso::FrmAcceso(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmAcceso"));
    setWindowTitle(QStringLiteral("Acceso al Sistema"));
    setFixedSize(600, 267);
    imagenes::ponFondo(this, imagenes::carga(QStringLiteral("TramiqSplash1.jpg")));

    sText1_ = new TextoDesplazable(this);
    sText1_->setObjectName(QStringLiteral("sText1"));
    sText1_->setGeometry(24, 16, 330, 22);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    sText1_->setFont(letra);
    QPalette paleta = sText1_->palette();
    paleta.setColor(QPalette::WindowText, QColor(128, 0, 0));
    sText1_->setPalette(paleta);
    sText1_->setTexto(QStringLiteral("Bienvenido al Velmora") + QString(10, QLatin1Char(' ')));

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    // The right edge sits 16 pixels from the window's: 600 - 105 - 16 = 479.
    image1_->setGeometry(600 - 105 - 16, 12, 105, 45);
    image1_->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(192,192,192); }"));

    const QRect cajaUsuario(300, 112, 150, 24);
    const QRect cajaClave(300, 156, 150, 24);
    // The shadows are made before the boxes, so the later-made boxes are stacked on top of them.
    sombra(this, "Label2_0", cajaUsuario);
    sombra(this, "Label2_1", cajaClave);
    titulo(this, QStringLiteral("Usuario:"), QRect(170, 112, 120, 24));
    titulo(this, QStringLiteral("Contraseña:"), QRect(170, 156, 120, 24));
    TxtUsuario = caja(this, "TxtUsuario", cajaUsuario);
    TxtClave = caja(this, "TxtClave", cajaClave);
    TxtClave->setEchoMode(QLineEdit::Password);
    // One filter, owned by the dialog, serves both boxes.
    auto* seleccion = new SeleccionAlEntrar(this);
    TxtUsuario->installEventFilter(seleccion);
    TxtClave->installEventFilter(seleccion);

    auto* aceptar = new CmdAceptar(this);
    // With 53 as the button size, Aceptar sits at x = 600 - 106 - 30 = 464 and Cerrar at 531, both
    // at y = 200.
    aceptar->move(600 - 2 * 53 - 30, 267 - 53 - 14);
    cerrar_ = new CmdCerrar(this);
    cerrar_->move(600 - 53 - 16, 267 - 53 - 14);
    connect(aceptar, &BotonImagen::Click, this, &FrmAcceso::CmdAceptar_Click);
    // Cerrar rejects the dialog, and Main then ends the program.
    connect(cerrar_, &BotonImagen::Click, this, &QDialog::reject);

    timer_.setObjectName(QStringLiteral("Timer"));
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, &FrmAcceso::AvanzaAnimacion);
    timer_.start();

    // Centred on the screen's full geometry; with no screen, the window keeps the place it was
    // given.
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    TxtUsuario->setFocus();
}

void FrmAcceso::AvanzaAnimacion()
{
    // Frames 01 to 09, then 01 again.
    const int cuadro = qBound(0, contador_, 8) + 1;
    // qBound keeps an out-of-range counter within frames 1 to 9: a counter of 8 shows frame 9 and
    // goes back to 0, so the next tick shows frame 1.
    contador_ = cuadro == 9 ? 0 : cuadro;
    // The number is padded to two digits: 3 gives Seguridad03.bmp.
    cuadroActual_ = QStringLiteral("Seguridad%1.bmp").arg(cuadro, 2, 10, QLatin1Char('0'));
    image1_->setPixmap(QPixmap::fromImage(imagenes::carga(cuadroActual_)));
}

bool FrmAcceso::cerradoMientrasEsperaba() const
{
    // True when closing was asked of the dialog or the Cerrar button was pressed while a
    // background wait ran.
    return segundoPlano::cierrePedido(this) || segundoPlano::pulsado(cerrar_);
}

void FrmAcceso::CmdAceptar_Click()
{
    // Closed while the database answered or the password was checked: the
    // program ends, as that closing says once this returns, whatever the
    // reads and the check found, with no session and nothing said.
    const Generales::EstadoDeSesion antes = Generales::sesion();
    // antes keeps the session as it was before this attempt; it is put back whenever the clerk
    // closed during a wait, so no session started by IniciaSesion survives.
    try {
        const auto usuario = sesion::Autentica(Generales::conexion(), TxtUsuario->text(), TxtClave->text());
        // Nothing has changed the session yet, so returning is enough here.
        if (cerradoMientrasEsperaba())
            return;
        if (!usuario) {
            // A wrong user or password keeps the dialog open for another try.
            Generales::MensajeError(sesion::kAccesoIncorrecto);
            TxtUsuario->setFocus();
            return;
        }
        sesion::IniciaSesion(*usuario);
        sesion::LeePreferencias(Generales::conexion());
    } catch (const db::Error& e) {
        if (cerradoMientrasEsperaba()) {
            Generales::sesion() = antes;
            return;
        }
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo iniciar la sesión."));
        return;
    }
    // Checked again because the preferences read waits as well.
    if (cerradoMientrasEsperaba()) {
        Generales::sesion() = antes;
        return;
    }
    // The animation stops before acceptance, so it does not keep ticking after the dialog closes.
    timer_.stop();
    accept();
}

void FrmAcceso::keyPressEvent(QKeyEvent* evento)
{
    // The login has no cancel button: Esc does not leave it.
    if (Generales::EscSinEfecto(evento))
        return;
    QDialog::keyPressEvent(evento);
}
