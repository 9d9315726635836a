/*
 * Builds three catalog definitions that each hold a key and a single description field. A shared
 * helper fills in what they have in common, and each factory then adds its key rules, the table
 * whose rows block a delete, and its window size. Each definition is returned by value, so every
 * caller gets its own copy to adjust. Here every blocking reference names the same key column in
 * the referring table.
 */
#include "catalogs/CatalogosDeClasificacion.h"

// The lookup catalogs of genders, matter statuses and years: no menu opens
// them, and Imprimir only tells where the report would have gone.
namespace catalogos {

namespace {

// Fills the shared parts: one Descripcion field in txtFields_1 with the given length and grid
// width, the search prompt, the grid caption and the key column's grid width, and a fixed window
// with a close button that is not centred. Captions are decoded as UTF-8 so their accented letters
// survive; the object and table names are read as Latin-1.
DefinicionCatalogo deConsulta(const char* nombre, const char* titulo, const char* marco, const char* tabla, Clave clave,
                              int largoDescripcion, const char* indicacion, const char* rejilla, int anchoClave,
                              int anchoDescripcion)
{
    DefinicionCatalogo d;
    d.nombre = QString::fromLatin1(nombre);
    d.titulo = QString::fromUtf8(titulo);
    d.marco = QString::fromUtf8(marco);
    d.tabla = QString::fromLatin1(tabla);
    d.clave = std::move(clave);
    d.campos = {{.columna = QStringLiteral("Descripcion"),
                 .etiqueta = QStringLiteral("Descripción"),
                 .control = QStringLiteral("txtFields_1"),
                 .nombreEtiqueta = QStringLiteral("lblLabels_1"),
                 .largo = largoDescripcion,
                 .tituloRejilla = QStringLiteral("Descripción"),
                 .anchoRejilla = anchoDescripcion}};
    d.indicacionBusqueda = QString::fromUtf8(indicacion);
    d.tituloRejilla = QString::fromUtf8(rejilla);
    d.anchoClaveRejilla = anchoClave;
    d.ventana = Ventana::FijaConCerrar;
    d.centrada = false;
    d.textoGuardar = QStringLiteral("&Guargar");
    return d;
}

}  // namespace

// The key is a single letter typed in upper case (mask ">?", which becomes Qt ">a; "), stored as
// typed. A delete is blocked while any row in Funcionarios has that CveGenero.
DefinicionCatalogo definicionGenero()
{
    DefinicionCatalogo d = deConsulta("FrmCatGenero", "Actualización al catálogo de Género", "Género", "Genero",
                                      {.columna = QStringLiteral("CveGenero"),
                                       .mascara = QStringLiteral(">?"),
                                       .largo = 1,
                                       .normalizacion = Normalizacion::TalCual,
                                       .mayusculas = true},
                                      10, "Introduzca la clave del género:", "Catálogo de Género", 1000, 5500);
    d.enUso = {{QStringLiteral("Funcionarios"),
                {QStringLiteral("CveGenero")},
                QStringLiteral("Imposible eliminar Género por existir funcionarios registrados con esta clave")}};
    d.tamano = {7785, 4710};
    return d;
}

// With no mask the key box is plain text of up to 10 characters, upper-cased as typed. Because
// blanks count as a key, a box holding " " is a key, and only an empty box counts as no key.
DefinicionCatalogo definicionEstatusAsunto()
{
    DefinicionCatalogo d = deConsulta(
        "FrmCatEstatusAsunto", "Actualización al catálogo Estatus del Asunto", "Estatus del Asunto", "EstatusAsunto",
        {.columna = QStringLiteral("CveEstatusAsunto"),
         .mascara = QString(),
         .largo = 10,
         .normalizacion = Normalizacion::TalCual,
         .mayusculas = true},
        80, "Introduzca la clave del estatus:", "Catálogo de Estatus del Asunto", 2000, 5000);
    d.controlClave = QStringLiteral("txtFields_0");
    d.anchoClave = 1995;
    d.blancosSonClave = true;
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveEstatusAsunto")},
                QStringLiteral("Imposible eliminar Estatus por existir asuntos registrados con esta clave")}};
    d.tamano = {7785, 4725};
    return d;
}

// The key is four digits: mask "9999" becomes Qt "0000; ". It is kept as typed and held to 4
// characters, so a search for "0203" finds only "0203".
DefinicionCatalogo definicionAnio()
{
    DefinicionCatalogo d = deConsulta("frmCatAnio", "Actualización al catálogo de Año", "Año", "Anio",
                                      {.columna = QStringLiteral("Anio"),
                                       .mascara = QStringLiteral("9999"),
                                       .largo = 4,
                                       .normalizacion = Normalizacion::TalCual},
                                      50, "Introduzca la clave del año:", "Catálogo de Año", 1000, 4000);
    d.anchoClave = 975;
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("Anio")},
                QStringLiteral("Imposible eliminar Año por existir asuntos registrados con esta clave")}};
    d.tamano = {7800, 4695};
    return d;
}

}  // namespace catalogos
