#include "support/PruebaTramiq.h"

#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "registration/CapturasPendientes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

// What a test left posted runs at its end, not inside the next test of the
// same process. An application told to end with no loop running (as a test
// that ends the program leaves it, arranque::TerminaPrograma) returns from
// every loop opened afterwards at once: exec() takes that back.
void dejaLaAplicacionComoEstaba()
{
    QEventLoop sonda;
    QTimer::singleShot(0, &sonda, [&sonda] { sonda.exit(0); });
    if (sonda.exec() >= 0)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace

void PruebaTramiqBase::iniciaPrueba()
{
    dialogos::instala(dialogos);
    escritorio::registra(&escritorio);
    reloj::fija({});
    Generales::reiniciaSesion();
    Generales::sesion().PrefRegsARecuperar = 10;
    // A workstation of its own: no capture left pending by an earlier test of the process.
    QFile::remove(capturasPendientes::archivo());
    atrapadasAlIniciar_ = Aplicacion::fallasAtrapadas();
}

void PruebaTramiqBase::terminaPrueba()
{
    // Still with the test's answers to the dialogs.
    dejaLaAplicacionComoEstaba();
    EXPECT_EQ(dialogos->pendientes(), 0) << "Respuestas de diálogo preparadas que nadie pidió";
    if (!pruebaLaRed_) {
        EXPECT_EQ(Aplicacion::fallasAtrapadas(), atrapadasAlIniciar_)
            << "La red del programa atrapó una falla que su manejador no reportó; la última: "
            << Aplicacion::ultimaFalla().toStdString();
    }
    dialogos::instala(nullptr);
    escritorio::registra(nullptr);
    reloj::fija({});
    FrmFoliosATrabajar::descarta();
    Generales::reiniciaSesion();
}
