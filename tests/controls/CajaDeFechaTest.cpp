#include "controls/ControlesConNombre.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A click on the day, the month or the year of a date box, then digits typed:
// they replace what was under the pointer, as a clerk expects.
TEST(CajaDeFecha, UnClicEligeLaParteQueLosDigitosReemplazan)
{
    QWidget ventana;
    QDateEdit* caja = controlesConNombre::fecha("DTPFechaIni", &ventana);
    caja->resize(160, 26);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    auto* texto = caja->findChild<QLineEdit*>();
    // Where a click leaves the cursor after `antes` characters of "15/12/2026".
    const auto punto = [texto](int antes) {
        int x = 0;
        while (x < texto->width() && texto->cursorPositionAt(QPoint(x, texto->height() / 2)) < antes)
            ++x;
        return QPoint(x, texto->height() / 2);
    };
    const struct {
        const char* parte;
        int antes;
        const char* tecleado;
        QDate esperada;
    } casos[] = {
        {"día", 1, "01", QDate(2026, 12, 1)},
        {"mes", 4, "03", QDate(2026, 3, 15)},
        {"año", 8, "2025", QDate(2025, 12, 15)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parte);
        caja->setDate(QDate(2026, 12, 15));
        texto->deselect();
        texto->setCursorPosition(0);
        QTest::mouseClick(texto, Qt::LeftButton, {}, punto(c.antes));
        // The section is chosen once the click has been handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return texto->hasSelectedText(); }));
        QTest::keyClicks(texto, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(caja->date(), c.esperada);
        EXPECT_EQ(texto->text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

}  // namespace
