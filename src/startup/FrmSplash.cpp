#include "startup/FrmSplash.h"

#include "startup/Imagenes.h"

#include <QScreen>

FrmSplash::FrmSplash(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(602, 351);
    imagenes::ponFondo(this, imagenes::carga(QStringLiteral("TramiqSplash1.jpg")));
    timer_.setObjectName(QStringLiteral("Timer"));
    timer_.setInterval(3000);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QDialog::accept);
}

void FrmSplash::showEvent(QShowEvent* evento)
{
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    timer_.start();
    QDialog::showEvent(evento);
}
