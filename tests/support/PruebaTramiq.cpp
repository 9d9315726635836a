#include "support/PruebaTramiq.h"

#include "corrections/FrmFoliosATrabajar.h"
#include "platform/desktop/Reloj.h"
#include "startup/Generales.h"

void PruebaTramiqBase::iniciaPrueba()
{
    dialogos::instala(dialogos);
    escritorio::registra(&escritorio);
    reloj::fija({});
    Generales::Conexion = nullptr;
    Generales::CveUsuarioSesion.clear();
    Generales::NombreUsuarioSesion.clear();
    Generales::Saludo.clear();
    Generales::CveAreaSesion.clear();
    Generales::ClaveRolSesion.clear();
    Generales::ModuloActivo.clear();
    Generales::ClavePadre.clear();
    Generales::OmitirAutocompletar = false;
    Generales::AgendaConFolios = QStringLiteral("NO");
    Generales::PrefRegsARecuperar = 10;
    Generales::VentanaPrincipal = nullptr;
}

void PruebaTramiqBase::terminaPrueba()
{
    EXPECT_EQ(dialogos->pendientes(), 0) << "Respuestas de diálogo preparadas que nadie pidió";
    dialogos::instala(nullptr);
    escritorio::registra(nullptr);
    reloj::fija({});
    FrmFoliosATrabajar::descarta();
    Generales::Conexion = nullptr;
    Generales::VentanaPrincipal = nullptr;
}
