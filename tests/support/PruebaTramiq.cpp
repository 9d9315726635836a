#include "support/PruebaTramiq.h"

#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"

void PruebaTramiqBase::iniciaPrueba()
{
    dialogos::instala(dialogos);
    escritorio::registra(&escritorio);
    reloj::fija({});
    Generales::reiniciaSesion();
    Generales::sesion().PrefRegsARecuperar = 10;
    atrapadasAlIniciar_ = Aplicacion::fallasAtrapadas();
}

void PruebaTramiqBase::terminaPrueba()
{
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
