/*
 * Checks keyboard handling on the two follow-up screens, editing and query, and on the list of
 * pending matters. The tests are parameterised and instantiated through INSTANCIA_EN_MOTORES.
 * abrePantalla builds either screen behind a PantallaSeguimiento pointer and shows it, so each
 * test body runs once per screen in a loop. Each test logs in as the legal area and creates routed
 * matters through the prueba helpers. Search dialogs are handled by callbacks queued on dialogos
 * before the key that opens them.
 */
#include "PantallaDePrueba.h"
#include "controls/BotonImagen.h"
#include "controls/BotonesComunes.h"
#include "controls/BuscarReg.h"
#include "controls/Folio.h"
#include "followup/CajaMultilinea.h"
#include "followup/FrmAsuntosEnTramite.h"
#include "followup/FrmSeguimiento.h"
#include "followup/FrmSeguimientoConsulta.h"
#include "followup/PanelSeguimientoArea.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace seguimiento;
using dialogos::Respuesta;

namespace {

// The keys of the follow-up screens, on both of them.
class TeclasDeSeguimiento : public PruebaDePantalla {
protected:
    // Returning the base type lets a single test body drive both screens. The result owns the
    // screen, which lives until the end of the loop iteration.
    std::unique_ptr<PantallaSeguimiento> abrePantalla(bool consulta)
    {
        std::unique_ptr<PantallaSeguimiento> p;
        if (consulta)
            p = std::make_unique<FrmSeguimientoConsulta>();
        else
            p = std::make_unique<FrmSeguimiento>();
        // Showing the screen is needed before its visibility, focus widget and key events can be
        // checked.
        p->show();
        return p;
    }
};

TEST_P(TeclasDeSeguimiento, EscNoCierraNiBorraLoEscrito)
{
    entraComo("juridico", "002", "Dirección Jurídica");
    const Llave llave = prueba::asuntoTurnado(conexion());
    // ACEPTADO with "SI" is the Aceptado case, where the response box is visible and enabled, so
    // text can be typed into it.
    prueba::fijaColumna(conexion(), llave, "CveEstatusSegui", QStringLiteral("ACEPTADO"));
    prueba::fijaColumna(conexion(), llave, "AsuntoAceptado", QStringLiteral("SI"));
    for (bool consulta : {false, true}) {
        SCOPED_TRACE(consulta ? "consulta" : "seguimiento");
        auto p = abrePantalla(consulta);
        busca(*p, llave);
        // The text is 16 characters repeated 30 times, 480 characters in all, long enough to fill
        // the multi-line box.
        const QString respuesta = QStringLiteral("Respuesta larga ").repeated(30);
        p->area->TxtResumenRespuesta->setText(respuesta);
        // Esc is sent both to the response box and to the folio box. The screen must stay open
        // with result 0, keeping the typed text and the loaded folio.
        QTest::keyClick(p->area->TxtResumenRespuesta, Qt::Key_Escape);
        QTest::keyClick(p->DatosCapturaInicial->cajaFolio()->caja(), Qt::Key_Escape);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->result(), 0);
        EXPECT_EQ(p->area->TxtResumenRespuesta->Text(), respuesta);
        EXPECT_EQ(p->LblConsultaFolio->text(), llave.folio + "/2026/VOQ");
    }
}

TEST_P(TeclasDeSeguimiento, LaBusquedaDeF2SeConservaEnCadaPantalla)
{
    entraComo("juridico", "002", "Dirección Jurídica");
    // Two matters are created so the recent-matters list has two rows and the second, row 1, can
    // be chosen.
    prueba::asuntoTurnado(conexion());
    prueba::asuntoTurnado(conexion());
    for (bool consulta : {false, true}) {
        SCOPED_TRACE(consulta ? "consulta" : "seguimiento");
        auto p = abrePantalla(consulta);
        QLineEdit* caja = p->DatosCapturaInicial->cajaFolio()->caja();
        // The first search lists the recent matters and the second row is chosen.
        BuscarReg* primera = nullptr;
        QString elegido;
        dialogos->respondePantalla([&](QDialog& d) {
            primera = d.findChild<BuscarReg*>();
            primera->findChild<QPushButton*>(QStringLiteral("CmdAsuntosRecientes"))->click();
            auto* grid = primera->findChild<QTableView*>(QStringLiteral("DGBusqueda"));
            // A failed ASSERT here returns only from the lambda, and the later
            // ASSERT_TRUE(primera) catches a dialog that never opened.
            ASSERT_EQ(grid->model()->rowCount(), 2);
            grid->setCurrentIndex(grid->model()->index(1, 0));
            // The folio in column 0 of the chosen row is what the folio box must hold after
            // Seleccionar.
            elegido = grid->model()->index(1, 0).data().toString();
            d.findChild<CmdSeleccionar*>()->click();
        });
        QTest::keyClick(caja, Qt::Key_F2);
        ASSERT_TRUE(primera);
        EXPECT_EQ(p->DatosCapturaInicial->cajaFolio()->folio(), elegido);

        // F2 again: the same window, its results and its row.
        dialogos->respondePantalla([&](QDialog& d) {
            // The second F2 must reopen the same BuscarReg, still listing 2 rows with row 1
            // current. Rejecting the dialog leaves the folio unchanged.
            EXPECT_EQ(d.findChild<BuscarReg*>(), primera);
            EXPECT_EQ(primera->filasListadas(), 2);
            auto* grid = primera->findChild<QTableView*>(QStringLiteral("DGBusqueda"));
            EXPECT_EQ(grid->currentIndex().row(), 1);
            d.reject();
        });
        QTest::keyClick(caja, Qt::Key_F2);
        // No pending callback means the second F2 really opened the dialog.
        EXPECT_EQ(dialogos->pendientes(), 0);
    }
}

TEST_P(TeclasDeSeguimiento, ElFolioTieneElFocoAlAbrirYEnterEnLosPuntosBusca)
{
    entraComo("juridico", "002", "Dirección Jurídica");
    const Llave llave = prueba::asuntoTurnado(conexion());
    for (bool consulta : {false, true}) {
        SCOPED_TRACE(consulta ? "consulta" : "seguimiento");
        auto p = abrePantalla(consulta);
        // The folio box must have focus when the screen opens, before any click.
        EXPECT_EQ(p->focusWidget(), p->DatosCapturaInicial->cajaFolio()->caja()) << "al abrir";
        p->DatosCapturaInicial->cajaFolio()->caja()->setText(llave.folio);
        auto* puntos = p->findChild<QPushButton*>(QStringLiteral("CmdRecuperaDatos"));
        puntos->setFocus();
        // Return on the focused CmdRecuperaDatos button must load the typed folio, which shows in
        // the folio label.
        QTest::keyClick(puntos, Qt::Key_Return);
        EXPECT_EQ(p->LblConsultaFolio->text(), llave.folio + "/2026/VOQ");
    }
}

TEST_P(TeclasDeSeguimiento, EscEnLosPendientesEsCerrar)
{
    entraComo("juridico", "002", "Dirección Jurídica");
    prueba::asuntoTurnado(conexion());
    // Unlike the follow-up screens, Esc on the filled grid of pending matters closes the list with
    // Rejected.
    FrmAsuntosEnTramite f(nullptr);
    f.show();
    f.CmdConsultar->click();
    QTest::keyClick(f.DataGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

INSTANCIA_EN_MOTORES(TeclasDeSeguimiento);

}  // namespace
