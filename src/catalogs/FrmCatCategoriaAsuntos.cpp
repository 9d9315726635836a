/*
 * Defines two linked catalogs, the categories of matter and the types inside each category, and
 * the categories screen that opens the second. The types definition names CategoriaAsuntos as its
 * parent table, so a type row carries its category key in CveCatAsunto beside its own two-letter
 * key. The categories screen adds a "Tipo Asuntos" button whose click opens a types screen for the
 * session's parent key, passing Hija::SinModoOcultaPadre. Only the categories screen is
 * registered, under MnuCatTipoAsuntos.
 */
#include "catalogs/FrmCatCategoriaAsuntos.h"

#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/RegistroCatalogo.h"
#include "controls/BotonImagen.h"
#include "nucleo/Generales.h"

namespace catalogos {

DefinicionCatalogo definicionCategoriaAsuntos()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatCategoriaAsuntos");
    d.titulo = QStringLiteral("Actualización al catálogo de Categoría de Asunto");
    d.marco = QStringLiteral("Categoría de Asunto");
    d.tabla = QStringLiteral("CategoriaAsuntos");
    d.clave = {.columna = QStringLiteral("CveCatAsunto"),
               .mascara = QStringLiteral("99"),
               .largo = 2,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 80,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la categoría:");
    d.tituloRejilla = QStringLiteral("Catálogo de Categoría del Asunto");
    // A category is in use when either matters or types of matter carry its key, and each case
    // reports its own message.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveCatAsunto")},
                QStringLiteral("Imposible eliminar Categoría por existir asuntos registrados con esta clave")},
               {QStringLiteral("TipoAsuntos"),
                {QStringLiteral("CveCatAsunto")},
                QStringLiteral("Imposible eliminar Categoría por existir tipos de asunto registrados con esta clave")}};
    d.reporte = QStringLiteral("CatCategoriaAsuntos.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.desplazamiento = {500, 500};
    d.tamano = {7815, 4665};
    return d;
}

DefinicionCatalogo definicionTipoAsuntos()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatTipoAsuntos");
    d.titulo = QStringLiteral("Actualización al catálogo de Tipo de Asunto");
    d.marco = QStringLiteral("Tipo de Asunto");
    d.tabla = QStringLiteral("TipoAsuntos");
    d.clave = {.columna = QStringLiteral("CveTipoAsunto"),
               .mascara = QStringLiteral(">??"),
               .largo = 2,
               .normalizacion = Normalizacion::BlancosDerecha,
               .mayusculas = true};
    d.padre = {.columna = QStringLiteral("CveCatAsunto"),
               .etiqueta = QStringLiteral("Categoría"),
               .control = QStringLiteral("txtFields_2"),
               .nombreEtiqueta = QStringLiteral("lblLabels_2"),
               .largo = 2,
               .tablaPadre = QStringLiteral("CategoriaAsuntos"),
               .columnaPadre = QStringLiteral("CveCatAsunto"),
               .avisoSinPadre =
                   QStringLiteral("La categoría ya no existe en el catálogo: no se puede guardar el tipo."),
               .tituloRejilla = QStringLiteral("Categoría"),
               .anchoRejilla = 1000};
    d.campos = {
        {.columna = QStringLiteral("Descripcion"),
         .etiqueta = QStringLiteral("Descripción"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 100,
         .tituloRejilla = QStringLiteral("Descripción"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del tipo:");
    d.tituloRejilla = QStringLiteral("Catálogo de Tipo de Asunto");
    // The usage check matches both columns, so a type is in use only where one matter row carries
    // its category and its own key together.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveCatAsunto"), QStringLiteral("CveTipoAsunto")},
                QStringLiteral("Imposible eliminar Tipo por existir asuntos registrados con esta clave")}};
    d.reporte = QStringLiteral("CatCategoriaTipoAsuntos.rpt");
    return d;
}

FrmCatCategoriaAsuntos::FrmCatCategoriaAsuntos(QWidget* padre) : PantallaCatalogo(definicionCategoriaAsuntos(), padre)
{
    // The standard icon passed to agregaBoton is cleared at once, leaving a button that shows only
    // its text.
    BotonImagen* tipos = agregaBoton("CmdTipoAsuntos", QStringLiteral("Tipo Asuntos"), QString(), QStyle::SP_DirIcon);
    tipos->setIcon(QIcon());
    connect(tipos, &BotonImagen::Click, this, &FrmCatCategoriaAsuntos::CmdTipoAsuntos_Click);
}

void FrmCatCategoriaAsuntos::CmdTipoAsuntos_Click()
{
    // In any state whose button set disables Corregir the click does nothing, so types open only
    // while the state allows a correction.
    if (!botonesDe(estado()).corregir)
        return;
    abreHija(
        [](QWidget* padre) {
            // The parent key is read from the session each time the child is built, not captured
            // when the button is made.
            return new PantallaCatalogo(definicionTipoAsuntos(), padre, Generales::sesion().ClavePadre);
        },
        Hija::SinModoOcultaPadre);
}

namespace {
// Registered under MnuCatTipoAsuntos; the flag only forces registra to run at static
// initialization.
const bool registrada =
    registra(QStringLiteral("MnuCatTipoAsuntos"), [](QWidget* padre) { return new FrmCatCategoriaAsuntos(padre); });
}  // namespace

}  // namespace catalogos
