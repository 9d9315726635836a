/*
 * Defines the roles catalog: a key of up to five characters and a description. Deleting is refused
 * while a grant or a user still carries the key. The class adds a Menu button that opens the
 * grants screen as a modal child for the role shown. The screen is registered under MnuRolOpcion.
 */
#include "catalogs/RegistroCatalogo.h"
#include "controls/BotonImagen.h"
#include "controls/Protege.h"
#include "nucleo/Generales.h"
#include "security/CatalogosDeSeguridad.h"
#include "security/ReglasSeguridad.h"

namespace catalogos {

DefinicionCatalogo definicionRoles()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatRoles");
    d.titulo = QStringLiteral("Actualización al catálogo de roles");
    d.marco = QStringLiteral("Rol");
    d.tabla = QStringLiteral("Roles");
    d.clave = {.columna = QStringLiteral("ClaveRol"),
               .mascara = QString(),
               .largo = 5,
               .normalizacion = Normalizacion::CerosSinRecortar};
    d.controlClave = QStringLiteral("txtFields_0");
    d.anchoClave = 1995;
    d.blancosSonClave = true;
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descrpción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 50,
         .tituloRejilla = QStringLiteral("Descripcion"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del rol:");
    d.tituloRejilla = QStringLiteral("Catálogo de Roles");
    const QString enUso = QStringLiteral("Imposible eliminar Rol por existir asuntos registrados con esta clave");
    // Both tables give the same message; a role still granted or held cannot be deleted, which is
    // why RevisaRol checks nothing but serialises.
    d.enUso = {{QStringLiteral("Rol_Opcion"), {QStringLiteral("ClaveRol")}, enUso},
               {QStringLiteral("Usuarios"), {QStringLiteral("ClaveRol")}, enUso}};
    d.eliminarUltimaVacia = true;
    d.textoGuardar = QStringLiteral("&Guargar");
    d.ventana = Ventana::Redimensionable;
    d.centrada = false;
    d.tamano = {7815, 4695};
    // Called inside each write's transaction; it only serialises the change against the other
    // security writes.
    d.revisaEscritura = reglasSeguridad::RevisaRol;
    return d;
}

FrmCatRoles::FrmCatRoles(QWidget* padre) : PantallaCatalogo(definicionRoles(), padre)
{
    BotonImagen* menu = agregaBoton("CmdMenu", QStringLiteral("Menu"), QStringLiteral("Opciones del menú del rol"),
                                    QStyle::SP_FileDialogListView);
    menu->setIcon(QIcon());
    connect(menu, &BotonImagen::Click, this, &FrmCatRoles::CmdMenu_Click);
}

// Does nothing unless the current state enables Corregir, that is, unless a stored role is on
// screen. The lambda is run through controles::protege with a message naming the current key.
void FrmCatRoles::CmdMenu_Click()
{
    // Only a stored role has grants: the button goes with Corregir.
    if (!botonesDe(estado()).corregir)
        return;
    // The role's rights are read again first.
    controles::protege(
        [this] {
            // The session's right to MnuRolOpcion is checked again here, so a right taken away
            // since the menu was built stops the child from opening.
            if (pantallas::PermiteAbrir(QStringLiteral("MnuRolOpcion")))
                abreHija([](QWidget* padre) { return new FrmCatRol_Opcion(padre); }, Hija::Modal);
        },
        QStringLiteral("No se pudieron abrir las opciones del menú del rol %1.").arg(claveActual()));
}

namespace {
// The variable exists only so that the registration runs during static initialisation.
const bool registrada = registra(QStringLiteral("MnuRolOpcion"), [](QWidget* padre) { return new FrmCatRoles(padre); });
}  // namespace

}  // namespace catalogos
