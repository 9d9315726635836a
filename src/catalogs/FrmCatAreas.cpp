/*
 * Builds the areas catalog's definition and the screen that adds one check to it. The definition
 * gives the table, a three-digit key, three text fields and a type list offering SP and NORMAL,
 * plus the tables whose use of the key blocks deletion. Before a save, the screen requires a valid
 * area type and only then hands over to the shared checks. The catalog is registered under the
 * MnuAreas menu name during static initialization.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"
#include "catalogs/ReglasDeOrganizacion.h"
#include "platform/dialogs/Dialogos.h"

namespace catalogos {

DefinicionCatalogo definicionAreas()
{
    // One text serves all three usage checks below, so deletion reports the same reason whichever
    // table holds the area's key.
    const QString enUso =
        QStringLiteral("Imposible eliminar Area por existir registros almacenados con esta clave en otras tablas");
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatAreas");
    d.titulo = QStringLiteral("Actualización al Catálogo de Áreas");
    d.marco = QStringLiteral("Área");
    d.tabla = QStringLiteral("Areas");
    d.clave = {.columna = QStringLiteral("CveArea"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 100,
         .tituloRejilla = QStringLiteral("Nombre"),
         .anchoRejilla = 2000},
        {.columna = QStringLiteral("Domicilio"),
         .etiqueta = QStringLiteral("Domicilio"),
         .control = QStringLiteral("txtFields_2"),
         .nombreEtiqueta = QStringLiteral("lblLabels_2"),
         .largo = 60,
         .tituloRejilla = QStringLiteral("Domicilio"),
         .anchoRejilla = 2000},
        {.columna = QStringLiteral("Telefono"),
         .etiqueta = QStringLiteral("Teléfono"),
         .control = QStringLiteral("txtFields_3"),
         .nombreEtiqueta = QStringLiteral("lblLabels_3"),
         .largo = 50,
         .tituloRejilla = QStringLiteral("Teléfono"),
         .anchoRejilla = 2000},
        {.columna = QStringLiteral("TipoArea"),
         .etiqueta = QStringLiteral("Tipo de Área"),
         .control = QStringLiteral("Combo1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_4"),
         .tipo = TipoCampo::Lista,
         .entradas = {QStringLiteral("SP"), QStringLiteral("NORMAL")},
         .ancho = 1095,
         .tituloRejilla = QStringLiteral("Tipo"),
         .anchoRejilla = 1000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del área:");
    d.tituloRejilla = QStringLiteral("Catálogo de Areas");
    d.anchoClaveRejilla = 500;
    d.enUso = {{QStringLiteral("Funcionarios"), {QStringLiteral("CveArea")}, enUso},
               {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveArea")}, enUso},
               {QStringLiteral("Usuarios"), {QStringLiteral("CveArea")}, enUso}};
    d.reporte = QStringLiteral("CatAreas.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7770, 4650};
    // A new area's type is chosen, never carried over from the area shown.
    d.claveVaciaLimpiaListas = true;
    d.agregarLimpiaListas = true;
    d.alDuplicar = AlDuplicar::Todo;
    return d;
}

FrmCatAreas::FrmCatAreas(QWidget* padre) : PantallaCatalogo(definicionAreas(), padre) {}

bool FrmCatAreas::validaAntesDeGuardar(const QString& clave, bool agregando)
{
    // The type is checked first: when esTipoDeArea rejects the chosen value, a notice shows, the
    // type list gets focus and the save stops, so the base checks never run on a row without a
    // valid type.
    if (!esTipoDeArea(valor(QStringLiteral("TipoArea")))) {
        dialogos::mensaje(
            {kAvisoTipoDeArea, QStringLiteral("Tramiq"), dialogos::Icono::Informacion, dialogos::Botones::Aceptar, {}});
        control(QStringLiteral("TipoArea"))->setFocus();
        return false;
    }
    return PantallaCatalogo::validaAntesDeGuardar(clave, agregando);
}

namespace {
// The flag exists only so that registra runs during static initialization, tying the menu name to
// a factory that builds a new screen on each call.
const bool registrada = registra(QStringLiteral("MnuAreas"), [](QWidget* padre) { return new FrmCatAreas(padre); });
}  // namespace

}  // namespace catalogos
