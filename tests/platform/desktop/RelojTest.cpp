#include "platform/desktop/Reloj.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Puts the test run's zone back whatever a case did to TZ.
class ZonaDelProceso : public ::testing::Test {
protected:
    void TearDown() override
    {
        qputenv("TZ", anterior_);
        tzset();
    }
    const QByteArray anterior_ = qgetenv("TZ");
};

}  // namespace

TEST_F(ZonaDelProceso, SinZonaNombradaSeNombraLaDelSistema)
{
    qunsetenv("TZ");
    tzset();
    const QDateTime antes(QDate(2026, 7, 1), QTime(12, 0));
    const qint64 segundos = antes.toSecsSinceEpoch();
    reloj::fijaZonaDelProceso();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    // The same zone as before: a wall clock still falls on the same instant.
    EXPECT_EQ(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).toSecsSinceEpoch(), segundos);
}

TEST_F(ZonaDelProceso, UnaZonaNombradaSeRespeta)
{
    for (const char* zona : {"America/Mexico_City", ""}) {
        qputenv("TZ", zona);
        tzset();
        reloj::fijaZonaDelProceso();
        EXPECT_EQ(qgetenv("TZ"), QByteArray(zona));
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ")) << zona;
    }
}
