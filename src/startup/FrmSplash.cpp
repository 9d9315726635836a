#include "startup/FrmSplash.h"

#include "nucleo/Imagenes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QWindow>

FrmSplash::FrmSplash(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(602, 351);
    imagenes::ponFondo(this, imagenes::carga(QStringLiteral("TramiqSplash1.jpg")));
    timer_.setObjectName(QStringLiteral("Timer"));
    timer_.setInterval(3000);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QDialog::accept);

    LblConectando = new QLabel(this);
    LblConectando->setObjectName(QStringLiteral("LblConectando"));
    LblConectando->setAlignment(Qt::AlignCenter);
    LblConectando->setWordWrap(true);
    LblConectando->setAutoFillBackground(true);
    QPalette paleta = LblConectando->palette();
    paleta.setColor(QPalette::Window, QColor(255, 255, 255, 225));
    paleta.setColor(QPalette::WindowText, Qt::black);
    LblConectando->setPalette(paleta);
    LblConectando->setGeometry(0, height() - 26, width(), 26);
    LblConectando->hide();
}

void FrmSplash::centra()
{
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void FrmSplash::MuestraConectando(const QString& texto)
{
    conectando_ = true;
    LblConectando->setText(texto);
    LblConectando->show();
    // Placed before it is shown, so that the window system and Qt agree on
    // where it is: the boxes of a failed start are centred on it.
    centra();
    show();
    // Opening the connection blocks this thread: wait (a second at most) until
    // the window manager has mapped the window, and paint it before that.
    QElapsedTimer espera;
    espera.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && espera.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmSplash::TerminaConexion()
{
    conectando_ = false;
    LblConectando->hide();
    hide();
}

void FrmSplash::showEvent(QShowEvent* evento)
{
    centra();
    // While it stands for the connection it does not close itself.
    if (!conectando_)
        timer_.start();
    QDialog::showEvent(evento);
}
