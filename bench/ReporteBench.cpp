/*
 * Times the pending-matters report of one area on a SQLite database of 93000 generated matters.
 * One case measures only the data query; the other measures the query, the page layout and the PDF
 * writing, and is registered with the first as its part. Both share one Caso, built on first use,
 * so the database is filled and the template loaded once per run.
 */
#include "BaseDeBanco.h"
#include "Generador.h"
#include "Tabla.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Plantilla.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The pending list of one area: about ten thousand rows out of the matters generated.
struct Caso {
    std::unique_ptr<db::Connection> c;
    reportes::Plantilla plantilla;
    // The selection both cases run the report with; only its first member is filled, with "002".
    reportes::Seleccion seleccion{{QStringLiteral("002")}, std::nullopt, {}};
};

Caso& caso()
{
    // A function-local static, so the database and template are built once, on the first call from
    // either case.
    static Caso k = [] {
        Caso r;
        r.c = std::make_unique<db::Connection>(
            baseLlena(db::Engine::SQLite, QStringLiteral("reporte"), 93000, &generaAsuntos));
        r.c->open();
        // The template is read from the folder that holds the benchmark executable.
        r.plantilla = reportes::cargaPlantilla(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/TMQSRepAsuntosPdtesTodos.rpt"));
        return r;
    }();
    return k;
}

// One of its parts: its data.
void datosDelReporte(benchmark::State& state)
{
    Caso& k = caso();
    for (auto _ : state) {
        const db::Recordset datos = reportes::obtenDatos(*k.c, k.plantilla, k.seleccion);
        state.counters["filas"] = datos.cuenta();
    }
}

// The data, the pages laid out and the PDF written.
void reporteAPdf(benchmark::State& state)
{
    Caso& k = caso();
    QTemporaryDir carpeta;
    for (auto _ : state) {
        const db::Recordset datos = reportes::obtenDatos(*k.c, k.plantilla, k.seleccion);
        // A fixed moment is passed instead of the current time, so runs do not depend on when they
        // happen.
        const reportes::Documento d =
            reportes::compone(k.plantilla, datos, k.seleccion, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        // Each iteration overwrites the same file inside a temporary folder, which is removed when
        // carpeta goes out of scope.
        QPdfWriter pdf(carpeta.filePath(QStringLiteral("reporte.pdf")));
        reportes::dibujaDocumento(pdf, d);
        state.counters["filas"] = datos.cuenta();
        state.counters["paginas"] = double(d.paginas.size());
    }
}

// Runs during static initialization, so both cases exist before the benchmarks start. The full PDF
// case is limited to three iterations, and the data case warms up for half a second.
const bool registrados = [] {
    const QString donde = QStringLiteral(", SQLite, %1").arg(banco::asuntos(93000));
    const QString reporte = QStringLiteral("Reporte de pendientes de un área a PDF") + donde;
    const QString datos = QStringLiteral("Solo los datos del reporte de pendientes de un área") + donde;
    banco::caso(reporte, {}, &reporteAPdf)->Iterations(3)->Unit(benchmark::kMillisecond);
    banco::caso(datos, {}, &datosDelReporte)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
    banco::parte(reporte, datos);
    return true;
}();

}  // namespace
