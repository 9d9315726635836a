/*
 * GUI tests for FrmEntregaFisica, whose folio box, year list and date feed Aceptar, and for
 * FrmRecordarFolios, which lists the day's reminders and shows the summary of the chosen row.
 * SetUp fixes the clock at 14 Dec 2026 16:40, which sets the default year and the meaning of
 * "today", and TearDown releases it. Replies to message boxes are queued on dialogos before each
 * click. EntregaSinRespuesta runs on PostgreSQL only and loses the answer to the COMMIT, so that a
 * second Aceptar has to find out first.
 */
#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "registration/FrmEntregaFisica.h"
#include "registration/FrmRecordarFolios.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/SesionPorElPaso.h"

#include "nucleo/Generales.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {

using dialogos::Respuesta;

class FrmEntregaYRecordatoriosPrueba : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(16, 40)));
    }
    void TearDown() override
    {
        reloj::fija(QDateTime());
        PruebaConBase::TearDown();
    }
};

TEST_P(FrmEntregaYRecordatoriosPrueba, LaEntregaFisicaDeUnFolioDeOtroAnio)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2025").folio;
    FrmEntregaFisica f;
    auto* aceptar = f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    EXPECT_FALSE(aceptar->isEnabled());
    auto* caja = f.findChild<Folio*>(QStringLiteral("MskFolio"))->caja();
    // The cursor goes to position 0 so that the typed keys fill the folio mask from its start.
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, folio);
    // Typing a folio is what turns Aceptar on.
    EXPECT_TRUE(aceptar->isEnabled());
    f.findChild<QDateEdit*>(QStringLiteral("DTPFEchaEntregaFisica"))->setDate(QDate(2026, 12, 12));

    // The list still shows this year: no such folio.
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos->mensajes.back().texto, "El Folio " + folio + " del año 2026 no existe.");

    // A blank before the year is no part of it.
    f.findChild<CmbClaveDescrip*>(QStringLiteral("CmbAnio"))->setText(" 2025");
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos->mensajes.back().texto,
              "El registro se actualizó correctamente. Presione <Enter> para continuar. ;)");
    // The chosen day is stored at midnight, and the operation type stays AC.
    EXPECT_EQ(db::deBD(prueba::columna(conexion(), {folio, "2025"}, "FechaEntregaFisica")),
              QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    EXPECT_EQ(prueba::columna(conexion(), {folio, "2025"}, "TipoOperacion"), "AC");
}

TEST_P(FrmEntregaYRecordatoriosPrueba, LaCajaDelFolioPoneSuAyudaYEscSaleComoCerrar)
{
    // The main window and its status bar named BarraEstado receive the form's help text;
    // VentanaPrincipal is reset before principal is destroyed, so no dangling pointer is left.
    QMainWindow principal;
    auto* barra = new QStatusBar(&principal);
    barra->setObjectName(QStringLiteral("BarraEstado"));
    principal.setStatusBar(barra);
    Generales::sesion().VentanaPrincipal = &principal;
    {
        FrmEntregaFisica f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        auto* caja = f.findChild<Folio*>(QStringLiteral("MskFolio"))->caja();
        f.activateWindow();
        caja->setFocus();
        // Processing events lets the focus change reach the box before the status bar is read.
        QApplication::processEvents();
        EXPECT_EQ(barra->currentMessage(), QStringLiteral("Proporcione el folio del registro a modificar."));

        // Escape closes like Cerrar: the dialog is rejected and its help text is cleared from the
        // bar.
        QTest::keyClick(caja, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
        EXPECT_EQ(barra->currentMessage(), QString());
    }
    Generales::sesion().VentanaPrincipal = nullptr;
}

TEST_P(FrmEntregaYRecordatoriosPrueba, SinFolioLoPide)
{
    FrmEntregaFisica f;
    auto* aceptar = f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    // Aceptar is forced on to reach the check for an empty folio.
    aceptar->setEnabled(true);
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos->mensajes.back().texto, "Proporcione un folio.");
}

TEST_P(FrmEntregaYRecordatoriosPrueba, LosRecordatoriosDeHoyConSuResumen)
{
    const QString a = prueba::capturaAsunto(conexion(), "2026", "Primero").folio;
    const QString b = prueba::capturaAsunto(conexion(), "2026", "Segundo").folio;
    prueba::capturaAsunto(conexion(), "2026", "Otro día");
    // Only a and b get a reminder at midnight of the fixed day; the third matter has none.
    for (const QString& folio : {a, b})
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET FechaRecordatorio = ? WHERE Folio = ?"),
                           {db::aBD(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), folio});
    FrmRecordarFolios f;
    auto* tabla = f.findChild<QTableView*>(QStringLiteral("DGFoliosARecordar"));
    auto* resumen = f.findChild<QPlainTextEdit*>(QStringLiteral("TxtAsunto"));
    ASSERT_EQ(tabla->model()->rowCount(), 2);
    // The first row is current on opening, and moving the current index updates the summary.
    EXPECT_EQ(resumen->toPlainText(), "Primero");
    tabla->setCurrentIndex(tabla->model()->index(1, 0));
    EXPECT_EQ(resumen->toPlainText(), "Segundo");
}

TEST_P(FrmEntregaYRecordatoriosPrueba, SinRecordatoriosLaListaQuedaVacia)
{
    prueba::capturaAsunto(conexion(), "2026");
    FrmRecordarFolios f;
    // With no reminders due, the table has no rows and the summary is empty.
    EXPECT_EQ(f.findChild<QTableView*>(QStringLiteral("DGFoliosARecordar"))->model()->rowCount(), 0);
    EXPECT_EQ(f.findChild<QPlainTextEdit*>(QStringLiteral("TxtAsunto"))->toPlainText(), "");
}

INSTANCIA_EN_MOTORES(FrmEntregaYRecordatoriosPrueba);

class EntregaSinRespuesta : public FrmEntregaYRecordatoriosPrueba {};

// The delivery date reaches the server, which commits it or not, and its
// answer is lost. Aceptar again finds out first: the same date stored already
// is not written again (the matter's version stays); not stored, it is
// written now.
TEST_P(EntregaSinRespuesta, ElSiguienteAceptarNoLaEscribeDosVeces)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    // Columns are read on the fixture's connection, not on the session whose answers are lost.
    const auto columna = [&](const char* nombre) { return prueba::columna(conexion(), {folio, "2026"}, nombre); };
    SesionPorElPaso sesion(ajustesBD());
    FrmEntregaFisica f;
    auto* aceptar = f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    auto* caja = f.findChild<Folio*>(QStringLiteral("MskFolio"))->caja();
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, folio);
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega);
        // Each round uses its own day, so the second round is not mistaken for the date the first
        // round already stored.
        const QDate dia = llega ? QDate(2026, 12, 10) : QDate(2026, 12, 11);
        f.findChild<QDateEdit*>(QStringLiteral("DTPFEchaEntregaFisica"))->setDate(dia);
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(aceptar, Qt::LeftButton);
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(
            "No se sabe si la fecha se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Aceptar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: "))
            << dialogos->mensajes.back().texto.toStdString();
        // The date is stored only when the lost COMMIT had landed.
        EXPECT_EQ(db::deBD(columna("FechaEntregaFisica")) == QDateTime(dia, QTime(0, 0)), llega);
        // The version is read before the retry, to tell whether the retry wrote again.
        const qint64 version = columna("Version").toLongLong();

        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(dialogos->mensajes.back().texto,
                  "El registro se actualizó correctamente. Presione <Enter> para continuar. ;)");
        EXPECT_EQ(db::deBD(columna("FechaEntregaFisica")), QDateTime(dia, QTime(0, 0)));
        // Landed, the retry finds the same date and leaves the version alone; not landed, its
        // single write raises the version by 1.
        EXPECT_EQ(columna("Version").toLongLong(), llega ? version : version + 1);
    }
}

INSTANCIA_EN_POSTGRES(EntregaSinRespuesta);

}  // namespace
