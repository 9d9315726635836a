/*
 * Defines the grants screen, where the menu options granted to one role are listed, added and
 * removed, keyed by menu and filed under the parent key held in the session. The generic catalog
 * screen does the reading and writing. This class only keeps Corregir disabled and refuses, before
 * the write, a delete that would leave nobody able to administer. RevisaPermiso repeats that check
 * inside the write's transaction.
 */
#include "controls/BotonImagen.h"
#include "nucleo/Generales.h"
#include "security/CatalogosDeSeguridad.h"
#include "security/ReglasSeguridad.h"

#include <QLineEdit>

namespace catalogos {

DefinicionCatalogo definicionRol_Opcion()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatRol_Opcion");
    d.titulo = QStringLiteral("Actualización al catálogo de roles y opciones");
    d.marco = QStringLiteral("Menu");
    d.tabla = QStringLiteral("Rol_Opcion");
    d.clave = {
        .columna = QStringLiteral("Menu"), .mascara = QString(), .largo = 30, .normalizacion = Normalizacion::TalCual};
    d.controlClave = QStringLiteral("cboMenu");
    d.etiquetaClave = QStringLiteral("Menu");
    d.anchoClave = 2925;
    // The keys offered come from Opciones; RevisaPermiso checks again, at the write, that the
    // chosen one still exists there.
    d.consultaListaClave = QStringLiteral("SELECT Menu FROM Opciones ORDER BY Menu");
    // The role as the roles screen stored it: grants are found again under it.
    d.padre = {.columna = QStringLiteral("ClaveRol"),
               .etiqueta = QStringLiteral("Rol"),
               .control = QStringLiteral("txtFields_2"),
               .nombreEtiqueta = QStringLiteral("lblLabels_2"),
               .largo = 5,
               .tablaPadre = QStringLiteral("Roles"),
               .columnaPadre = QStringLiteral("ClaveRol"),
               .avisoSinPadre = QStringLiteral("El rol ya no existe en el catálogo: no se puede guardar la opción."),
               .tituloRejilla = QStringLiteral("Rol"),
               .anchoRejilla = 1000};
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del menú:");
    d.tituloRejilla = QStringLiteral("Catálogo de Menues");
    d.anchoClaveRejilla = 5500;
    d.tituloClaveRejilla = QStringLiteral("Menu");
    d.eliminarUltimaVacia = true;
    d.textoGuardar = QStringLiteral("&Guargar");
    d.ventana = Ventana::Redimensionable;
    d.centrada = false;
    d.tamano = {7800, 4695};
    // Runs inside the transaction of each write of a grant, so its check holds at the commit.
    d.revisaEscritura = reglasSeguridad::RevisaPermiso;
    // An option already granted stays chosen, to be changed for another.
    d.alDuplicar = AlDuplicar::Nada;
    return d;
}

FrmCatRol_Opcion::FrmCatRol_Opcion(QWidget* padre)
    : PantallaCatalogo(definicionRol_Opcion(), padre, Generales::sesion().ClavePadre)
{
}

// Called with each new state; the state is ignored, so the button stays disabled in every one.
void FrmCatRol_Opcion::alCambiarEstado(Estado)
{
    // A grant is given or taken away, never corrected.
    findChild<BotonImagen*>(QStringLiteral("CmdCorregir"))->setEnabled(false);
}

// Judges the delete as if the grant were gone: the parent role loses this menu. For example, if
// role 05 is the only one granted all three administration items and its MnuUsuarioRol grant is
// removed, it keeps two of three, HayAdministrador finds no user left and the message is shown.
bool FrmCatRol_Opcion::puedeEliminar(const QString& clave)
{
    reglasSeguridad::Supuesto sin;
    sin.rolSinPermiso = clavePadre();
    sin.menuSinPermiso = clave;
    if (reglasSeguridad::HayAdministrador(Generales::conexion(), sin))
        return true;
    Generales::MensajeInformativo(reglasSeguridad::kSinAdministrador);
    return false;
}

}  // namespace catalogos
