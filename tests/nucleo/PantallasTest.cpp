#include "platform/db/Error.h"
#include "nucleo/Pantallas.h"
#include "support/PruebaTramiq.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

class PantallasTest : public PruebaTramiq {};

TEST_F(PantallasTest, UnaPantallaSinModoSeAbreUnaVezYLuegoSoloPasaAlFrente)
{
    int creadas = 0;
    QPointer<QDialog> ultima;
    pantallas::registra(
        QStringLiteral("PruebaSinModo"),
        [&](QWidget* padre) {
            ++creadas;
            ultima = new QDialog(padre);
            ultima->setWindowTitle(QStringLiteral("Sin modo"));
            return ultima.data();
        },
        pantallas::Modo::NoModal);
    QWidget principal;
    principal.show();
    pantallas::abre(QStringLiteral("PruebaSinModo"), &principal);
    pantallas::abre(QStringLiteral("PruebaSinModo"), &principal);
    EXPECT_EQ(creadas, 1);
    ASSERT_TRUE(ultima);
    EXPECT_TRUE(ultima->isVisible());
    EXPECT_FALSE(ultima->isModal());
    // No modal run went through the dialogs seam: the main window stays usable.
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    ultima->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ultima);
    pantallas::abre(QStringLiteral("PruebaSinModo"), &principal);
    EXPECT_EQ(creadas, 2);
}

TEST_F(PantallasTest, UnErrorDeBaseAlAbrirSeMuestraYNadaTermina)
{
    pantallas::registra(QStringLiteral("PruebaFalla"), [](QWidget*) -> QDialog* {
        throw db::Error(db::ErrorConsulta, QStringLiteral("sin tabla"));
    });
    dialogos->responde(Respuesta::Aceptar);
    pantallas::abre(QStringLiteral("PruebaFalla"), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("Sucedió el error: 1002\rsin tabla"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
}

}  // namespace
