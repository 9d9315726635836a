#include "corrections/ReglasCorreccion.h"
#include "support/AsuntosDePrueba.h"

#include <gtest/gtest.h>

namespace {

// Complete but for the parties' localities, which these cases are about.
CapturaEnPantalla corregida()
{
    CapturaEnPantalla c = capturaCompleta();
    c.CveLocaSuscriptor.clear();
    c.CveLocaInteresado.clear();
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
         "La localidad del suscriptor que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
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
    EXPECT_EQ(
        f.mensaje.toStdString(),
        "La localidad del interesado que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :(");
}

}  // namespace
