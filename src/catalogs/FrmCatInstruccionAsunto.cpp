/*
 * Defines the instructions-of-matter catalog, with a one-letter key and a description of up to 60
 * characters, and registers it under MnuInstrucciones with the shared catalog screen.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"

namespace catalogos {

DefinicionCatalogo definicionInstruccionAsunto()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatInstruccionAsunto");
    d.titulo = QStringLiteral("Actualización al catálogo de Instrucción del Asunto");
    d.marco = QStringLiteral("Instrucción del Asunto");
    d.tabla = QStringLiteral("InstruccionAsunto");
    // The key is one character, with mayusculas set and TalCual normalization.
    d.clave = {.columna = QStringLiteral("CveInstruccionAsunto"),
               .mascara = QStringLiteral(">?"),
               .largo = 1,
               .normalizacion = Normalizacion::TalCual,
               .mayusculas = true};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 60,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la instrucción:");
    d.tituloRejilla = QStringLiteral("Catálogo de Instruccion del Asunto");
    // Only matters block deletion, through their CveInstruccionAsunto column.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveInstruccionAsunto")},
                QStringLiteral("Imposible eliminar Instruccion por existir asuntos registrados con esta clave")}};
    d.reporte = QStringLiteral("CatInstruccionAsunto.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7815, 4755};
    return d;
}

namespace {
// The flag only forces the registration to run at static initialization; each factory call builds
// a new shared screen from a new definition.
const bool registrada = registra(QStringLiteral("MnuInstrucciones"), [](QWidget* padre) {
    return new PantallaCatalogo(definicionInstruccionAsunto(), padre);
});
}  // namespace

}  // namespace catalogos
