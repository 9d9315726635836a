/*
 * Checks the textoFechas formatters under a Spanish-Mexico default locale. corta always gives
 * day/month/four-digit year. general adds the time as hh:mm:ss unless it is midnight. Invalid
 * values give an empty string. The fixture saves the previous default locale and puts it back in
 * TearDown, so the forced locale does not outlive each test.
 */
#include "controls/TextoFechas.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The workstation's regional form for Mexico writes two-digit years: the
// program's dates must not follow it.
class TextoFechas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Captured before setDefault changes it, so TearDown can restore whatever default was in
        // force.
        anterior_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    }
    void TearDown() override { QLocale::setDefault(anterior_); }

private:
    QLocale anterior_;
};

TEST_F(TextoFechas, LaFechaCortaLlevaElAnioCompleto)
{
    EXPECT_EQ(textoFechas::corta(QDateTime(QDate(2009, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2009"));
    // The time of day is dropped: 17:45:02 on 5 March 2009 still reads "05/03/2009".
    EXPECT_EQ(textoFechas::corta(QDateTime(QDate(2009, 3, 5), QTime(17, 45, 2))), QStringLiteral("05/03/2009"));
    EXPECT_EQ(textoFechas::corta(QDate(2031, 12, 14)), QStringLiteral("14/12/2031"));
    // The markers for "no date" and "accepted" must read as what they are.
    EXPECT_EQ(textoFechas::corta(QDateTime(QDate(9999, 1, 1), QTime(0, 0))), QStringLiteral("01/01/9999"));
    EXPECT_EQ(textoFechas::corta(QDateTime(QDate(8888, 1, 1), QTime(0, 0))), QStringLiteral("01/01/8888"));
    // An invalid QDateTime or QDate gives an empty string, not a placeholder date.
    EXPECT_EQ(textoFechas::corta(QDateTime()), QString());
    EXPECT_EQ(textoFechas::corta(QDate()), QString());
}

TEST_F(TextoFechas, LaFormaGeneralAgregaLaHoraSalvoALaMedianoche)
{
    EXPECT_EQ(textoFechas::general(QDateTime(QDate(2009, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2009"));
    EXPECT_EQ(textoFechas::general(QDateTime(QDate(2009, 3, 5), QTime(9, 7, 3))),
              QStringLiteral("05/03/2009 09:07:03"));
    EXPECT_EQ(textoFechas::general(QDateTime(QDate(2026, 12, 14), QTime(23, 0))),
              QStringLiteral("14/12/2026 23:00:00"));
    // The 9999 marker follows the same midnight rule as any other date and prints without a time.
    EXPECT_EQ(textoFechas::general(QDateTime(QDate(9999, 1, 1), QTime(0, 0))), QStringLiteral("01/01/9999"));
    EXPECT_EQ(textoFechas::general(QDateTime()), QString());
}

}  // namespace
