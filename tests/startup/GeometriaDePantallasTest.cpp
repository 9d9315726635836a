#include "startup/Generales.h"
#include "startup/Pantallas.h"
#include "support/BaseDePrueba.h"
#include "support/Geometria.h"

#include <QApplication>
#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// Every screen the main window can open, opened through its table (so a
// screen registered later is covered too), in each of its tab pages.
class GeometriaDePantallas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        iniciaSesion(QStringLiteral("admin"), Generales::CveAreaPrivilegiada, QStringLiteral("rol01"));
        Generales::PrefNombreArea = QStringLiteral("Secretaría Particular");
        Generales::PrefRegsARecuperar = 20;
    }

    // The window as it stands, then with each page of each tab widget and
    // stacked widget shown in turn (a hidden tab shown too).
    static QStringList revisaEstados(QDialog& pantalla)
    {
        QStringList salida = geometria::problemas(pantalla);
        for (QTabWidget* pestanias : pantalla.findChildren<QTabWidget*>()) {
            for (int i = 0; i < pestanias->count(); ++i) {
                pestanias->setTabVisible(i, true);
                pestanias->setCurrentIndex(i);
                QApplication::processEvents();
                salida << geometria::problemas(pantalla);
            }
        }
        for (QStackedWidget* pila : pantalla.findChildren<QStackedWidget*>()) {
            if (qobject_cast<QTabWidget*>(pila->parentWidget()))
                continue;
            for (int i = 0; i < pila->count(); ++i) {
                pila->setCurrentIndex(i);
                QApplication::processEvents();
                salida << geometria::problemas(pantalla);
            }
        }
        salida.removeDuplicates();
        return salida;
    }
};

TEST_P(GeometriaDePantallas, CadaPantallaCabeEn1280x800YNingunTextoSeRecorta)
{
    const QStringList items = pantallas::items();
    ASSERT_FALSE(items.isEmpty());
    QStringList problemas;
    for (const QString& item : items) {
        std::unique_ptr<QDialog> pantalla(pantallas::crea(item, nullptr));
        ASSERT_TRUE(pantalla) << item.toStdString();
        pantalla->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pantalla.get())) << item.toStdString();
        problemas << geometria::cambiosDeTamanio(*pantalla);
        problemas << revisaEstados(*pantalla);
        pantalla->hide();
    }
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

INSTANCIA_EN_MOTORES(GeometriaDePantallas);

}  // namespace
