#include "support/PruebaTramiq.h"

#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"

void PruebaTramiqBase::iniciaPrueba()
{
    dialogos::instala(dialogos);
    escritorio::registra(&escritorio);
    reloj::fija({});
    Generales::reiniciaSesion();
    Generales::sesion().PrefRegsARecuperar = 10;
}

void PruebaTramiqBase::terminaPrueba()
{
    EXPECT_EQ(dialogos->pendientes(), 0) << "Respuestas de diálogo preparadas que nadie pidió";
    dialogos::instala(nullptr);
    escritorio::registra(nullptr);
    reloj::fija({});
    FrmFoliosATrabajar::descarta();
    Generales::reiniciaSesion();
}
