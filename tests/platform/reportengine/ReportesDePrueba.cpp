/*
 * Helpers shared by the report tests. They find fixture files relative to this source file, and
 * create and fill the table the test template reads. They also verify that a connection holds no
 * open transaction after a report, and build an in-memory recordset shaped like the template's
 * query.
 */
#include "platform/reportengine/ReportesDePrueba.h"

#include "platform/db/Dates.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace reportesprueba {

QString rutaFixture(const QString& nombre)
{
    // __FILE__ is the source path at compile time, so fixtures are found the same way whatever the
    // working directory.
    const QDir aqui = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
    return QDir::cleanPath(aqui.filePath(QStringLiteral("../../fixtures/reportes/") + nombre));
}

void creaTabla(db::Connection& c)
{
    c.ejecuta(QStringLiteral("CREATE TABLE PruebaReporte (Area VARCHAR(40), Folio VARCHAR(5), Fecha TIMESTAMP, "
                             "Resumen VARCHAR(1500), Importe INTEGER)"));
    // Five rows in three areas. "O'Higgins" carries an apostrophe, and one matter is dated 31
    // December 2025, before the template's usual start date.
    const struct {
        const char* area;
        const char* folio;
        QDate fecha;
        const char* resumen;
        int importe;
    } filas[] = {
        {"Centro", "00001", QDate(2026, 3, 2), "Solicita apoyo para la escuela", 1500},
        {"Centro", "00002", QDate(2026, 3, 9), "Pide reparación del camino", 2500},
        {"O'Higgins", "00003", QDate(2026, 4, 1), "Queja por el servicio de agua", 1000},
        {"O'Higgins", "00004", QDate(2025, 12, 31), "Asunto del año anterior", 7000},
        {"Norte", "00005", QDate(2026, 5, 20), "Invitación a evento", 250},
    };
    // The values are bound as parameters, so the apostrophe needs no quoting in the statement.
    for (const auto& f : filas)
        c.ejecuta(
            QStringLiteral("INSERT INTO PruebaReporte (Area, Folio, Fecha, Resumen, Importe) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromUtf8(f.area), QString::fromLatin1(f.folio), QDateTime(f.fecha, QTime(10, 30)),
             QString::fromUtf8(f.resumen), f.importe});
}

void revisaConexionLibre(db::Connection& c, db::Connection& otra)
{
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM PruebaReporte");
    // The count is taken before another connection adds a row. If c still held a transaction, its
    // second count could miss that row.
    const int antes = c.consulta(cuenta).campo(0).toInt();
    otra.ejecuta(QStringLiteral("INSERT INTO PruebaReporte (Area, Folio) VALUES (?, ?)"),
                 {QStringLiteral("Otra"), QStringLiteral("99999")});
    EXPECT_EQ(c.consulta(cuenta).campo(0).toInt(), antes + 1) << "la conexión sigue en una transacción";
    EXPECT_EQ(c.transactionDepth(), 0);
    // The marker row, folio 99999, is removed so later counts are not thrown off.
    otra.ejecuta(QStringLiteral("DELETE FROM PruebaReporte WHERE Folio = ?"), {QStringLiteral("99999")});
}

db::Recordset filas(int n, const QStringList& areas, int palabrasResumen)
{
    QVector<QVariantList> datos;
    // This is ceiling division. With n = 5 and two areas, porArea = 3, so rows 0–2 go to the first
    // area and rows 3–4 to the second. With 200 rows each area gets 100.
    const int porArea = (n + int(areas.size()) - 1) / int(areas.size());
    for (int i = 0; i < n; ++i) {
        QStringList palabras;
        for (int p = 0; p < palabrasResumen; ++p)
            palabras << QStringLiteral("palabra%1").arg(p + 1);
        // Folios are zero-padded to five digits, so i = 0 gives "00001". Dates run one day apart
        // from 1 January 2026, and every amount is 100.
        datos << QVariantList{areas.at(i / porArea), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                              db::aBD(QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 0))), palabras.join(' '), 100};
    }
    return db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                          QStringLiteral("Resumen"), QStringLiteral("Importe")},
                         datos);
}

}  // namespace reportesprueba
