#include "corrections/ReglasCorreccion.h"

#include <gtest/gtest.h>

namespace {

CapturaEnPantalla corregida()
{
    CapturaEnPantalla c;
    c.CveCatAsunto = "01";
    c.CveTipoAsunto = "AP";
    c.CveTipoDocto = "01";
    c.CveOrigenDocto = "02";
    c.ReferenciaAsunto = "OF-1";
    c.FechaEmision = QDate(2026, 12, 1);
    c.FechaRecepcion = QDate(2026, 12, 1);
    c.NombreSuscriptor = "Ana";
    c.GeneroSuscriptor = "M";
    c.CveMuniSuscriptor = "001";
    c.NombreInteresado = "Juan";
    c.CveEstadoRepublica = "QN";
    c.CveMuniInteresado = "002";
    c.ResumenAsunto = "Resumen";
    return c;
}

// A locality shown from another municipality's list is none of the one
// chosen: the correction says so, in the place of "Selecciona una
// localidad.", and sends the focus to the party's locality.
TEST(ReglasCorreccion, UnaLocalidadDeOtroMunicipioDiceQueNoEsDelElegido)
{
    const struct {
        ElegidosDeOtraLista ajenas;
        CampoCorreccion campo;
        const char* mensaje;
    } casos[] = {
        {{false, false}, CampoCorreccion::LocalidadSuscriptor, "Selecciona una localidad."},
        {{true, false},
         CampoCorreccion::LocalidadSuscriptor,
         "La localidad del suscriptor que se muestra no es del municipio elegido: no se pudieron leer las localidades "
         "de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
    };
    for (const auto& caso : casos) {
        CapturaEnPantalla c = corregida();
        const FallaCorreccion f = RevisaCorreccion(c, caso.ajenas);
        EXPECT_EQ(f.campo, caso.campo);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(caso.mensaje));
    }
    CapturaEnPantalla c = corregida();
    c.CveLocaSuscriptor = "0001";
    const FallaCorreccion f = RevisaCorreccion(c, {false, true});
    EXPECT_EQ(f.campo, CampoCorreccion::LocalidadInteresado);
    EXPECT_EQ(f.mensaje.toStdString(),
              "La localidad del interesado que se muestra no es del municipio elegido: no se pudieron leer las "
              "localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :(");
}

}  // namespace
