/*
 * Tests, run on every engine that INSTANCIA_EN_MOTORES names, the store calls behind physical
 * delivery and reminders. ActualizaFechaEntregaFisica writes only the delivery date of one folio
 * and year, and returns how many rows it changed. FoliosARecordar returns the matters whose
 * reminder falls on a given day. Each test captures its own matters through prueba::capturaAsunto.
 */
#include "platform/db/Dates.h"
#include "platform/db/Recordset.h"
#include "registration/EntregaFisica.h"
#include "registration/Recordatorios.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

namespace {

class EntregaYRecordatorios : public PruebaConBase {};

TEST_P(EntregaYRecordatorios, LaEntregaFisicaGuardaElDiaSinTocarElSello)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2025").folio;
    // The result is the count of rows written: 1 here, and 0 for the mismatches in the next test.
    EXPECT_EQ(ActualizaFechaEntregaFisica(conexion(), folio, "2025", QDate(2026, 12, 3)), 1);
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT FechaEntregaFisica, FechaOperacion, TipoOperacion, CveUsuario, CveEstatusSegui "
                       "FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
        {folio, "2025"});
    EXPECT_EQ(rs.fecha("FechaEntregaFisica"), QDateTime(QDate(2026, 12, 3), QTime(0, 0)));
    // The stamp, operation type, user and status are expected to stay as the capture left them, so
    // the update touches no other column.
    EXPECT_EQ(rs.fecha("FechaOperacion"), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    EXPECT_EQ(rs.texto("TipoOperacion"), "AC");
    EXPECT_EQ(rs.texto("CveUsuario"), "captura");
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "PARATURNAR");
}

TEST_P(EntregaYRecordatorios, UnFolioDeOtroAnioNoSeActualiza)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2025").folio;
    EXPECT_EQ(ActualizaFechaEntregaFisica(conexion(), folio, "2026", QDate(2026, 12, 3)), 0);
    // A quote inside the folio matches no row and makes the call return 0.
    EXPECT_EQ(ActualizaFechaEntregaFisica(conexion(), "o'Ne", "2025", QDate(2026, 12, 3)), 0);
}

TEST_P(EntregaYRecordatorios, LosRecordatoriosDeHoySinImportarEstatusNiHora)
{
    const QDate hoy(2026, 12, 14);
    const QString a = prueba::capturaAsunto(conexion(), "2026", "Hoy a medianoche").folio;
    const QString b = prueba::capturaAsunto(conexion(), "2026", "Hoy concluido, con hora").folio;
    const QString c = prueba::capturaAsunto(conexion(), "2026", "Mañana").folio;
    prueba::capturaAsunto(conexion(), "2026", "Sin recordatorio");
    const auto fija = [&](const QString& folio, const QDateTime& cuando, const QString& estatus) {
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET FechaRecordatorio = ?, CveEstatusSegui = ? "
                                          "WHERE Folio = ?"),
                           {db::aBD(cuando), estatus, folio});
    };
    // The reminder may be at midnight or at 18:05 of the day, and the status may be anything: a
    // and b both count, while c, one day later, does not.
    fija(a, QDateTime(hoy, QTime(0, 0)), "TURNADOA");
    fija(b, QDateTime(hoy, QTime(18, 5)), "CONCLUIDOC");
    fija(c, QDateTime(hoy.addDays(1), QTime(0, 0)), "TURNADOA");
    db::Recordset rs = FoliosARecordar(conexion(), hoy);
    QStringList resumenes;
    for (; !rs.eof(); rs.moveNext())
        resumenes << rs.texto("Folio") + "/" + rs.texto("Anio") + " " + rs.texto("ResumenAsunto");
    // The comparison of lists also checks the order, so a is expected before b.
    EXPECT_EQ(resumenes, QStringList({a + "/2026 Hoy a medianoche", b + "/2026 Hoy concluido, con hora"}));
    EXPECT_TRUE(FoliosARecordar(conexion(), hoy.addDays(-1)).vacio());
}

INSTANCIA_EN_MOTORES(EntregaYRecordatorios);

}  // namespace
