/*
 * Checks the key rules of ClaveCatalogo: how a typed key is normalized for storing and for
 * searching, when a text counts as no key, and how input masks become Qt masks. Each normalization
 * case sets only largo, normalizacion and mayusculas on a Clave and compares both normalizing
 * functions with the expected texts.
 */
#include "catalogs/ClaveCatalogo.h"

#include <gtest/gtest.h>

using namespace catalogos;

namespace {

// largo is the key length the rule pads or cuts to. For example, Ceros with 2 pads "5" to "05" and
// keeps the last two characters of "123", giving "23".
struct CasoClave {
    Normalizacion tipo;
    int largo;
    bool mayusculas;
    const char* escrita;
    const char* guardada;  // what a store and its existence test use
    // What the same text answered to the search looks for: the store's rule,
    // except that a key kept as typed is looked for exactly as typed.
    const char* buscada;
};

TEST(ClaveCatalogo, NormalizaAlGuardarYAlBuscarSegunSuTipo)
{
    // Ceros trims blanks before padding, while CerosSinRecortar pads as typed, so " ab" gives "00
    // ab". With TalCual and length 1, " 3" is stored cut to " " but searched as " 3".
    const CasoClave casos[] = {
        {Normalizacion::Ceros, 2, false, "5", "05", "05"},
        {Normalizacion::Ceros, 2, false, "5 ", "05", "05"},
        {Normalizacion::Ceros, 2, false, " 5", "05", "05"},
        {Normalizacion::Ceros, 2, false, "12", "12", "12"},
        {Normalizacion::Ceros, 2, false, "123", "23", "23"},
        {Normalizacion::Ceros, 3, false, "7", "007", "007"},
        {Normalizacion::Ceros, 3, false, "1234", "234", "234"},
        {Normalizacion::CerosSinRecortar, 5, false, "1", "00001", "00001"},
        {Normalizacion::CerosSinRecortar, 5, false, "ab", "000ab", "000ab"},
        {Normalizacion::CerosSinRecortar, 5, false, " ab", "00 ab", "00 ab"},
        {Normalizacion::CerosSinRecortar, 5, false, "rol01", "rol01", "rol01"},
        {Normalizacion::BlancosIzquierda, 2, true, "a", " A", " A"},
        {Normalizacion::BlancosIzquierda, 2, true, "qn", "QN", "QN"},
        {Normalizacion::BlancosDerecha, 2, true, "A", "A ", "A "},
        {Normalizacion::BlancosDerecha, 2, true, "ab", "AB", "AB"},
        {Normalizacion::BlancosDerecha, 2, true, "abc", "AB", "AB"},
        {Normalizacion::BlancosDerecha, 2, true, " a", "A ", "A "},
        {Normalizacion::TalCual, 1, false, "3", "3", "3"},
        {Normalizacion::TalCual, 1, false, " 3", " ", " 3"},
        {Normalizacion::TalCual, 1, false, "03", "0", "03"},
        {Normalizacion::TalCual, 30, false, " MnuX", " MnuX", " MnuX"},
        {Normalizacion::TalCual, 10, true, " nvo", " NVO", " NVO"},
        {Normalizacion::TalCual, 10, true, "concluido1x", "CONCLUIDO1", "CONCLUIDO1X"},
        {Normalizacion::TalCual, 1, true, "d", "D", "D"},
        {Normalizacion::TalCual, 4, false, "2024", "2024", "2024"},
        {Normalizacion::TalCual, 4, false, "24", "24", "24"},
        {Normalizacion::TalCual, 10, true, "entramite", "ENTRAMITE", "ENTRAMITE"},
        {Normalizacion::Recortada, 10, false, " ana ", "ana", "ana"},
    };
    for (const CasoClave& c : casos) {
        SCOPED_TRACE(c.escrita);
        Clave clave;
        clave.largo = c.largo;
        clave.normalizacion = c.tipo;
        clave.mayusculas = c.mayusculas;
        EXPECT_EQ(normaliza(clave, QString::fromUtf8(c.escrita)), QString::fromUtf8(c.guardada));
        EXPECT_EQ(normalizaBusqueda(clave, QString::fromUtf8(c.escrita)), QString::fromUtf8(c.buscada));
        // A stored key stays as it is.
        EXPECT_EQ(normaliza(clave, QString::fromUtf8(c.guardada)), QString::fromUtf8(c.guardada));
    }
}

TEST(ClaveCatalogo, SinClaveEsVacioOSoloBlancos)
{
    EXPECT_TRUE(sinClave(QStringLiteral("  ")));
    EXPECT_TRUE(sinClave(QString()));
    EXPECT_FALSE(sinClave(QStringLiteral("5 ")));
    // A plain box that keeps blank keys only refuses the empty text.
    EXPECT_FALSE(sinClave(QStringLiteral("  "), true));
    EXPECT_TRUE(sinClave(QString(), true));
}

TEST(ClaveCatalogo, LasMascarasSeTraducenALasDeQt)
{
    // '9' becomes Qt's digit '0', '?' the letter 'a', 'A' the alphanumeric 'n', and '>' is kept.
    // "; " makes a blank the fill character. An empty mask stays empty.
    EXPECT_EQ(mascaraQt(QStringLiteral("99")), QStringLiteral("00; "));
    EXPECT_EQ(mascaraQt(QStringLiteral(">??")), QStringLiteral(">aa; "));
    EXPECT_EQ(mascaraQt(QStringLiteral("AAAAAAAAAA")), QStringLiteral("nnnnnnnnnn; "));
    EXPECT_EQ(mascaraQt(QStringLiteral("9999")), QStringLiteral("0000; "));
    EXPECT_EQ(mascaraQt(QString()), QString());
}

}  // namespace
