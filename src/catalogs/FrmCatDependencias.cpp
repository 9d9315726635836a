/*
 * Defines the dependencies catalog, with a three-digit key and one name of up to 50 characters,
 * and registers it under MnuDependencias with the shared catalog screen.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionDependencias()
{
    const QString enUso = QStringLiteral(
        "Imposible eliminar Dependencia por existir registros almacenados con esta clave en otras tablas");
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatDependencias");
    d.titulo = QStringLiteral("Actualización al catálogo de Dependencias");
    d.marco = QStringLiteral("Dependencia");
    d.tabla = QStringLiteral("Dependencias");
    d.clave = {.columna = QStringLiteral("CveDependencia"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 50,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la dependencia:");
    d.tituloRejilla = QStringLiteral("Catálogo de Dependencias");
    // Both usage checks look at CveDependencia and share one message, so deletion is refused alike
    // whether Funcionarios or DetalleDelAsunto holds the key.
    d.enUso = {{QStringLiteral("Funcionarios"), {QStringLiteral("CveDependencia")}, enUso},
               {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveDependencia")}, enUso}};
    d.reporte = QStringLiteral("CatDependencias.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7800, 4680};
    return d;
}

namespace {
// No screen class is needed: each call of the factory builds the shared PantallaCatalogo from a
// fresh definition, and the flag only makes the registration run at static initialization.
const bool registrada = registra(QStringLiteral("MnuDependencias"),
                                 [](QWidget* padre) { return new PantallaCatalogo(definicionDependencias(), padre); });
}  // namespace

}  // namespace catalogos
