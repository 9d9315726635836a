#include "platform/db/Dates.h"

#include <gtest/gtest.h>

TEST(Fechas, ElParDeConversionLeeLasFormasDeAmbosMotores)
{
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
        {QVariant(), QDateTime()},
        {QStringLiteral(""), QDateTime()},
        {QStringLiteral("no es fecha"), QDateTime()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db::deBD(c.valor), c.fecha) << c.valor.toString().toStdString();
    EXPECT_EQ(db::deBD(db::aBD(esperado)), esperado);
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
    };
    for (const auto& c : casos) {
        EXPECT_EQ(db::aBD(c.fecha).toString(), QString::fromLatin1(c.texto));
        QByteArray enviado("x");
        db::agregaTextoDeFecha(c.fecha.date(), c.fecha.time(), enviado);
        EXPECT_EQ(enviado, QByteArray("x") + c.texto);
    }
    EXPECT_EQ(db::aBD(QDate(2009, 3, 18)).toString(), QStringLiteral("2009-03-18 00:00:00.000"));
}
