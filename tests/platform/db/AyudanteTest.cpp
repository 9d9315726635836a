#include "platform/db/Ayudante.h"
#include "nucleo/Aplicacion.h"
#include "support/BaseDePrueba.h"

#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// What a share throws is thrown again on its caller's thread, once: the next
// share that ends well has nothing to throw.
TEST(Ayudante, LoQueLanzaUnaParteSeLanzaEnElHiloQueLaEncargoUnaVez)
{
    ASSERT_TRUE(db::ayudante::encarga([] { throw std::runtime_error("la mitad no cupo"); }));
    // The bound only keeps a helper that never ends from hanging the run.
    ASSERT_TRUE(db::ayudante::terminoEn(60s));
    try {
        db::ayudante::relanzaSuFalla();
        ADD_FAILURE() << "la falla de la parte no llegó a quien la encargó";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "la mitad no cupo");
    }
    EXPECT_NO_THROW(db::ayudante::relanzaSuFalla());

    ASSERT_TRUE(db::ayudante::encarga([] { throw std::runtime_error("otra"); }));
    ASSERT_TRUE(db::ayudante::terminoEn(60s));
    int hecha = 0;
    ASSERT_TRUE(db::ayudante::encarga([&] { ++hecha; }));
    ASSERT_TRUE(db::ayudante::terminoEn(60s));
    EXPECT_NO_THROW(db::ayudante::relanzaSuFalla()) << "a new share forgets the one before";
    EXPECT_EQ(hecha, 1);
}

// Out of memory while the helper converts its half of a long PostgreSQL
// result: the read fails on the window thread, in the handler that made it,
// where the program's net catches it as it would have the caller's own; the
// program and the connection go on.
class AyudanteDeLaConexion : public PruebaConBase {
protected:
    AyudanteDeLaConexion() { comoDuenio = true; }
};

TEST_P(AyudanteDeLaConexion, SinMemoriaEnSuMitadLaLecturaFallaDondeSeHizo)
{
    pruebaLaRed();
    conexion().ejecuta(QStringLiteral("CREATE TABLE Larga (Id INTEGER)"));
    conexion().ejecuta(QStringLiteral("INSERT INTO Larga (Id) SELECT generate_series(1, 3000)"));
    const QString lee = QStringLiteral("SELECT Id FROM Larga ORDER BY Id");
    int leidas = -1;
    QPushButton boton(QStringLiteral("Consultar"));
    QObject::connect(&boton, &QPushButton::clicked, [&] { leidas = conexion().consulta(lee).cuenta(); });
    boton.show();

    db::ayudante::observaPartes([] { throw std::bad_alloc(); });
    const int antes = Aplicacion::fallasAtrapadas();
    dialogos->responde(dialogos::Respuesta::Aceptar);
    QTest::mouseClick(&boton, Qt::LeftButton);
    db::ayudante::observaPartes({});
    EXPECT_EQ(Aplicacion::fallasAtrapadas(), antes + 1);
    EXPECT_EQ(leidas, -1);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("std::bad_alloc"));

    QTest::mouseClick(&boton, Qt::LeftButton);
    EXPECT_EQ(leidas, 3000);
    EXPECT_EQ(conexion().consulta(lee).campo(0).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, AyudanteDeLaConexion, ::testing::Values(db::Engine::PostgreSQL), nombreMotor);

}  // namespace
