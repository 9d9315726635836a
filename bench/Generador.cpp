/*
 * Fills the DetalleDelAsunto table with made-up matters for the benchmarks. reparto decides how
 * many years and how many folios each year gets, and generaAsuntos walks the years, drawing each
 * row's status, destination, dates, names and subject from the fixed tables below with a
 * fixed-seed generator, so every run makes the same draws. Each year is one transaction that also
 * records its folio count in ContadorFolios, and statistics are refreshed at the end. The row's
 * values must stay in the order of servidor::columnasDelAsunto(), which also supplies the insert's
 * columns and placeholders.
 */
#include "Generador.h"

#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "server/ColumnasDelAsunto.h"

#include <QRandomGenerator>

namespace {

// Eight names: generaAsuntos picks with bounded(8), so this count and that bound must change
// together.
const char* const kNombres[] = {"María José Treviño", "Juan Carlos Peña", "Ana Lucía Núñez", "José Ángel Ibarra",
                                "Verónica Sáenz",     "Raúl Gutiérrez",   "Lucía Martínez",  "Óscar Domínguez"};
// Six subjects, picked with bounded(6) below.
const char* const kTemas[] = {"Solicitud de apoyo económico para la escuela",
                              "Petición de bacheo en la colonia",
                              "Invitación al informe de labores",
                              "Queja por el servicio de agua",
                              "Solicitud de audiencia con el titular",
                              "Gestión de becas para estudiantes"};
// A tracking status paired with the matter's status, and its weight out of 100 in estadoAlAzar.
struct Estado {
    const char* segui;
    const char* asunto;
    int peso;
};
// The weights add up to 100 (10+20+5+10+15+35+5), matching the 0..99 draw in estadoAlAzar.
const Estado kEstados[] = {{"PARATURNAR", "CAPTURADO", 10},   {"TURNADOA", "ENTRAMITE", 20},
                           {"TURNADOS", "ENTRAMITE", 5},      {"ACEPTADO", "CAPTURADO", 10},
                           {"CONRESPUESTA", "ENTRAMITE", 15}, {"CONCLUIDOA", "CONCLUIDO", 35},
                           {"CONCLUIDOC", "CONCLUIDO", 5}};
struct Destino {
    const char* funcionario;
    const char* area;
    const char* dependencia;
    const char* cargo;
};
// Picked uniformly through std::size(kDestinos), so rows can be added without touching the draw.
const Destino kDestinos[] = {{"001", "001", "001", "001"},
                             {"002", "002", "002", "002"},
                             {"003", "003", "002", "002"},
                             {"004", "004", "003", "002"},
                             {"006", "005", "002", "002"}};

// Walks the cumulative weights. For example, a draw of 37 skips PARATURNAR (37-10=27), TURNADOA
// (27-20=7) and TURNADOS (7-5=2), then lands on ACEPTADO because 2<10. The final return is reached
// only if the weights add up to less than 100.
const Estado& estadoAlAzar(QRandomGenerator& r)
{
    int x = int(r.bounded(100));
    for (const Estado& e : kEstados) {
        if (x < e.peso)
            return e;
        x -= e.peso;
    }
    return kEstados[0];
}

}  // namespace

Reparto reparto(int total)
{
    // At least seven years, or more when ceil(total/99999) is larger, so no year passes 99999
    // folios. For total 93000 this gives 7 years from 2020, with (93000+6)/7 = 13286 per year. For
    // 1000000 it gives 11 years of 90910 each.
    const int anios = std::max(7, (total + 99998) / 99999);
    return {2027 - anios, anios, (total + anios - 1) / anios};
}

void generaAsuntos(db::Connection& c, int total)
{
    // A fixed seed gives the same sequence of draws on every run.
    QRandomGenerator azar(20261214);
    const auto [primerAnio, anios, porAnio] = reparto(total);
    QStringList marcas;
    for (int i = 0; i < servidor::columnasDelAsunto().size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql =
        QStringLiteral("INSERT INTO DetalleDelAsunto (%1) VALUES (%2)")
            .arg(servidor::columnasDelAsunto().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    // nula is the database's null date, bound to date columns. nulo is a null QVariant of string
    // type, bound to text columns of unrouted matters.
    const QVariant nula = db::aBD(db::FechaNula());
    const QVariant nulo(QMetaType(QMetaType::QString));
    int hechos = 0;
    // Stops once total rows exist, so the last year may be short and later years may get nothing.
    // Each year commits on its own.
    for (int a = 0; a < anios && hechos < total; ++a) {
        const QString anio = QString::number(primerAnio + a);
        c.begin();
        // Declared outside the inner loop so that, once it ends, it holds the number of rows
        // inserted this year.
        int folio = 0;
        for (; folio < porAnio && hechos < total; ++folio, ++hechos) {
            const Estado& e = estadoAlAzar(azar);
            // Only PARATURNAR counts as not routed; such rows get null routing dates, destination
            // and related fields.
            const bool turnado = QByteArray(e.segui) != "PARATURNAR";
            const Destino& d = kDestinos[azar.bounded(int(std::size(kDestinos)))];
            // Reception falls 0 to 364 days after January 1 of the year, between 9:00 and
            // 16:59:59, since 28800 seconds is eight hours.
            const QDateTime recepcion(QDate(primerAnio + a, 1, 1).addDays(azar.bounded(365)),
                                      QTime(9, 0).addSecs(azar.bounded(28800)));
            // The operation date falls 0 to 29 days after reception.
            const QDateTime operacion = recepcion.addDays(azar.bounded(30));
            // The first value is the one-based folio padded to five digits (folio 0 gives
            // "00001"), while the office reference uses the zero-based folio. Rows where hechos %
            // 20000 == 7 (7, 20007, …) get the rare word in their subject. Every row makes the
            // same number of draws either way, which keeps the sequence aligned.
            const QVariantList v = {QStringLiteral("%1").arg(folio + 1, 5, 10, QLatin1Char('0')),
                                    anio,
                                    "01",
                                    "01",
                                    "AP",
                                    QStringLiteral("OF/%1/%2").arg(folio).arg(anio),
                                    "01",
                                    db::aBD(recepcion.addDays(-2)),
                                    db::aBD(recepcion),
                                    kNombres[azar.bounded(8)],
                                    "Director",
                                    "Ayuntamiento",
                                    "H",
                                    "001",
                                    "0001",
                                    kNombres[azar.bounded(8)],
                                    "Av. Juárez 100",
                                    "Centro",
                                    "QN",
                                    "64000",
                                    "001",
                                    "0001",
                                    hechos % 20000 == 7
                                        ? QStringLiteral("%1, expediente Quetzalcóatl").arg(kTemas[azar.bounded(6)])
                                        : QString::fromUtf8(kTemas[azar.bounded(6)]),
                                    db::aBD(recepcion),
                                    turnado ? db::aBD(recepcion.addDays(15)) : nula,
                                    turnado ? QVariant(d.funcionario) : nulo,
                                    turnado ? QVariant(d.cargo) : nulo,
                                    turnado ? QVariant(d.area) : nulo,
                                    turnado ? QVariant(d.dependencia) : nulo,
                                    turnado ? QVariant("C") : nulo,
                                    turnado ? QVariant("1") : nulo,
                                    "",
                                    nula,
                                    turnado ? db::aBD(recepcion.addDays(1)) : nula,
                                    nula,
                                    "",
                                    nula,
                                    "",
                                    "",
                                    nula,
                                    "",
                                    "",
                                    QByteArray(e.segui) == "TURNADOS" ? "SI" : (turnado ? "NO" : ""),
                                    nula,
                                    "",
                                    e.segui,
                                    e.asunto,
                                    "",
                                    "Asunto en seguimiento",
                                    "NO",
                                    "admin",
                                    "AT",
                                    db::aBD(operacion),
                                    "  ",
                                    "admin",
                                    " ",
                                    nula,
                                    NuevoIdDeCaptura()};
            c.ejecuta(sql, v);
        }
        // folio now equals the rows inserted for this year, which is also the year's last folio
        // number.
        c.ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES (?, ?)"), {anio, folio});
        c.commit();
    }
    // As autovacuum would leave it: statistics, and on PostgreSQL the entries
    // the trigram indexes hold pending merged into them.
    if (c.engine() == db::Engine::PostgreSQL)
        c.ejecuta(QStringLiteral("VACUUM DetalleDelAsunto"));
    c.ejecuta(QStringLiteral("ANALYZE"));
}
