#include "platform/db/Dates.h"

#include <gtest/gtest.h>

namespace {

// 02:30 of 5 April 2009, which the tests' zone (America/Mexico_City) skipped:
// its wall clock, at the offset that zone had the day before.
const QDateTime kSaltado(QDate(2009, 4, 5), QTime(2, 30), Qt::OffsetFromUTC, -6 * 3600);

TEST(Fechas, ElParDeConversionLeeLasFormasDeAmbosMotores)
{
    ASSERT_FALSE(QDateTime(QDate(2009, 4, 5), QTime(2, 30)).isValid()) << "02:30 no se salta en esta zona";
    const QDateTime esperado(QDate(2009, 3, 18), QTime(13, 5, 9, 120));
    const struct {
        QVariant valor;
        QDateTime fecha;
    } casos[] = {
        {QStringLiteral("2009-03-18 13:05:09.120"), esperado},
        {QStringLiteral("2009-03-18T13:05:09.12"), esperado},
        {QStringLiteral("2009-03-18 13:05:09.120456"), esperado},
        {QStringLiteral("2009-03-18 13:05:09"), QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9))},
        {QStringLiteral("2009-03-18"), QDateTime(QDate(2009, 3, 18), QTime(0, 0))},
        // A moment written with its zone keeps the wall clock it was written with.
        {QStringLiteral("2009-03-18 13:05:09.12+09"), esperado},
        {QStringLiteral("2009-03-18 13:05:09.120456-05:30"), esperado},
        {QStringLiteral("2009-03-18T13:05:09.120Z"), esperado},
        {QStringLiteral("2009-03-18 13:05:09+0100"), QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9))},
        {QDate(2009, 3, 18), QDateTime(QDate(2009, 3, 18), QTime(0, 0))},
        {QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9, 120), Qt::UTC), esperado},
        // Mexico City's clocks went from 02:00 to 03:00 on 5 April 2009: a wall
        // clock of that hour is held at the offset of the day before.
        {QStringLiteral("2009-04-05 02:30:00.000"), kSaltado},
        {QStringLiteral("2009-04-05T02:30:00+09"), kSaltado},
        {QDateTime(QDate(2009, 4, 5), QTime(2, 30)), kSaltado},
        {QVariant(), QDateTime()},
        {QStringLiteral(""), QDateTime()},
        {QStringLiteral("no es fecha"), QDateTime()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db::deBD(c.valor), c.fecha) << c.valor.toString().toStdString();
    EXPECT_EQ(db::deBD(db::aBD(esperado)), esperado);
    EXPECT_EQ(db::deBD(db::aBD(QDateTime(QDate(2009, 4, 5), QTime(2, 30)))), kSaltado);
    EXPECT_TRUE(db::aBD(QDateTime()).isNull());
    EXPECT_TRUE(db::esFechaNula(db::FechaNula()));
    EXPECT_FALSE(db::esFechaNula(db::FechaAceptada()));
}

// The stored form, digit by digit, as both engines are sent it.
TEST(Fechas, SeGuardanConSuFormaDeTexto)
{
    const struct {
        QDateTime fecha;
        const char* texto;
    } casos[] = {
        {QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9, 7)), "2009-03-18 13:05:09.007"},
        {QDateTime(QDate(1, 1, 1), QTime(0, 0)), "0001-01-01 00:00:00.000"},
        {db::FechaNula(), "9999-01-01 00:00:00.000"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)), "2026-12-31 23:59:59.999"},
        // A wall clock the zone skips, which Qt marks invalid, is still a date.
        {QDateTime(QDate(2009, 4, 5), QTime(2, 30)), "2009-04-05 02:30:00.000"},
        {kSaltado, "2009-04-05 02:30:00.000"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(db::aBD(c.fecha).toString(), QString::fromLatin1(c.texto));
        QByteArray enviado("x");
        db::agregaTextoDeFecha(c.fecha.date(), c.fecha.time(), enviado);
        EXPECT_EQ(enviado, QByteArray("x") + c.texto);
    }
    EXPECT_EQ(db::aBD(QDate(2009, 3, 18)).toString(), QStringLiteral("2009-03-18 00:00:00.000"));
}

}  // namespace
