#include "followup/DivisionDelResumen.h"

#include <gtest/gtest.h>

namespace {

using plantillas::DivideEnPiezas;
using plantillas::ParaCitar;

// Characters numbered so that each one tells where it came from.
QString numerados(int cuantos)
{
    QString t;
    for (int i = 0; i < cuantos; ++i)
        t += QChar(u'a' + i % 26);
    return t;
}

QStringList conVacias(QStringList piezas)
{
    while (piezas.size() < 6)
        piezas << QString();
    return piezas;
}

TEST(DivisionDelResumen, UnResumenVacioDaSeisPiezasVacias)
{
    EXPECT_EQ(DivideEnPiezas(QString()), conVacias({}));
}

TEST(DivisionDelResumen, ElCaracter251AbreLaSegundaPieza)
{
    const QString texto = numerados(251);
    EXPECT_EQ(DivideEnPiezas(texto), conVacias({texto.left(250), texto.mid(250)}));
}

TEST(DivisionDelResumen, CadaSaltoDeLineaEsUnBlanco)
{
    EXPECT_EQ(DivideEnPiezas(QStringLiteral("Primera línea\r\nSegunda línea")),
              conVacias({QStringLiteral("Primera línea Segunda línea")}));
    EXPECT_EQ(DivideEnPiezas(QStringLiteral("uno\ndos\rtres\r\n\r\ncuatro")),
              conVacias({QStringLiteral("uno dos tres  cuatro")}));
}

TEST(DivisionDelResumen, UnSaltoPartidoEnLaOrillaDeUnaPiezaNoFalla)
{
    // CR at position 250 and LF at 251: one blank, kept at the end of the piece.
    const QString texto = numerados(249) + QStringLiteral("\r\nfin");
    EXPECT_EQ(DivideEnPiezas(texto), conVacias({numerados(249) + QLatin1Char(' '), QStringLiteral("fin")}));
    // A lone LF at the very start of a piece.
    EXPECT_EQ(DivideEnPiezas(numerados(250) + QStringLiteral("\nfin")),
              conVacias({numerados(250), QStringLiteral(" fin")}));
}

TEST(DivisionDelResumen, LasPiezasSeguidasSeLeenComoElResumen)
{
    // Words of four letters and a blank: every cut falls between two words.
    const QString palabras = QStringLiteral("obra ").repeated(300);
    // "de contrato" cut after "de ", and after "de".
    const QString deContrato = numerados(247) + QStringLiteral("de contrato");
    const QString deContratoJusto = numerados(248) + QStringLiteral("de contrato");
    for (const QString& texto : {palabras, deContrato, deContratoJusto}) {
        const QStringList piezas = DivideEnPiezas(texto);
        EXPECT_EQ(piezas.join(QString()), texto.trimmed());
        EXPECT_EQ(piezas.at(0).size(), 250);
    }
    EXPECT_EQ(DivideEnPiezas(deContrato).at(1), QStringLiteral("contrato"));
    EXPECT_EQ(DivideEnPiezas(deContratoJusto).at(1), QStringLiteral(" contrato"));
    // Only the text's own ends lose their blanks.
    EXPECT_EQ(DivideEnPiezas(QStringLiteral("  Solicita apoyo  ")), conVacias({QStringLiteral("Solicita apoyo")}));
}

TEST(DivisionDelResumen, LoQuePasaDe1500CaracteresNoSeUsa)
{
    const QString texto = numerados(1500) + QString(100, QLatin1Char('#'));
    const QStringList piezas = DivideEnPiezas(texto);
    ASSERT_EQ(piezas.size(), 6);
    EXPECT_EQ(piezas.join(QString()), numerados(1500));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(piezas.at(i), numerados(1500).mid(250 * i, 250)) << i;
}

TEST(DivisionDelResumen, UnaPiezaDeBlancosSiguenSiendoBlancosYNadaMasQuedaVacio)
{
    // Blanks between two words still part them; a text of blanks is empty.
    const QString texto = numerados(250) + QString(250, QLatin1Char(' ')) + QStringLiteral("  tercera  ");
    EXPECT_EQ(DivideEnPiezas(texto),
              conVacias({numerados(250), QString(250, QLatin1Char(' ')), QStringLiteral("  tercera")}));
    EXPECT_EQ(DivideEnPiezas(QStringLiteral("     ")), conVacias({}));
}

TEST(DivisionDelResumen, UnCaracterFueraDelPlanoBasicoNoSeParte)
{
    const QString cara = QStringLiteral("😀");
    const QString texto = numerados(249) + cara + QStringLiteral("b");
    EXPECT_EQ(DivideEnPiezas(texto), conVacias({numerados(249) + cara, QStringLiteral("b")}));
}

// A letter that quotes the summary inside its own sentence closes it itself:
// no period before its closing, and no blank inside the quotes.
TEST(DivisionDelResumen, ParaCitarQuitaElPuntoQueCierraElTextoYLosBlancosDeSusOrillas)
{
    const struct {
        const char* texto;
        const char* queda;
    } casos[] = {
        {"Pide apoyo al centro.", "Pide apoyo al centro"},
        {"Pide apoyo al centro.  \r\n", "Pide apoyo al centro"},
        {"Pide apoyo al centro.\t", "Pide apoyo al centro"},
        {"Pide apoyo al centro.\u00a0", "Pide apoyo al centro"},
        {"Pide apoyo al centro. \t\u00a0\n", "Pide apoyo al centro"},
        {"Pide apoyo al centro\t", "Pide apoyo al centro"},
        {"Pide apoyo al centro\u00a0", "Pide apoyo al centro"},
        {"Pide apoyo al centro\u2003\u202f\u3000", "Pide apoyo al centro"},
        {"Pide apoyo al centro \t.", "Pide apoyo al centro"},
        {"\t\u00a0 Pide apoyo al centro", "Pide apoyo al centro"},
        {"Pide apoyo al centro..", "Pide apoyo al centro"},
        {"Pide apoyo al centro", "Pide apoyo al centro"},
        {"Pide apoyo al centro...", "Pide apoyo al centro..."},
        {"Pide apoyo al centro...\t", "Pide apoyo al centro..."},
        {"Pide apoyo al centro…", "Pide apoyo al centro…"},
        {"Pide apoyo al centro…\u00a0", "Pide apoyo al centro…"},
        {"¿Habrá apoyo?", "¿Habrá apoyo?"},
        {"¿Habrá apoyo?\t", "¿Habrá apoyo?"},
        {"¿Habrá apoyo? \u00a0\r\n", "¿Habrá apoyo?"},
        {"Pide el apoyo de la S.E.P. y del centro", "Pide el apoyo de la S.E.P. y del centro"},
        {"Pide el apoyo\tde la\u00a0Secretaría.", "Pide el apoyo\tde la\u00a0Secretaría"},
        {".", ""},
        {" . ", ""},
        {"\t\u00a0", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ParaCitar(QString::fromUtf8(c.texto)), QString::fromUtf8(c.queda)) << c.texto;
}

// A text pasted from elsewhere brings characters that show nothing: one after
// the period would leave it inside the letter's quotes (".\u200b”.").
TEST(DivisionDelResumen, ParaCitarQuitaDeSusOrillasLoQueNoSeVe)
{
    const struct {
        char16_t caracter;
        const char* nombre;
    } invisibles[] = {
        {u'\u200b', "espacio de ancho cero"},
        {u'\ufeff', "marca de orden de bytes"},
        {u'\u200c', "separador de ancho cero"},
        {u'\u200d', "unión de ancho cero"},
        {u'\u2060', "unión de palabras"},
        {u'\u200e', "marca de izquierda a derecha"},
        {u'\u200f', "marca de derecha a izquierda"},
        {u'\u202c', "fin de un sentido de escritura"},
        {u'\u2063', "separador invisible"},
        {u'\u00ad', "guion suave"},
    };
    const QString citado = QStringLiteral("Pide apoyo al centro");
    for (const auto& i : invisibles) {
        const QString c(QChar{i.caracter});
        EXPECT_EQ(ParaCitar(citado + QStringLiteral(".") + c), citado) << i.nombre;
        EXPECT_EQ(ParaCitar(citado + c + QStringLiteral(".")), citado) << i.nombre;
        EXPECT_EQ(ParaCitar(c + citado + QStringLiteral(".") + c + QStringLiteral(" \r\n") + c), citado) << i.nombre;
        EXPECT_EQ(ParaCitar(citado + QStringLiteral("...") + c), citado + QStringLiteral("...")) << i.nombre;
        EXPECT_EQ(ParaCitar(c + c), QString()) << i.nombre;
        // Between two words it is the clerk's text.
        const QString dentro = QStringLiteral("Pide apoyo") + c + QStringLiteral("al centro");
        EXPECT_EQ(ParaCitar(dentro + QStringLiteral(".")), dentro) << i.nombre;
    }
    // A flag's emoji ends in tags, characters of the same kind beyond the basic plane: they stay with it.
    const QString escocia =
        QStringLiteral("Saludos desde Escocia \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
    EXPECT_EQ(ParaCitar(escocia), escocia);
    EXPECT_EQ(ParaCitar(escocia + QStringLiteral(".\u200b")), escocia);
}

}  // namespace
