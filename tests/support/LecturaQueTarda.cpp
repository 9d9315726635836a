/*
 * Supports tests that cancel a slow read from a screen's wait panel. tablaQueTarda puts a slow
 * view in place of a table. cancelaLaLectura runs the screen's action with the program's wait
 * observer on the connection, while a timer acting as the clerk checks the screen on each turn of
 * the event loop. revisaConsultaCancelada asserts what that clerk recorded.
 */
#include "support/LecturaQueTarda.h"

#include "controls/AvisoDeEspera.h"
#include "controls/MensajeTemporal.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The renamed table keeps its data, and the view takes its name, so the program's queries read
// through the view unchanged.
void tablaQueTarda(db::Connection& c, const QString& tabla)
{
    // Names of the tests' own, never a value.
    c.ejecuta(QStringLiteral("ALTER TABLE %1 RENAME TO %1DeVerdad").arg(tabla));
    c.ejecuta(
        QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1DeVerdad WHERE (WITH RECURSIVE n(i) AS "
                       "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000) SELECT count(*) FROM n) > 0")
            .arg(tabla));
}

AvisoDeEspera* avisoDeEsperaVisible()
{
    // In the window it is drawn in, or one of its own.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* a = qobject_cast<AvisoDeEspera*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

LecturaCancelada cancelaLaLectura(db::Connection& c, MensajeTemporal* panel, const std::function<void()>& accion)
{
    LecturaCancelada r;
    EsperaEnPantalla delPrograma;
    db::ObservadorDeEspera* anterior = c.observadorDeEsperas();
    c.observaEsperas(&delPrograma);
    // The timer fires only while the action turns an event loop. On each tick it first gives up
    // any enabled program notice. Then, while the panel and its cancel button show, it sends a
    // probe query: success means the read is not yet holding the connection. The first db::Error
    // records the panel's texts, clicks Cancelar and stops any further probes.
    QTimer clerk;
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (AvisoDeEspera* aviso = avisoDeEsperaVisible(); aviso && aviso->CmdDejarDeEsperar->isEnabled()) {
            r.huboAviso = true;
            aviso->CmdDejarDeEsperar->click();
        }
        auto* cancelar = panel->findChild<QPushButton*>(QStringLiteral("CmdCancelarProceso"));
        if (r.otraLlamada || !panel->isVisible() || !cancelar->isVisible())
            return;
        try {
            c.consulta(QStringLiteral("SELECT 1"));
            return;
        } catch (const db::Error& e) {
            r.otraLlamada = e;
        }
        r.leyenda = panel->findChild<QLabel*>(QStringLiteral("LblProceso"))->text();
        r.barra = panel->findChild<QProgressBar*>(QStringLiteral("BarraAvance"))->text();
        QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    clerk.start();
    accion();
    clerk.stop();
    // The observer that was there before is put back once the action returns.
    c.observaEsperas(anterior);
    return r;
}

void revisaConsultaCancelada(const LecturaCancelada& vio, const MensajeTemporal* panel)
{
    ASSERT_TRUE(vio.otraLlamada.has_value());
    EXPECT_EQ(vio.otraLlamada->description(),
              QStringLiteral("Tramiq todavía espera la respuesta de la base de datos a la operación anterior."));
    EXPECT_EQ(vio.leyenda, QStringLiteral("Consulta en proceso..."));
    EXPECT_TRUE(vio.barra.startsWith(QStringLiteral("Leyendo los datos: "))) << vio.barra.toStdString();
    EXPECT_FALSE(vio.huboAviso);
    EXPECT_FALSE(panel->isVisible());
}
