#include "support/MientrasTrabaja.h"

#include "platform/desktop/SegundoPlano.h"

#include <QCoreApplication>
#include <QMetaObject>

MientrasTrabaja::MientrasTrabaja(std::function<void()> accion, std::function<void()> despues)
    : accion_(std::move(accion)), despues_(std::move(despues))
{
    segundoPlano::observaInicios([this] {
        if (++trabajos_ == 1) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    accion_();
                    hecha_ = true;
                    lista_.release();
                },
                Qt::QueuedConnection);
            // Only a window thread that no longer turns its loop leaves it
            // waiting: the bound keeps such a fault from hanging the run.
            lista_.tryAcquire(1, 60000);
            if (despues_)
                despues_();
        }
    });
}

MientrasTrabaja::~MientrasTrabaja()
{
    segundoPlano::observaInicios({});
}
