/*
 * Defines the municipalities catalog, its child catalog of localities, and the municipalities
 * screen that opens the child. Localities name Municipios as their parent table, so each locality
 * row carries its municipality's key in CveMunicipio beside its own four-digit key. The
 * "Localidad" button opens a localities screen for the session's parent key, passing
 * Hija::SinModo, and only when the current state allows a correction. The catalog is registered
 * under MnuMuniLoca as non-modal.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"
#include "controls/BotonImagen.h"
#include "nucleo/Generales.h"

namespace catalogos {

DefinicionCatalogo definicionMunicipios()
{
    // One text for both matter checks below, so the user sees the same reason whichever column
    // matched.
    const QString porAsuntos =
        QStringLiteral("Imposible eliminar Municipio por existir asuntos registrados con esta clave");
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatMunicipios");
    d.titulo = QStringLiteral("Actualización al catálogo de municipios");
    d.marco = QStringLiteral("Municipio");
    d.tabla = QStringLiteral("Municipios");
    d.clave = {.columna = QStringLiteral("CveMunicipio"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 40,
         .mayusculas = true,
         .tituloRejilla = QStringLiteral("Nombre"),
         .anchoRejilla = 5500},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del municipio:");
    d.tituloRejilla = QStringLiteral("Catálogo de Municipios");
    // Its localities and the delegations that group it refer to it as well.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveMuniInteresado")}, porAsuntos},
               {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveMuniSuscriptor")}, porAsuntos},
               {QStringLiteral("Localidades"),
                {QStringLiteral("CveMunicipio")},
                QStringLiteral("Imposible eliminar Municipio por existir localidades registradas con esta clave")},
               {QStringLiteral("Delegaciones"),
                {QStringLiteral("CveMun")},
                QStringLiteral("Imposible eliminar Municipio por existir delegaciones registradas con esta clave")}};
    d.reporte = QStringLiteral("CatMunicipios.rpt");
    d.tamano = {7785, 4665};
    return d;
}

DefinicionCatalogo definicionLocalidades()
{
    const QString porAsuntos =
        QStringLiteral("Imposible eliminar Localidad por existir asuntos registrados con esta clave");
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatLocalidades");
    d.titulo = QStringLiteral("Actualización al catálogo de localidades");
    d.marco = QStringLiteral("Localidad");
    d.tabla = QStringLiteral("Localidades");
    d.clave = {.columna = QStringLiteral("CveLocalidad"),
               .mascara = QStringLiteral("9999"),
               .largo = 4,
               .normalizacion = Normalizacion::Ceros};
    d.padre = {.columna = QStringLiteral("CveMunicipio"),
               .etiqueta = QStringLiteral("Municipio"),
               .control = QStringLiteral("txtFields_2"),
               .nombreEtiqueta = QStringLiteral("lblLabels_2"),
               .largo = 4,
               .tablaPadre = QStringLiteral("Municipios"),
               .columnaPadre = QStringLiteral("CveMunicipio"),
               .avisoSinPadre =
                   QStringLiteral("El municipio ya no existe en el catálogo: no se puede guardar la localidad."),
               .tituloRejilla = QStringLiteral("Municipio"),
               .anchoRejilla = 1000};
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 80,
         .mayusculas = true,
         .tituloRejilla = QStringLiteral("Nombre"),
         .anchoRejilla = 5000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave de la localidad:");
    d.tituloRejilla = QStringLiteral("Catálogo de Localidades");
    // Each check pairs a municipality column with a locality column, so a locality counts as in
    // use only where a matter names both it and its municipality together, once for the Interesado
    // columns and once for the Suscriptor ones.
    d.enUso = {{QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveMuniInteresado"), QStringLiteral("CveLocaInteresado")},
                porAsuntos},
               {QStringLiteral("DetalleDelAsunto"),
                {QStringLiteral("CveMuniSuscriptor"), QStringLiteral("CveLocaSuscriptor")},
                porAsuntos}};
    d.reporte = QStringLiteral("CatMunicipiosLocalidades.rpt");
    // Over the municipalities screen, offset towards the lower right.
    d.desplazamiento = {500, 500};
    d.tamano = {7785, 4710};
    return d;
}

FrmCatMunicipios::FrmCatMunicipios(QWidget* padre) : PantallaCatalogo(definicionMunicipios(), padre)
{
    BotonImagen* localidad = agregaBoton("CmdLocalidad", QStringLiteral("Localidad"),
                                         QStringLiteral("Localidades del municipio"), QStyle::SP_DirIcon);
    // The standard icon passed is cleared at once, leaving a button that shows only its text.
    localidad->setIcon(QIcon());
    connect(localidad, &BotonImagen::Click, this, &FrmCatMunicipios::CmdLocalidad_Click);
}

void FrmCatMunicipios::CmdLocalidad_Click()
{
    // Ignored in any state whose button set disables Corregir.
    if (!botonesDe(estado()).corregir)
        return;
    abreHija(
        [](QWidget* padre) {
            // The parent key comes from the session when the child is built; Hija::SinModo, unlike
            // the categories screen's choice, does not carry OcultaPadre.
            return new PantallaCatalogo(definicionLocalidades(), padre, Generales::sesion().ClavePadre);
        },
        Hija::SinModo);
}

namespace {
// The third argument makes this the one catalog here registered with pantallas::Modo::NoModal; the
// others leave registra's default.
const bool registrada = registra(
    QStringLiteral("MnuMuniLoca"), [](QWidget* padre) { return new FrmCatMunicipios(padre); },
    pantallas::Modo::NoModal);
}  // namespace

}  // namespace catalogos
