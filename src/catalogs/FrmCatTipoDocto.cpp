/*
 * Defines the document-type catalog and registers a factory that opens the generic catalog screen
 * on it under its menu name. The catalog has a two-digit key, a description and a two-entry gender
 * list. A delete is refused while DetalleDelAsunto still refers to the key.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionTipoDocto()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatTipoDocto");
    d.titulo = QStringLiteral("Actualización al catálogo de Tipo de Documento");
    d.marco = QStringLiteral("Tipo de Documento");
    d.tabla = QStringLiteral("TipoDocto");
    d.clave = {.columna = QStringLiteral("CveTipoDocto"),
               .mascara = QStringLiteral("99"),
               .largo = 2,
               .normalizacion = Normalizacion::Ceros};
    // The description takes up to 25 characters. The gender list starts with no entry chosen, and
    // a stored value outside its two entries is added to the list when shown.
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 25,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 4000},
        {.columna = QStringLiteral("GeneroDocto"),
         .etiqueta = QStringLiteral("Género"),
         .control = QStringLiteral("Combo1_0"),
         .nombreEtiqueta = QStringLiteral("lblLabels_2"),
         .tipo = TipoCampo::Lista,
         .entradas = {QStringLiteral("el"), QStringLiteral("la")},
         .ancho = 1455,
         .tituloRejilla = QStringLiteral("Género"),
         .anchoRejilla = 1500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del tipo:");
    d.tituloRejilla = QStringLiteral("Catálogo de Tipo del Documento");
    // CmdEliminar_Click shows this text and deletes nothing when DatosCatalogo reports rows of
    // DetalleDelAsunto whose CveTipoDocto is the key.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveTipoDocto")},
                QStringLiteral("Imposible eliminar tipo de documento por existir asuntos registrados con esta clave")}};
    d.reporte = QStringLiteral("CatTipoDocto.rpt");
    // This is a minimum size in 1/1440 inch; the screen grows if its frame or buttons need more
    // room.
    d.tamano = {7800, 4740};
    return d;
}

namespace {
const bool registrada = registra(QStringLiteral("MnuTipoDoctos"),
                                 [](QWidget* padre) { return new PantallaCatalogo(definicionTipoDocto(), padre); });
}  // namespace

}  // namespace catalogos
