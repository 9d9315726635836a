/*
 * Tests Revision, the review state without a screen. It walks the unknown words in text order and
 * moves on after each omite, omiteTodas, cambia or cambiaTodas, optionally under a character
 * limit. Each step is checked through palabra(), actual() and texto().
 */
#include "platform/spelling/Revision.h"
#include "platform/spelling/Corrector.h"

#include <gtest/gtest.h>

namespace {

const ortografia::Corrector& espaniol()
{
    static const auto c = ortografia::correctorEspaniol(nullptr);
    return *c;
}

TEST(OrtografiaRevision, RecorreLasPalabrasDesconocidasEnOrden)
{
    // omite leaves the "asunnto" at 3 and moves to the second one at 17. cambia replaces only that
    // one. "SEDUVI" is skipped as an acronym, so the review ends after "peticion".
    ortografia::Revision r(espaniol(), QStringLiteral("Un asunnto, otro asunnto y la peticion de la SEDUVI."));
    EXPECT_EQ(r.palabra(), QStringLiteral("asunnto"));
    r.omite();
    EXPECT_EQ(r.palabra(), QStringLiteral("asunnto"));
    EXPECT_EQ(r.actual().inicio, 17);
    r.cambia(QStringLiteral("asunto"));
    // The acronym in capitals is not asked about.
    EXPECT_EQ(r.palabra(), QStringLiteral("peticion"));
    r.cambia(QStringLiteral("petición"));
    EXPECT_TRUE(r.terminada());
    EXPECT_EQ(r.texto(), QStringLiteral("Un asunnto, otro asunto y la petición de la SEDUVI."));
}

TEST(OrtografiaRevision, OmitirTodasYCambiarTodasAlcanzanLasQueSiguen)
{
    // After omiteTodas the next word is "reunion" at 13, since "asunnto uno; " takes 13
    // characters. cambiaTodas replaces both lowercase forms, because the match is exact and
    // "Reunion" counts as another word.
    ortografia::Revision r(espaniol(), QStringLiteral("asunnto uno; reunion, asunnto dos. La reunion y Reunion."));
    r.omiteTodas();
    EXPECT_EQ(r.palabra(), QStringLiteral("reunion"));
    EXPECT_EQ(r.actual().inicio, 13);
    EXPECT_TRUE(r.cambiaTodas(QStringLiteral("reunión")));
    // Another spelling of the word is another word.
    EXPECT_EQ(r.palabra(), QStringLiteral("Reunion"));
    r.omite();
    EXPECT_TRUE(r.terminada());
    EXPECT_EQ(r.texto(), QStringLiteral("asunnto uno; reunión, asunnto dos. La reunión y Reunion."));
}

// The text is 29 characters with a limit of 30. Changing all to "documentos" would make 31 and
// "documento oficial" would make 37, so both fail and the current word stays at 3. One
// "documentos" makes 30. A second would make 31 and fails, while the same-length "documento" fits.
TEST(OrtografiaRevision, ElTextoNoPasaDeSuLimite)
{
    const QString texto = QStringLiteral("Un dokumento y otro dokumento");  // 29 characters
    ortografia::Revision r(espaniol(), texto, 30);
    EXPECT_FALSE(r.cambiaTodas(QStringLiteral("documentos")));
    EXPECT_FALSE(r.cambia(QStringLiteral("documento oficial")));
    EXPECT_EQ(r.texto(), texto);
    EXPECT_EQ(r.actual().inicio, 3);
    EXPECT_TRUE(r.cambia(QStringLiteral("documentos")));
    EXPECT_EQ(r.texto().size(), 30);
    EXPECT_FALSE(r.cambia(QStringLiteral("documentos")));
    EXPECT_TRUE(r.cambia(QStringLiteral("documento")));
    EXPECT_TRUE(r.terminada());

    // A text that came already too long may still shrink, never grow.
    ortografia::Revision largo(espaniol(), QStringLiteral("Un asunnto largo"), 10);
    // The text is 16 characters, already over the limit of 10. "asuntoss" would add one character
    // and is refused. "asunto" removes one and is accepted, even though the result is still over
    // the limit.
    EXPECT_FALSE(largo.cambia(QStringLiteral("asuntoss")));
    EXPECT_TRUE(largo.cambia(QStringLiteral("asunto")));
    EXPECT_EQ(largo.texto(), QStringLiteral("Un asunto largo"));
}

}  // namespace
