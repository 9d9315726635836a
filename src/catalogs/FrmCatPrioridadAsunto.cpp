/*
 * Defines the matter-priority catalog, with a one-digit key and a description of up to 20
 * characters, and registers it under MnuPrioridades with the shared catalog screen.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionPrioridadAsunto()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatPrioridadAsunto");
    d.titulo = QStringLiteral("Actualización al catálogo de Prioridad del Asunto");
    d.marco = QStringLiteral("Prioridad del Asunto");
    d.tabla = QStringLiteral("PrioridadAsunto");
    // A single digit with TalCual normalization, unlike the other digit keys in these definitions,
    // which use Ceros.
    d.clave = {.columna = QStringLiteral("CvePrioridadAsunto"),
               .mascara = QStringLiteral("9"),
               .largo = 1,
               .normalizacion = Normalizacion::TalCual};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 20,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la prioridad:");
    d.tituloRejilla = QStringLiteral("Catálogo de Prioridad del Asunto");
    // Only matters block deletion, through their CvePrioridadAsunto column.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CvePrioridadAsunto")},
                QStringLiteral("Imposible eliminar prioridad por existir asuntos registrados con esta clave")}};
    d.reporte = QStringLiteral("CatPrioridadAsunto.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7815, 4695};
    return d;
}

namespace {
// The flag only forces registration at static initialization; each factory call builds a new
// shared screen from a new definition.
const bool registrada = registra(QStringLiteral("MnuPrioridades"), [](QWidget* padre) {
    return new PantallaCatalogo(definicionPrioridadAsunto(), padre);
});
}  // namespace

}  // namespace catalogos
