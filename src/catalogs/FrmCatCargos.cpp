/*
 * Defines the positions catalog, with a three-digit key and one description, and registers it
 * under MnuCargosFun with the shared catalog screen, which adds no checks of its own.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionCargos()
{
    const QString enUso =
        QStringLiteral("Imposible eliminar Cargo por existir registros almacenados con esta clave en otras tablas");
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("frmCatCargos");
    d.titulo = QStringLiteral("Actualización al catálogo de Cargos");
    d.marco = QStringLiteral("Cargo");
    d.tabla = QStringLiteral("Cargos");
    d.clave = {.columna = QStringLiteral("CveCargo"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 100,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 6000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del cargo:");
    d.tituloRejilla = QStringLiteral("Catálogo de Cargos");
    // Deletion is refused while Funcionarios or DetalleDelAsunto hold the key in CveCargo; both
    // entries share one message.
    d.enUso = {{QStringLiteral("Funcionarios"), {QStringLiteral("CveCargo")}, enUso},
               {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveCargo")}, enUso}};
    d.reporte = QStringLiteral("CatCargos.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7785, 4695};
    return d;
}

namespace {
// There is no screen class: the factory builds the shared PantallaCatalogo straight from
// definicionCargos each time it is called.
const bool registrada = registra(QStringLiteral("MnuCargosFun"),
                                 [](QWidget* padre) { return new PantallaCatalogo(definicionCargos(), padre); });
}  // namespace

}  // namespace catalogos
