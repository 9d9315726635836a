/*
 * Checks the three text helpers behind spell checking. palabras splits a text into Tramo spans of
 * inicio and largo. esRevisable drops words written all in capitals. oracionDe widens a word's
 * span to the sentence around it.
 */
#include "platform/spelling/Palabras.h"

#include <gtest/gtest.h>

using ortografia::Tramo;

namespace {

// Maps each span back to its substring, so the cases compare readable words. desde is handed to
// palabras as the offset to start from.
QStringList textos(const QString& texto, int desde = 0)
{
    QStringList r;
    for (const Tramo& t : ortografia::palabras(texto, desde))
        r << texto.mid(t.inicio, t.largo);
    return r;
}

}  // namespace

// Accented letters and ñ stay inside words, but a token with digits is dropped whole, such as
// "3er" or "A12". A hyphen or an apostrophe splits words, so "d'Órbita" gives "d" and "Órbita".
// Empty or whitespace-only input gives no words.
TEST(OrtografiaPalabras, SonLetrasConSusAcentosYNoNumeros)
{
    const struct {
        QString texto;
        QStringList palabras;
    } casos[] = {
        {QStringLiteral("¿Qué pasó con la petición?"),
         {QStringLiteral("Qué"), QStringLiteral("pasó"), QStringLiteral("con"), QStringLiteral("la"),
          QStringLiteral("petición")}},
        {QStringLiteral("Año 2024: 3er oficio A12, 15.5%."), {QStringLiteral("Año"), QStringLiteral("oficio")}},
        {QStringLiteral("niño-héroe, d'Órbita Ñandú"),
         {QStringLiteral("niño"), QStringLiteral("héroe"), QStringLiteral("d"), QStringLiteral("Órbita"),
          QStringLiteral("Ñandú")}},
        // An accent written as a combining mark stays inside its word.
        {QStringLiteral("cancio\u0301n lista"), {QStringLiteral("cancio\u0301n"), QStringLiteral("lista")}},
        {QStringLiteral("uno\r\ndos\ttres"), {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}},
        {QStringLiteral("  \r\n 123 ;) "), {}},
        {QString(), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textos(c.texto), c.palabras) << c.texto.toStdString();
    // Starting at offset 4 skips "uno" (positions 0 to 2) and the space after it.
    EXPECT_EQ(textos(QStringLiteral("uno dos tres"), 4), (QStringList{QStringLiteral("dos"), QStringLiteral("tres")}));
}

// An all-capitals word of two or more letters is skipped, accents included. Mixed case and single
// letters, even "A", are still checked.
TEST(OrtografiaPalabras, LasSiglasEnMayusculasNoSeRevisan)
{
    const struct {
        const char* palabra;
        bool revisable;
    } casos[] = {
        {"SCT", false}, {"QN", false}, {"ÑANDÚ", false}, {"Oficio", true}, {"ofiCIO", true}, {"a", true}, {"A", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ortografia::esRevisable(QString::fromUtf8(c.palabra)), c.revisable) << c.palabra;
}

// A sentence ends at ".", "!", "?" or a line break, surrounding spaces are trimmed and an opening
// "¿" is kept. Without ending punctuation the sentence runs to the end of the text.
TEST(OrtografiaPalabras, LaOracionVaDeUnFinAlOtro)
{
    const struct {
        QString texto;
        QString oracion;
    } casos[] = {
        {QStringLiteral("Primera frase. El asunto recivido llega!  Otra más"),
         QStringLiteral("El asunto recivido llega!")},
        {QStringLiteral("uno.\r\n  dos recivido tres  \r\ncuatro"), QStringLiteral("dos recivido tres")},
        {QStringLiteral("recivido sin punto"), QStringLiteral("recivido sin punto")},
        {QStringLiteral("¿Fue recivido?"), QStringLiteral("¿Fue recivido?")},
    };
    for (const auto& c : casos) {
        // The span is built by hand: indexOf finds the word, and 8 is the length of "recivido".
        const Tramo palabra{int(c.texto.indexOf(QStringLiteral("recivido"))), 8};
        const Tramo o = ortografia::oracionDe(c.texto, palabra);
        EXPECT_EQ(c.texto.mid(o.inicio, o.largo), c.oracion) << c.texto.toStdString();
    }
}
