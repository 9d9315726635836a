/*
 * Builds the definition of the frequent-subscriber catalog and registers, under a menu name, a
 * factory that opens the generic catalog screen on it. The table is keyed by a three-digit code.
 * Three text fields come from one helper lambda, and two fields are fixed two-entry lists. The
 * definition is built afresh each time the factory runs, so each screen holds its own copy.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

// No in-use check: matters keep the signer's texts, never this key.
DefinicionCatalogo definicionSuscriptorFrecuente()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatSuscriptorFrecuente");
    d.titulo = QStringLiteral("Actualización al Catálogo de Suscriptores Frecuentes");
    d.marco = QStringLiteral("Suscriptor Frecuente");
    d.tabla = QStringLiteral("SuscriptorFrecuente");
    // The mask allows three digits, and the length of 3 matches it. On an add, the typed key
    // passes through normaliza with Normalizacion::Ceros before it is stored or looked up.
    d.clave = {.columna = QStringLiteral("CveSuscriptorF"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    // Control and label names are numbered by indice, so indice 2 gives txtFields_2 and
    // lblLabels_2. Every text field built here gets a grid column 2000 units wide, and the grid
    // title is read as UTF-8 like the label.
    auto texto = [](const char* columna, const char* etiqueta, int indice, int largo, const char* rejilla) {
        return Campo{.columna = QString::fromLatin1(columna),
                     .etiqueta = QString::fromUtf8(etiqueta),
                     .control = QStringLiteral("txtFields_%1").arg(indice),
                     .nombreEtiqueta = QStringLiteral("lblLabels_%1").arg(indice),
                     .largo = largo,
                     .tituloRejilla = QString::fromUtf8(rejilla),
                     .anchoRejilla = 2000};
    };
    // The screen pairs each entry with its control by position, so this order is also the order of
    // the values read, shown and written. The two lists carry the label numbering on at 4 and 5.
    d.campos = {
        texto("Nombre", "Nombre", 1, 60, "Nombre"),
        texto("Cargo", "Cargo", 2, 100, "Cargo"),
        texto("Dependencia", "Dependencia", 3, 80, "Dependencia"),
        {.columna = QStringLiteral("EsFrecuente"),
         .etiqueta = QStringLiteral("Es frecuente?"),
         .control = QStringLiteral("CmbSiNo"),
         .nombreEtiqueta = QStringLiteral("lblLabels_4"),
         .tipo = TipoCampo::Lista,
         .entradas = {QStringLiteral("SI"), QStringLiteral("NO")},
         .ancho = 1455,
         .tituloRejilla = QStringLiteral("Frecuente"),
         .anchoRejilla = 500},
        {.columna = QStringLiteral("Genero"),
         .etiqueta = QStringLiteral("Género"),
         .control = QStringLiteral("CmbHM"),
         .nombreEtiqueta = QStringLiteral("lblLabels_5"),
         .tipo = TipoCampo::Lista,
         .entradas = {QStringLiteral("H"), QStringLiteral("M")},
         .ancho = 1455,
         .tituloRejilla = QStringLiteral("Género"),
         .anchoRejilla = 500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del suscriptor frecuente:");
    d.tituloRejilla = QStringLiteral("Catálogo de Suscriptores Frecuentes");
    d.anchoClaveRejilla = 500;
    d.reporte = QStringLiteral("CatSuscriptorFrecuente.rpt");
    d.ventana = Ventana::FijaConCerrar;
    d.fondo = true;
    // When an add is saved with no key, the lists are emptied along with the text boxes.
    d.claveVaciaLimpiaListas = true;
    // The size is in 1/1440 inch and is only a floor. With five fields the button row sits at
    // 3780, so the height needed is 3780 + 795 + 120 = 4695, exactly this value.
    d.tamano = {7785, 4695};
    return d;
}

namespace {
// The registration runs while this constant is initialized. Each call of the factory builds a new
// screen, parented to padre, from a fresh definition.
const bool registrada = registra(QStringLiteral("MnuSuscriptorFrecuente"), [](QWidget* padre) {
    return new PantallaCatalogo(definicionSuscriptorFrecuente(), padre);
});
}  // namespace

}  // namespace catalogos
