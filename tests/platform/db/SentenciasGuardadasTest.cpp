#include "platform/db/SentenciasGuardadas.h"

#include <gtest/gtest.h>

namespace {

// A statement kept is found by the text it was kept with and by the same text
// made anew, never by another: not by a text made after its caller dropped the
// one it was kept with, where that one's characters were.
TEST(SentenciasGuardadas, SeEncuentranPorSuTextoYNuncaPorOtro)
{
    db::SentenciasGuardadas<int> guardadas(10);
    {
        const QString efimera = QStringLiteral("UPDATE Prueba SET Id = %1").arg(1);
        guardadas.guarda(efimera, 1);
    }
    for (int i = 2; i <= 9; ++i) {
        const QString otra = QStringLiteral("UPDATE Prueba SET Id = %1").arg(i);
        EXPECT_EQ(guardadas.busca(otra), nullptr) << otra.toStdString();
    }
    const QString igual = QStringLiteral("UPDATE Prueba SET Id = %1").arg(1);
    ASSERT_NE(guardadas.busca(igual), nullptr);
    EXPECT_EQ(*guardadas.busca(igual), 1);
    // The text it was kept with, changed in place by its owner, is another text.
    QString cambiada = QStringLiteral("DELETE FROM Prueba WHERE Id = %1").arg(1);
    guardadas.guarda(cambiada, 4);
    cambiada[cambiada.size() - 1] = u'2';
    EXPECT_EQ(guardadas.busca(cambiada), nullptr);
    EXPECT_EQ(*guardadas.busca(QStringLiteral("DELETE FROM Prueba WHERE Id = 1")), 4);

    // Two texts over the same characters, one the beginning of the other.
    static const char16_t caracteres[] = u"SELECT 1; SELECT 2";
    const QString entera = QString::fromRawData(reinterpret_cast<const QChar*>(caracteres), 18);
    const QString inicio = QString::fromRawData(reinterpret_cast<const QChar*>(caracteres), 8);
    guardadas.guarda(entera, 2);
    EXPECT_EQ(guardadas.busca(inicio), nullptr);
    guardadas.guarda(inicio, 3);
    EXPECT_EQ(*guardadas.busca(inicio), 3);
    EXPECT_EQ(*guardadas.busca(entera), 2);
    EXPECT_EQ(guardadas.quita(inicio), 3);
    EXPECT_EQ(guardadas.busca(inicio), nullptr);
    EXPECT_EQ(*guardadas.busca(entera), 2);
    EXPECT_EQ(guardadas.quita(entera), 2);
    EXPECT_EQ(guardadas.busca(entera), nullptr);
}

// Past the limit the one used longest ago goes first, whichever way it was
// found, unless it is held for a trip.
TEST(SentenciasGuardadas, SaleLaMenosUsadaQueNoEstaFija)
{
    db::SentenciasGuardadas<int> guardadas(2);
    const QString primera = QStringLiteral("SELECT 1");
    guardadas.guarda(primera, 1);
    guardadas.guarda(QStringLiteral("SELECT %1").arg(2), 2);
    EXPECT_TRUE(guardadas.llena());
    EXPECT_EQ(guardadas.menosUsada(), primera);
    // Found again by the same text made anew, it is the last used.
    EXPECT_EQ(*guardadas.busca(QStringLiteral("SELECT %1").arg(1)), 1);
    EXPECT_EQ(guardadas.menosUsada(), QStringLiteral("SELECT 2"));
    guardadas.fija(QStringLiteral("SELECT 2"));
    EXPECT_EQ(guardadas.menosUsada(), primera);
    guardadas.fija(primera);
    EXPECT_TRUE(guardadas.menosUsada().isNull());
    guardadas.sueltaTodas();
    EXPECT_EQ(guardadas.menosUsada(), QStringLiteral("SELECT 2"));
    int cerradas = 0;
    guardadas.vacia([&](int) { ++cerradas; });
    EXPECT_EQ(cerradas, 2);
    EXPECT_FALSE(guardadas.llena());
    EXPECT_EQ(guardadas.busca(primera), nullptr);
}

}  // namespace
