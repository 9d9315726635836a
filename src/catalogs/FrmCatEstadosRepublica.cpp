/*
 * Defines the states-of-the-republic catalog, with a two-letter key and a name of up to 20
 * characters, and registers it under MnuEstadosRep with the shared catalog screen.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionEstadosRepublica()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatEstadosRepublica");
    d.titulo = QStringLiteral("Actualización al catálogo Estados de la República");
    d.marco = QStringLiteral("Estado de la República");
    d.tabla = QStringLiteral("EstadosRepublica");
    // An uppercase two-letter key; unlike the types of matter, its normalization is
    // BlancosIzquierda rather than BlancosDerecha.
    d.clave = {.columna = QStringLiteral("CveEstadoRepublica"),
               .mascara = QStringLiteral(">??"),
               .largo = 2,
               .normalizacion = Normalizacion::BlancosIzquierda,
               .mayusculas = true};
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 20,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del estado:");
    d.tituloRejilla = QStringLiteral("Catálogo de Estados de la República");
    // Only matters block deletion, checked through their CveEstadoRepublica column.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveEstadoRepublica")},
                QStringLiteral("Imposible eliminar Estado por existir asuntos registrados con esta clave")}};
    d.reporte = QStringLiteral("TMQSRepCatEdosRep.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7800, 4665};
    return d;
}

namespace {
// The factory builds a fresh definition and shared screen on every call; the flag only makes the
// registration run at static initialization.
const bool registrada = registra(QStringLiteral("MnuEstadosRep"), [](QWidget* padre) {
    return new PantallaCatalogo(definicionEstadosRepublica(), padre);
});
}  // namespace

}  // namespace catalogos
