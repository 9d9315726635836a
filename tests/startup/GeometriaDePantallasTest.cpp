#include "controls/BotonImagen.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/FrmBuscarReg.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/PantallaSeguimiento.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "registration/FrmTurnarAsunto.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/Fuentes.h"
#include "support/Geometria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// Every screen the main window can open, opened through its table (so a
// screen registered later is covered too), in each of its tab pages.
class GeometriaDePantallas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        ASSERT_TRUE(fuentesDePrueba::hayLasDeLasPantallas());
        // The security screens read the session user's rights again when they open.
        creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("adm1"), QStringLiteral("rol01"),
                    QStringLiteral("Administrador del sistema"), QStringLiteral("Administrador"));
        iniciaSesion(QStringLiteral("admin"), Generales::CveAreaPrivilegiada, QStringLiteral("rol01"));
        Generales::sesion().PrefNombreArea = QStringLiteral("Secretaría Particular");
        Generales::sesion().PrefRegsARecuperar = 20;
    }

    // Where each named option, button and list of a window stands (a list
    // inside a shared control named by that control too).
    static std::map<QString, QPoint> lugares(const QWidget& ventana)
    {
        std::map<QString, QPoint> salida;
        for (const QWidget* w : ventana.findChildren<QWidget*>())
            if ((qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) &&
                !w->objectName().isEmpty() && w->isVisibleTo(&ventana))
                salida[w->parentWidget()->objectName() + QLatin1Char('/') + w->objectName()] =
                    w->mapTo(&ventana, QPoint());
        return salida;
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
        // A catalog's whole table in its grid, and back.
        auto* todo = pantalla.findChild<QPushButton*>(QStringLiteral("CmdConsultaTodo"));
        if (todo && todo->isEnabled()) {
            todo->click();
            QApplication::processEvents();
            salida << geometria::problemas(pantalla);
            pantalla.findChild<QPushButton*>(QStringLiteral("CmdCierraGrid"))->click();
        }
        salida.removeDuplicates();
        return salida;
    }
};

void buscaEn(DatosCapturaInicial* panel, const seguimiento::Llave& llave)
{
    panel->AsignaFolioAControl(llave.folio);
    panel->AsignaAnioACombo(llave.anio);
    panel->RecuperaDatos();
    QApplication::processEvents();
}

// A text of exactly n characters, as long as a box takes.
QString largoDe(int n)
{
    return QStringLiteral("Texto largo de prueba, ").repeated(n / 20 + 1).left(n);
}

// Matters in every state the follow-up screens lay out differently, with
// the longest texts their boxes take.
std::vector<seguimiento::Llave> asuntosEnCadaEstado(db::Connection& c)
{
    using namespace seguimiento;
    const Sello sello{QStringLiteral("admin"), QDateTime(QDate(2026, 12, 4), QTime(11, 0))};
    const QDateTime despues = sello.momento.addDays(1);
    std::vector<Llave> asuntos;
    const auto turnado = [&](bool alSP) {
        asuntos.push_back(prueba::capturaAsunto(c, prueba::kAnio, largoDe(1000)));
        prueba::turnaAsunto(c, asuntos.back(), alSP);
        return asuntos.back();
    };
    turnado(false);  // TURNADOA, undecided
    const Llave aceptado = turnado(false);
    almacenaAceptaRechaza(c, prueba::leido(c, aceptado), true, sello.momento, largoDe(LargoComenAceptaRechaza),
                          QStringLiteral(" "), sello);
    almacenaAceptaRechaza(c, prueba::leido(c, turnado(false)), false, sello.momento, largoDe(LargoComenAceptaRechaza),
                          largoDe(900), sello);
    const auto respondido = [&] {
        const Llave l = turnado(false);
        almacenaAceptaRechaza(c, prueba::leido(c, l), true, sello.momento, largoDe(LargoComenAceptaRechaza),
                              QStringLiteral(" "), sello);
        almacenaRespuesta(c, prueba::leido(c, l), largoDe(LargoReferencia), sello.momento,
                          largoDe(LargoResumenRespuesta), largoDe(900), sello);
        return l;
    };
    respondido();  // CONRESPUESTA, in evaluation
    almacenaTramite(c, prueba::leido(c, respondido()), despues, largoDe(LargoComenActEdo), sello);
    almacenaConclusion(c, prueba::leido(c, respondido()), despues, largoDe(LargoComenActEdo), true, sello);
    turnado(true);  // TURNADOS
    almacenaConclusionSP(c, prueba::leido(c, turnado(true)), despues, largoDe(LargoResumenRespuesta), false,
                         largoDe(LargoReferencia), sello);
    for (bool alSP : {false, true}) {
        asuntos.push_back(prueba::capturaAsunto(c, prueba::kAnio, largoDe(1000)));
        prueba::concluyeParaConocimiento(c, asuntos.back(), alSP);
    }
    return asuntos;
}

TEST_P(GeometriaDePantallas, CadaPantallaCabeEn1280x800YNingunTextoSeRecorta)
{
    // The routing screen with a captured matter (long summary) and with a
    // routed one; the follow-up screens with a matter in each state.
    const QString largo = QStringLiteral("Texto largo del resumen del asunto, ").repeated(14);
    const seguimiento::Llave porTurnar = prueba::capturaAsunto(conexion(), prueba::kAnio, largo.left(1000));
    const seguimiento::Llave turnado = prueba::asuntoTurnado(conexion(), false);
    std::map<QString, std::vector<std::function<void(QDialog&)>>> estados;
    for (const seguimiento::Llave& llave : {porTurnar, turnado})
        estados[QStringLiteral("MnuTurnarAsunto")].push_back(
            [llave](QDialog& d) { buscaEn(static_cast<FrmTurnarAsunto&>(d).Panel(), llave); });
    for (const seguimiento::Llave& llave : asuntosEnCadaEstado(conexion())) {
        for (const char* item : {"MnuSeguimientoAsunto", "MnuSeguimientoConsulta"})
            estados[QString::fromLatin1(item)].push_back([llave](QDialog& d) {
                auto& pantalla = static_cast<PantallaSeguimiento&>(d);
                // Each matter from a fresh start, as "&Otro Reg" leaves the screen.
                if (pantalla.CmdCambiarRegistro->isVisible())
                    pantalla.CmdCambiarRegistro->click();
                buscaEn(pantalla.DatosCapturaInicial, llave);
            });
    }

    // The report screens in each of their options (the first is the one they open with).
    const QStringList conOpciones = {QStringLiteral("MnuReportesFrecuentes"), QStringLiteral("mnuRepDelegaciones"),
                                     QStringLiteral("MnuRepPorFolios")};
    for (const char* item : {"MnuReportesFrecuentes", "mnuRepDelegaciones", "MnuRepPorFolios"})
        for (int i = 7; i >= 0; --i)
            estados[QString::fromLatin1(item)].push_back([i](QDialog& d) {
                const QList<QRadioButton*> opciones = d.findChildren<QRadioButton*>();
                if (i < opciones.size() && opciones[i]->isEnabled())
                    opciones[i]->click();
                QApplication::processEvents();
            });
    // An area of type "NORMAL" in the areas screen.
    estados[QStringLiteral("MnuAreas")].push_back([this](QDialog& d) {
        dialogos->respondeEntrada(QStringLiteral("002"));
        d.findChild<QPushButton*>(QStringLiteral("CmdBuscar"))->click();
        QApplication::processEvents();
    });
    // The response report with the routed matters in its grid.
    estados[QStringLiteral("MnuRespuestaInteresado")].push_back([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("CmdBuscar"))->click();
        QApplication::processEvents();
    });
    // The reset screen with a matter loaded.
    for (const seguimiento::Llave& llave : {porTurnar, turnado})
        estados[QStringLiteral("MnuReestablecerAsunto")].push_back(
            [llave](QDialog& d) { buscaEn(d.findChild<DatosCapturaInicial*>(), llave); });

    const QStringList items = pantallas::items();
    ASSERT_FALSE(items.isEmpty());
    QStringList problemas;
    for (const QString& item : items) {
        std::unique_ptr<QDialog> pantalla(pantallas::crea(item, nullptr));
        ASSERT_TRUE(pantalla) << item.toStdString();
        pantalla->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pantalla.get())) << item.toStdString();
        // A screen keeps the size it opened with whatever matter or option it shows.
        const QSize inicial = pantalla->size();
        const std::map<QString, QPoint> lugaresIniciales = lugares(*pantalla);
        problemas << geometria::cambiosDeTamanio(*pantalla);
        problemas << revisaEstados(*pantalla);
        const auto propios = estados.find(item);
        if (propios != estados.end()) {
            for (const auto& prepara : propios->second) {
                prepara(*pantalla);
                if (pantalla->size() != inicial)
                    problemas << QStringLiteral("%1: un asunto u otra opción la cambia de %2x%3 a %4x%5 px")
                                     .arg(pantalla->objectName())
                                     .arg(inicial.width())
                                     .arg(inicial.height())
                                     .arg(pantalla->width())
                                     .arg(pantalla->height());
                // Choosing an option leaves every other option and button where the pointer found it.
                if (conOpciones.contains(item))
                    for (const auto& [nombre, lugar] : lugares(*pantalla))
                        if (lugaresIniciales.count(nombre) && lugaresIniciales.at(nombre) != lugar)
                            problemas << QStringLiteral("%1: %2 pasa de (%3, %4) a (%5, %6)")
                                             .arg(pantalla->objectName(), nombre)
                                             .arg(lugaresIniciales.at(nombre).x())
                                             .arg(lugaresIniciales.at(nombre).y())
                                             .arg(lugar.x())
                                             .arg(lugar.y());
                problemas << geometria::cambiosDeTamanio(*pantalla);
                problemas << revisaEstados(*pantalla);
            }
        }
        pantalla->hide();
    }
    // The search window of F2, empty and with the recent matters listed.
    {
        FrmBuscarReg busqueda(nullptr);
        busqueda.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&busqueda));
        problemas << geometria::problemas(busqueda);
        busqueda.findChild<QPushButton*>(QStringLiteral("CmdAsuntosRecientes"))->click();
        QApplication::processEvents();
        problemas << geometria::problemas(busqueda);
    }
    problemas.removeDuplicates();
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

INSTANCIA_EN_MOTORES(GeometriaDePantallas);

}  // namespace
