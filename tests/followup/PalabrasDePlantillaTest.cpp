/*
 * Checks the word helpers the template maps rely on: Spanish month names, a date written out in
 * words, the gendered words chosen from the document's and the signer's gender keys, place-name
 * capitalisation with its correction table, and trimming of blanks at the edges.
 */
#include "followup/PalabrasDePlantilla.h"

#include <gtest/gtest.h>

namespace {

using namespace plantillas;

// Only months 1 to 12 have a name; 0, 13 and negatives give an empty string.
TEST(PalabrasDePlantilla, NombreDelMes)
{
    const std::vector<std::pair<int, QString>> casos = {
        {1, "enero"},      {2, "febrero"},    {3, "marzo"},  {4, "abril"},      {5, "mayo"},
        {6, "junio"},      {7, "julio"},      {8, "agosto"}, {9, "septiembre"}, {10, "octubre"},
        {11, "noviembre"}, {12, "diciembre"}, {0, ""},       {13, ""},          {-1, ""}};
    for (const auto& [mes, nombre] : casos)
        EXPECT_EQ(NombreDelMes(mes), nombre) << mes;
}

TEST(PalabrasDePlantilla, FechaEnPalabras)
{
    EXPECT_EQ(FechaEnPalabras(QDate(2009, 3, 5)), QStringLiteral("5 de marzo de 2009"));
    EXPECT_EQ(FechaEnPalabras(QDate(2026, 12, 31)), QStringLiteral("31 de diciembre de 2026"));
    // An invalid date gives a null string rather than a partial text.
    EXPECT_EQ(FechaEnPalabras(QDate()), QString());
}

// Only the exact key "el" picks the masculine forms; any other value, empty or "El" included,
// gives the feminine ones.
TEST(PalabrasDePlantilla, GeneroDelDocumento)
{
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {"el", "signado", "recibido"},
        {"la", "signada", "recibida"},
        {"", "signada", "recibida"},
        {"El", "signada", "recibida"},  // compared exactly
    };
    for (const auto& [genero, signado, recibido] : casos) {
        EXPECT_EQ(PalabraSignado(genero), signado) << qPrintable(genero);
        EXPECT_EQ(PalabraRecibido(genero), recibido) << qPrintable(genero);
    }
}

// Masculine only for "H", with a leading blank ignored but case not, so "h" gives the feminine
// forms like "S" and an empty key.
TEST(PalabrasDePlantilla, GeneroDelSuscriptor)
{
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {"H", "el", "originario"}, {"M", "la", "originaria"},  {"S", "la", "originaria"},
        {"", "la", "originaria"},  {" H", "el", "originario"}, {"h", "la", "originaria"},
    };
    for (const auto& [genero, articulo, originario] : casos) {
        EXPECT_EQ(ArticuloSuscriptor(genero), articulo) << qPrintable(genero);
        EXPECT_EQ(PalabraOriginario(genero), originario) << qPrintable(genero);
    }
}

TEST(PalabrasDePlantilla, NombresDeLugar)
{
    const std::vector<std::tuple<QString, QString>> casos = {
        {"SAN JUAN", "San juan"},
        {"MEXICO, D.F.", "México, D.F."},
        {"OAXACA DE JUAREZ", "Oaxaca de Juárez"},
        {"ÁLAMOS", "Álamos"},
        {"", ""},
        {"mexico, d.f.", "mexico, d.f."},  // the table compares the first character as kept
    };
    for (const auto& [guardado, escrito] : casos)
        EXPECT_EQ(CorrigeLocalidad(Capitaliza(guardado)), escrito) << qPrintable(guardado);
    EXPECT_EQ(Capitaliza(QStringLiteral("MEXICO, D.F.")), QStringLiteral("Mexico, d.f."));
}

// Spaces at both edges go and an all-space string becomes a null string, but tabs and carriage
// returns at the edges stay.
TEST(PalabrasDePlantilla, QuitaSoloLosBlancosDeLasOrillas)
{
    EXPECT_EQ(QuitaBlancos(QStringLiteral("  Urgente  ")), QStringLiteral("Urgente"));
    EXPECT_EQ(QuitaBlancos(QStringLiteral("   ")), QString());
    EXPECT_EQ(QuitaBlancos(QStringLiteral("\tdos palabras\r")), QStringLiteral("\tdos palabras\r"));
}

}  // namespace
