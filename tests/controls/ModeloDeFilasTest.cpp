#include "controls/ModeloDeFilas.h"
#include "platform/desktop/Memoria.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace {

// A field whose last copy notes the thread that let it go.
struct Testigo {
    struct Nota {
        Nota(std::mutex* c, QList<Qt::HANDLE>* h) : candado(c), hilos(h) {}
        std::mutex* candado;
        QList<Qt::HANDLE>* hilos;
        ~Nota()
        {
            const std::lock_guard<std::mutex> l(*candado);
            *hilos << QThread::currentThreadId();
        }
    };
    std::shared_ptr<Nota> nota;
};

db::Recordset filaCon(const Testigo& t)
{
    return db::Recordset({QStringLiteral("Folio"), QStringLiteral("Testigo")},
                         {{QStringLiteral("00001"), QVariant::fromValue(t)}});
}

// A result's rows are freed on the memory's thread, whether the model takes
// others or goes, so that a large one never freezes the window; a copy taken
// for another thread keeps reading what it had.
TEST(ModeloDeFilas, SusFilasSeLiberanFueraDelHiloDeVentanasYSuCopiaLasConserva)
{
    std::mutex candado;
    QList<Qt::HANDLE> hilos;
    auto modelo = std::make_unique<ModeloDeFilas>(QVector<ModeloDeFilas::Columna>{{QStringLiteral("Folio"), {}}});
    modelo->asigna(filaCon(Testigo{std::make_shared<Testigo::Nota>(&candado, &hilos)}));
    const ModeloDeFilas::Copia copia = modelo->copia();
    modelo->limpia();
    memoria::esperaLoPendiente();
    EXPECT_TRUE(hilos.isEmpty()) << "the copy still holds the row";
    EXPECT_EQ(copia.filas(), 1);
    EXPECT_EQ(copia.texto(0, 0), QStringLiteral("00001"));

    modelo->asigna(filaCon(Testigo{std::make_shared<Testigo::Nota>(&candado, &hilos)}));
    modelo.reset();
    memoria::esperaLoPendiente();
    ASSERT_EQ(hilos.size(), 1);
    EXPECT_NE(hilos[0], QThread::currentThreadId());
}

}  // namespace
