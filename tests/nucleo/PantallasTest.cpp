#include "nucleo/Pantallas.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

class Pantallas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("a1"), QStringLiteral("rol01"));
        iniciaSesion(QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("rol01"));
    }
    // The visible top-level windows of that name.
    static QList<QWidget*> abiertas(const char* nombre)
    {
        QList<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nombre) && w->isVisible())
                r << w;
        return r;
    }
};

TEST_P(Pantallas, UnaPantallaSinModoSeAbreUnaVezYLuegoSoloPasaAlFrente)
{
    QWidget principal;
    principal.show();
    pantallas::abre(QStringLiteral("MnuMuniLoca"), &principal);
    ASSERT_EQ(abiertas("FrmCatMunicipios").size(), 1);
    QPointer<QWidget> primera = abiertas("FrmCatMunicipios").first();
    EXPECT_FALSE(primera->isModal());
    pantallas::abre(QStringLiteral("MnuMuniLoca"), &principal);
    EXPECT_EQ(abiertas("FrmCatMunicipios"), QList<QWidget*>{primera.data()});
    // No modal run went through the dialogs seam: the main window stays usable.
    EXPECT_TRUE(dialogos->pantallas.isEmpty());

    primera->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primera.isNull());
    pantallas::abre(QStringLiteral("MnuMuniLoca"), &principal);
    ASSERT_EQ(abiertas("FrmCatMunicipios").size(), 1);
    abiertas("FrmCatMunicipios").first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(Pantallas, UnErrorDeBaseAlAbrirSeMuestraYNadaTermina)
{
    comoDuenioDelEsquema([](db::Connection& c) { c.ejecuta(QStringLiteral("DROP TABLE Preferencias")); });
    dialogos->responde(Respuesta::Aceptar);
    pantallas::abre(QStringLiteral("MnuPreferencias"), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral("admin\r\rNo se pudo abrir la pantalla «Preferencias».\r\rLa base de datos respondió con un "
                       "error que Tramiq no esperaba.\r")))
        << dialogos->mensajes[0].texto.toStdString();
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
}

INSTANCIA_EN_MOTORES(Pantallas);

}  // namespace
