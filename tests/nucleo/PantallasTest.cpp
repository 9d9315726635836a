#include "nucleo/Pantallas.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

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
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral(
        "admin\r\rNo se pudo abrir la pantalla «Preferencias».\r\rLa base de datos respondió con un error que Tramiq no esperaba.\r")))
        << dialogos->mensajes[0].texto.toStdString();
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
}

// A name written with an accent in the source, read as Latin-1, is its UTF-8
// bytes taken for letters ("DtpFechaEmisiÃ³n"): Latin-1 characters whose
// codes make a valid UTF-8 text that is not plain ASCII.
bool esUtf8LeidoComoLatin1(const QString& nombre)
{
    const bool latin1NoAscii =
        std::all_of(nombre.cbegin(), nombre.cend(), [](QChar c) { return c.unicode() <= 0xff; }) &&
        std::any_of(nombre.cbegin(), nombre.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    if (!latin1NoAscii)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString leido = utf8(nombre.toLatin1());
    return !utf8.hasError();
}

// Every object of every screen carries its name as its source writes it, so
// that findChild finds it by that name.
TEST_P(Pantallas, CadaNombreDeObjetoEsElDeSuFuente)
{
    QStringList malLeidos;
    QSet<QString> nombres;
    for (const QString& item : pantallas::items()) {
        std::unique_ptr<QDialog> pantalla(pantallas::crea(item, nullptr));
        ASSERT_TRUE(pantalla) << item.toStdString();
        QList<QObject*> objetos = pantalla->findChildren<QObject*>();
        objetos.prepend(pantalla.get());
        for (const QObject* o : objetos) {
            nombres.insert(o->objectName());
            if (esUtf8LeidoComoLatin1(o->objectName()))
                malLeidos << item + QStringLiteral(": ") + o->objectName();
        }
    }
    EXPECT_TRUE(malLeidos.isEmpty()) << malLeidos.join(QLatin1Char('\n')).toStdString();
    // The correction screen's names with accents, as its source writes them.
    for (const char* nombre : {"DtpFechaEmisión", "DtpFechaRecepción", "CboCategoríaAsunto"})
        EXPECT_TRUE(nombres.contains(QString::fromUtf8(nombre))) << nombre;
}

INSTANCIA_EN_MOTORES(Pantallas);

}  // namespace
