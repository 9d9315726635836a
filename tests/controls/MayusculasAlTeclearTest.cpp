/*
 * Checks that a line edit hooked by mayusculasAlTeclear upper-cases what the user types by key or
 * by input method, while text set by code or pasted keeps its own case.
 */
#include "controls/MayusculasAlTeclear.h"
#include "support/PruebaTramiq.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class MayusculasAlTeclear : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        // Twelve characters: "peña ávila-3ü" has thirteen, so the trailing ü is refused and "PEÑA
        // ÁVILA-3" is all that enters.
        caja.setMaxLength(12);
        mayusculasAlTeclear(&caja);
    }
    QLineEdit caja;
};

TEST_F(MayusculasAlTeclear, LoTecleadoEntraEnMayusculasConAcentosYEnie)
{
    teclea(&caja, QStringLiteral("peña ávila-3ü"));
    EXPECT_EQ(caja.text(), QStringLiteral("PEÑA ÁVILA-3"));  // held to 12 characters
}

TEST_F(MayusculasAlTeclear, LoPegadoYLoPuestoPorElProgramaConservanSuCaso)
{
    caja.setText(QStringLiteral("Río "));
    // Puts the cursor after "Río " with no selection, so the paste appends instead of replacing.
    caja.end(false);
    QApplication::clipboard()->setText(QStringLiteral("Señor"));
    QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja.text(), QStringLiteral("Río Señor"));
    teclea(&caja, QStringLiteral("x"));
    EXPECT_EQ(caja.text(), QStringLiteral("Río SeñorX"));
}

TEST_F(MayusculasAlTeclear, LoQueComponeElMetodoDeEntradaTambien)
{
    QInputMethodEvent compuesto;
    compuesto.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&caja, &compuesto);
    EXPECT_EQ(caja.text(), QStringLiteral("É"));
}

}  // namespace
