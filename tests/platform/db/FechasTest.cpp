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
