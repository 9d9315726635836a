/*
 * Checks the capture rules in ReglasRegistro without a screen or a database. It covers the digest
 * that tells whether a screen holds a sent capture, the first reason RazonParaNoGuardar gives for
 * refusing a capture, and the wrapping of that reason into a message. The table tests start from
 * capturaCompleta, which passes every rule, and each case breaks one field so that only one rule
 * can fire. Expected texts are matched character for character, including a leading space and the
 * ':(' endings, so any change of wording in the rules must be mirrored here.
 */
#include "registration/ReglasRegistro.h"
#include "registration/RegistroDeAsunto.h"
#include "support/AsuntosDePrueba.h"

#include <gtest/gtest.h>

namespace {

// Whether a screen holds the capture sent: everything the clerk typed, its
// user and year tell it, its moment and the screen's own identifier do not;
// a text left empty is the same empty or none. A digest, salted with the
// identifier of the capture sent.
TEST(ReglasRegistro, LaHuellaDeUnaCapturaDistingueLoTecleado)
{
    // Year and user are set because the digest must depend on them, and the moment is set because
    // the digest must ignore it.
    CapturaEnPantalla enviada = capturaCompleta();
    enviada.Anio = QStringLiteral("2026");
    enviada.CveUsuario = QStringLiteral("captura");
    enviada.Momento = QDateTime(QDate(2026, 12, 14), QTime(10, 15));
    // A fixed salt; the test only needs it to differ from what NuevoIdDeCaptura returns.
    const QString id = QStringLiteral("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa");
    const QString huella = HuellaDeLaCaptura(enviada, id);
    EXPECT_EQ(huella.size(), 64);
    // Each case edits a copy of the sent capture; misma says whether the digest must still equal
    // the original one.
    const struct {
        const char* que;
        void (*cambia)(CapturaEnPantalla&);
        bool misma;
    } casos[] = {
        {"otro momento e identificador",
         [](CapturaEnPantalla& c) {
             // The moment and the screen's own IdCaptura change together here, and the digest must
             // still match, because only the salt passed in counts.
             c.Momento = c.Momento.addSecs(3600);
             c.IdCaptura = NuevoIdDeCaptura();
         },
         true},
        {"un texto vacío en lugar de ninguno", [](CapturaEnPantalla& c) { c.CargoSuscriptor = QStringLiteral(""); },
         true},
        {"el resumen", [](CapturaEnPantalla& c) { c.ResumenAsunto += QLatin1Char('.'); }, false},
        {"la referencia", [](CapturaEnPantalla& c) { c.ReferenciaAsunto = QStringLiteral("OF-124/2026"); }, false},
        {"la fecha de recepción", [](CapturaEnPantalla& c) { c.FechaRecepcion = c.FechaRecepcion.addDays(1); }, false},
        {"el usuario", [](CapturaEnPantalla& c) { c.CveUsuario = QStringLiteral("otra"); }, false},
        {"el año", [](CapturaEnPantalla& c) { c.Anio = QStringLiteral("2027"); }, false},
        // A text moved from one field to the next is another capture.
        {"un texto de un campo al siguiente",
         [](CapturaEnPantalla& c) {
             // The joined text is unchanged character for character, so only a digest that keeps
             // field boundaries can tell this capture apart.
             c.CalleYNumInteresado = c.NombreInteresado + c.CalleYNumInteresado;
             c.NombreInteresado.clear();
         },
         false},
    };
    for (const auto& caso : casos) {
        // A fresh copy per case keeps the edits from piling up.
        CapturaEnPantalla c = enviada;
        caso.cambia(c);
        EXPECT_EQ(HuellaDeLaCaptura(c, id) == huella, caso.misma) << caso.que;
    }
    // Same capture, different salt: the digest must change, so a digest matches only the capture
    // it was made for.
    EXPECT_NE(HuellaDeLaCaptura(enviada, NuevoIdDeCaptura()), huella);
}

TEST(ReglasRegistro, CadaFaltaDaSuRazonEnSuOrden)
{
    // One broken field per case, so the reason returned is that field's own. An emission date
    // after reception, gender X, and a 101-character cargo (one past 100) each trip their rule.
    const struct {
        void (*quita)(CapturaEnPantalla&);
        const char* razon;
    } casos[] = {
        {[](CapturaEnPantalla& c) { c.CveTipoAsunto.clear(); },
         " Es necesario seleccionar la categoria y tipo de asunto :("},
        {[](CapturaEnPantalla& c) { c.CveTipoDocto.clear(); }, "Falta seleccionar el tipo de documento. :("},
        {[](CapturaEnPantalla& c) { c.CveOrigenDocto.clear(); }, "Falta seleccionar el origen del documento. :("},
        {[](CapturaEnPantalla& c) { c.FechaEmision = QDate(2026, 12, 2); },
         "La fecha de emisión no puede ser mayor a la fecha de recepcion. :("},
        {[](CapturaEnPantalla& c) { c.NombreSuscriptor.clear(); }, "Falta el nombre del suscriptor. :("},
        {[](CapturaEnPantalla& c) { c.GeneroSuscriptor = "X"; }, "Falta seleccionar el género del suscriptor. :("},
        {[](CapturaEnPantalla& c) { c.CveLocaSuscriptor.clear(); },
         "Es necesario seleccionar el municipio y localidad del suscriptor. :("},
        {[](CapturaEnPantalla& c) { c.NombreInteresado.clear(); }, "Falta el nombre del interesado. :("},
        {[](CapturaEnPantalla& c) { c.CveEstadoRepublica.clear(); }, "Falta seleccionar el estado del interesado. :("},
        {[](CapturaEnPantalla& c) { c.CveLocaInteresado.clear(); },
         "Es necesario seleccionar el municipio y localidad del interesado. :("},
        {[](CapturaEnPantalla& c) { c.ResumenAsunto.clear(); }, "Falta capturar el resumen del asunto. :("},
        {[](CapturaEnPantalla& c) { c.CargoSuscriptor = QString(101, u'c'); },
         "El cargo del suscriptor no puede tener más de 100 caracteres. :("},
    };
    for (const auto& caso : casos) {
        CapturaEnPantalla c = capturaCompleta();
        caso.quita(c);
        EXPECT_EQ(RazonParaNoGuardar(c), QString::fromUtf8(caso.razon));
    }
    CapturaEnPantalla c = capturaCompleta();
    // An empty reason means the capture may be saved.
    EXPECT_EQ(RazonParaNoGuardar(c), QString());
}

// A locality (or type) shown from another municipality's (or category's)
// list is not captured: the reason says so, in the place of the missing
// one's; a municipality (or category) typed and not chosen still asks for both.
TEST(ReglasRegistro, UnElegidoDeOtraListaDiceQueNoEsDelElegido)
{
    // From the cases: the first flag marks the suscriptor's locality as shown from another list,
    // the second the interesado's locality, and the third the asunto type.
    const struct {
        ElegidosDeOtraLista ajenas;
        void (*quita)(CapturaEnPantalla&);
        const char* razon;
    } casos[] = {
        {{true, false},
         [](CapturaEnPantalla& c) { c.CveLocaSuscriptor.clear(); },
         "La localidad del suscriptor que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
        {{false, true},
         [](CapturaEnPantalla& c) { c.CveLocaInteresado.clear(); },
         "La localidad del interesado que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
        {{true, true},
         [](CapturaEnPantalla& c) {
             // With the municipality also empty, the plain reason asking for both wins even though
             // the locality is flagged.
             c.CveMuniSuscriptor.clear();
             c.CveLocaSuscriptor.clear();
         },
         "Es necesario seleccionar el municipio y localidad del suscriptor. :("},
        {{false, false},
         [](CapturaEnPantalla& c) { c.CveLocaInteresado.clear(); },
         "Es necesario seleccionar el municipio y localidad del interesado. :("},
        {{false, false, true},
         [](CapturaEnPantalla& c) { c.CveTipoAsunto.clear(); },
         "El tipo de asunto que se muestra no es de la categoría elegida: no se pudieron leer los tipos de esa categoría. Elija de nuevo la categoría y después el tipo de asunto. :("},
        {{false, false, true},
         [](CapturaEnPantalla& c) {
             // Likewise, a missing category takes precedence over the foreign-type flag.
             c.CveCatAsunto.clear();
             c.CveTipoAsunto.clear();
         },
         " Es necesario seleccionar la categoria y tipo de asunto :("},
    };
    for (const auto& caso : casos) {
        CapturaEnPantalla c = capturaCompleta();
        caso.quita(c);
        EXPECT_EQ(RazonParaNoGuardar(c, caso.ajenas), QString::fromUtf8(caso.razon));
    }
}

TEST(ReglasRegistro, TodoVacioSoloReclamaLaCategoria)
{
    // Stops at the first rule, and ReferenciaAsunto stays empty; together with the next test this
    // shows the S/R default is written only after the category check passes.
    CapturaEnPantalla c;
    EXPECT_EQ(RazonParaNoGuardar(c), QStringLiteral(" Es necesario seleccionar la categoria y tipo de asunto :("));
    EXPECT_EQ(c.ReferenciaAsunto, QString());
}

TEST(ReglasRegistro, SinReferenciaQuedaSRAunqueFalleUnaRevisionPosterior)
{
    // The resumen check fails after the reference default has already been written into c, so a
    // refused capture still comes back with S/R.
    CapturaEnPantalla c = capturaCompleta();
    c.ReferenciaAsunto.clear();
    c.ResumenAsunto.clear();
    EXPECT_FALSE(RazonParaNoGuardar(c).isEmpty());
    EXPECT_EQ(c.ReferenciaAsunto, "S/R");
}

TEST(ReglasRegistro, FueraDeQNNoSePideMunicipioYSePermiteGeneroS)
{
    CapturaEnPantalla c = capturaCompleta();
    // With a state key other than QN (here VL), the interesado needs no municipality or locality,
    // and S is accepted as the suscriptor's gender.
    c.CveEstadoRepublica = "VL";
    c.CveMuniInteresado.clear();
    c.CveLocaInteresado.clear();
    c.GeneroSuscriptor = "S";
    EXPECT_EQ(RazonParaNoGuardar(c), QString());
}

TEST(ReglasRegistro, ElMensajeLlevaDosSaltos)
{
    // The reason follows the fixed heading after two carriage returns.
    EXPECT_EQ(MensajeNoEsPosibleGuardar("x"), QStringLiteral("No es posible guardar el registro.\r\rx"));
}

}  // namespace
