/*
 * Table-driven checks of the password rules. valida accepts one to ten unaccented letters or
 * digits and refuses empty, longer, accented, spaced or punctuated text; descartaTecla decides for
 * each key press from its key code and text. Each row carries the expected outcome, and a failing
 * row prints its input.
 */
#include "startup/ReglasContrasenia.h"

#include <gtest/gtest.h>

namespace {

// The bounds here: ten digits pass and eleven fail, and both the empty string and a lone space
// fail.
TEST(ReglasContrasenia, UnaContraseniaNuevaTieneDeUnaADiezLetrasODigitos)
{
    const struct {
        const char* texto;
        bool valida;
    } casos[] = {
        {"a", true},    {"Z9", true},           {"0123456789", true},
        {"", false},    {"01234567890", false}, {"con espacio", false},
        {"año", false}, {"canción", false},     {"a-b", false},
        {"a'b", false}, {" ", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(reglasContrasenia::valida(QString::fromUtf8(c.texto)), c.valida) << c.texto;
}

TEST(ReglasContrasenia, ElFiltroDeTeclasDejaPasarSoloLetrasDigitosYLasQueNoEscriben)
{
    const struct {
        int tecla;
        QString texto;
        // true when the filter must drop the key: Space, Backspace, Return, ñ and minus are
        // dropped, while Delete (with or without text), Tab and Left pass.
        bool descarta;
    } casos[] = {
        {Qt::Key_A, QStringLiteral("a"), false},
        {Qt::Key_7, QStringLiteral("7"), false},
        {Qt::Key_Space, QStringLiteral(" "), true},
        {Qt::Key_Backspace, QStringLiteral("\b"), true},
        {Qt::Key_Return, QStringLiteral("\r"), true},
        {Qt::Key_Ntilde, QStringLiteral("ñ"), true},
        {Qt::Key_Minus, QStringLiteral("-"), true},
        // X11 sends Delete with the text U+007F.
        {Qt::Key_Delete, QString(QChar(0x7f)), false},
        {Qt::Key_Delete, QString(), false},
        {Qt::Key_Tab, QStringLiteral("\t"), false},
        {Qt::Key_Left, QString(), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(reglasContrasenia::descartaTecla(c.tecla, c.texto), c.descarta) << c.tecla;
}

}  // namespace
