/*
 * Defines the document-origin catalog, with a two-digit key and a description of up to 50
 * characters, and registers it under MnuOrigenDoctos with the shared catalog screen.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionOrigenDocto()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatOrigenDocto");
    d.titulo = QStringLiteral("Actualización al catálogo de Origen del Documento");
    d.marco = QStringLiteral("Origen del Documento");
    d.tabla = QStringLiteral("OrigenDocto");
    // A key of two digits by its 99 mask, with Ceros normalization.
    d.clave = {.columna = QStringLiteral("CveOrigenDocto"),
               .mascara = QStringLiteral("99"),
               .largo = 2,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 50,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del origen:");
    d.tituloRejilla = QStringLiteral("Catálogo de Origen del Documento");
    // Only matters block deletion, through their CveOrigenDocto column.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveOrigenDocto")},
                QStringLiteral("Imposible eliminar Origen por existir Doctos registrados con esta clave")}};
    d.reporte = QStringLiteral("CatOrigenDocto.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7815, 4755};
    return d;
}

namespace {
// No screen class: each factory call builds the shared PantallaCatalogo from a fresh definition,
// and the flag only makes registra run at static initialization.
const bool registrada = registra(QStringLiteral("MnuOrigenDoctos"),
                                 [](QWidget* padre) { return new PantallaCatalogo(definicionOrigenDocto(), padre); });
}  // namespace

}  // namespace catalogos
