#include "controls/ModeloDeFilas.h"
#include "platform/desktop/Memoria.h"
#include "support/TestigoDeHilo.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

db::Recordset filaCon(const QVariant& testigo)
{
    return db::Recordset({QStringLiteral("Folio"), QStringLiteral("Testigo")}, {{QStringLiteral("00001"), testigo}});
}

// A result's rows are freed on the memory's thread, whether the model takes
// others or goes, so that a large one never freezes the window; a copy taken
// for another thread keeps reading what it had.
TEST(ModeloDeFilas, SusFilasSeLiberanFueraDelHiloDeVentanasYSuCopiaLasConserva)
{
    TestigoDeHilo testigo;
    auto modelo = std::make_unique<ModeloDeFilas>(QVector<ModeloDeFilas::Columna>{{QStringLiteral("Folio"), {}}});
    modelo->asigna(filaCon(testigo.campo()));
    const ModeloDeFilas::Copia copia = modelo->copia();
    modelo->limpia();
    memoria::esperaLoPendiente();
    EXPECT_TRUE(testigo.hilos().isEmpty()) << "the copy still holds the row";
    EXPECT_EQ(copia.filas(), 1);
    EXPECT_EQ(copia.texto(0, 0), QStringLiteral("00001"));

    modelo->asigna(filaCon(testigo.campo()));
    modelo.reset();
    memoria::esperaLoPendiente();
    ASSERT_EQ(testigo.hilos().size(), 1);
    EXPECT_NE(testigo.hilos()[0], QThread::currentThreadId());
}

}  // namespace
