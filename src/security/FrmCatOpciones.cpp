/*
 * Describes the menu-options catalog for the catalog screen engine: its table, its key column, one
 * description field, its grid and window sizes, and the tables whose rows keep an option from
 * being deleted. The definition is registered under "MnuModulos" together with a factory that
 * builds a PantallaCatalogo from it.
 */
#include "catalogs/RegistroCatalogo.h"
#include "security/CatalogosDeSeguridad.h"

namespace catalogos {

DefinicionCatalogo definicionOpciones()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatOpciones");
    d.titulo = QStringLiteral("Actualización al catálogo de Opciones");
    d.marco = QStringLiteral("Opción");
    d.tabla = QStringLiteral("Opciones");
    // A menu control's name, exactly as typed.
    d.clave = {
        .columna = QStringLiteral("Menu"), .mascara = QString(), .largo = 30, .normalizacion = Normalizacion::TalCual};
    d.controlClave = QStringLiteral("txtFields_0");
    d.etiquetaClave = QStringLiteral("Menu");
    // The sizes in this definition use the engine's own units, not pixels.
    d.anchoClave = 1995;
    d.blancosSonClave = true;
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 50,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la opción:");
    d.tituloRejilla = QStringLiteral("Catálogo de Opciones");
    d.anchoClaveRejilla = 2000;
    const QString enUso =
        QStringLiteral("Imposible eliminar Opción por existir registros almacenados con esta clave en otras tablas");
    // Each entry names a table, the columns in it that hold this key, and the message shown; the
    // same message serves both tables.
    d.enUso = {{QStringLiteral("Usuario_Opcion"), {QStringLiteral("Menu")}, enUso},
               {QStringLiteral("Rol_Opcion"), {QStringLiteral("Menu")}, enUso}};
    d.ventana = Ventana::Redimensionable;
    d.centrada = false;
    d.tamano = {7800, 4665};
    return d;
}

namespace {
// Initialising this constant is what performs the registration; nothing reads its value.
const bool registrada = registra(QStringLiteral("MnuModulos"),
                                 [](QWidget* padre) { return new PantallaCatalogo(definicionOpciones(), padre); });
}  // namespace

}  // namespace catalogos
