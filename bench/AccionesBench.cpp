// The clerk's heavy actions on a database of a million matters (the quick
// run's hundred thousand): printing a long chosen list, the first page of a year's report, "Seleccionar Todos" of
// a large result, a search with no criteria or a common word, and the memory
// a million-row grid leaves behind once closed.
#include "Bases.h"
#include "Tabla.h"
#include "controls/BotonImagen.h"
#include "controls/ConsultaBuscarReg.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/ModeloDeFilas.h"
#include "followup/FrmAsuntosEnTramite.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Memoria.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Reporte.h"
#include "reports/ConsultaPorDelegaciones.h"
#include "reports/ConsultaRespuesta.h"
#include "reports/FrmActAsuntoRespuesta.h"
#include "reports/TablaDeTrabajo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// The memory the process holds once what was freed has gone back to the
// system: the giving back runs on the memory's own thread, and is waited for.
long long residenteTrasDevolver()
{
    memoria::devuelve();
    memoria::esperaLoPendiente();
    return memoria::residente();
}

QString rutaDelPrograma(const QString& archivo)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + archivo;
}

// 5 000 matters spread over every year of the data.
QList<informes::FolioAnio> cincoMilElegidos(int total)
{
    const Reparto r = reparto(total);
    QList<informes::FolioAnio> f;
    for (int i = 0; i < 5000; ++i)
        f << informes::FolioAnio{QStringLiteral("%1").arg(1 + (i * 7919) % r.porAnio, 5, 10, QLatin1Char('0')),
                                 QString::number(r.primerAnio + i % r.anios)};
    return f;
}

const QString kReporteDeRespuestas = QStringLiteral("TMQRAsuntosInstruccionRespuestaOK2.rpt");

// "Imprimir" of the response report with 5 000 chosen matters: the list
// into the work table, the data read and every page counted.
void imprimeCincoMilFolios(benchmark::State& state, db::Engine motor)
{
    db::Connection& c = basePoblada(motor, int(state.range(0)));
    const QList<informes::FolioAnio> elegidos = cincoMilElegidos(int(state.range(0)));
    const reportes::Seleccion s = informes::seleccionConFolios(elegidos, {}, informes::consultaDelReporteDeRespuesta());
    for (auto _ : state) {
        const std::shared_ptr<reportes::Composicion> r =
            reportes::abreReporte(c, rutaDelPrograma(kReporteDeRespuestas), s);
        while (!r->cuenta(100)) {}
        state.counters["filas"] = r->totalFilas();
        state.counters["paginas"] = r->paginasConocidas();
    }
}

// Its floor: the same query over the same work table, on the raw client.
void imprimeCincoMilFoliosCrudo(benchmark::State& state, db::Engine motor)
{
    Crudo& crudo = basePobladaCruda(motor, int(state.range(0)));
    const QList<informes::FolioAnio> elegidos = cincoMilElegidos(int(state.range(0)));
    // The raw connection's own work table, filled once before the clock runs.
    crudo.simple("CREATE TEMPORARY TABLE IF NOT EXISTS TMQSTablaTmp (Orden INTEGER NOT NULL, "
                 "Folio VARCHAR(5) NOT NULL, Anio VARCHAR(4) NOT NULL)");
    crudo.simple("BEGIN");
    crudo.simple("DELETE FROM TMQSTablaTmp");
    for (int i = 0; i < elegidos.size(); ++i)
        crudo.ejecuta(QStringLiteral("INSERT INTO TMQSTablaTmp (Orden, Folio, Anio) VALUES (?, ?, ?)"),
                      {i + 1, elegidos[i].folio, elegidos[i].anio});
    crudo.simple("COMMIT");
    if (motor == db::Engine::PostgreSQL)
        crudo.simple("ANALYZE TMQSTablaTmp");
    const informes::Consulta q = informes::consultaDelReporteDeRespuesta();
    for (auto _ : state)
        state.counters["filas"] = crudo.ejecuta(q.sql, q.valores).cuantas;
}

// The one-year delegations report as a preview shows it: its first rows
// read and the first page laid out and drawn (the rest is read as the
// preview counts the pages).
informes::CriteriosDeDelegacion delegacionesDelAnio(int anio)
{
    informes::CriteriosDeDelegacion cr;
    cr.periodo = informes::periodoDeDias(QDate(anio, 1, 1), QDate(anio, 12, 31));
    return cr;
}

void primeraPaginaDelegaciones(benchmark::State& state, db::Engine motor)
{
    db::Connection& c = basePoblada(motor, int(state.range(0)));
    const reportes::Seleccion s =
        informes::seleccionPorDelegaciones(delegacionesDelAnio(2025), QStringLiteral("del 01/01/2025 al 31/12/2025"),
                                           QStringLiteral("Todas las delegaciones"));
    for (auto _ : state) {
        const std::shared_ptr<reportes::Composicion> r =
            reportes::abreReporte(c, rutaDelPrograma(informes::ReporteDeDelegaciones), s);
        r->cuenta(1);
        benchmark::DoNotOptimize(reportes::imagenDePagina(r->hoja(), r->pagina(0), 96));
        state.counters["filas"] = r->totalFilas();
    }
}

// Its floor: the same query on the raw client, only the rows of the
// program's first chunk read (the first page is laid out from them).
void primeraPaginaDelegacionesCruda(benchmark::State& state, db::Engine motor)
{
    Crudo& crudo = basePobladaCruda(motor, int(state.range(0)));
    const informes::Consulta q = informes::consultaPorDelegaciones(delegacionesDelAnio(2025));
    for (auto _ : state)
        state.counters["filas"] = crudo.primeras(q.sql, q.valores, 1000).cuantas;
}

// ">> Seleccionar Todos" of the response report after a search that found
// every matter of one official (about 180 000 at a million).
void seleccionarTodos(benchmark::State& state)
{
    Generales::sesion().Conexion = &basePoblada(db::Engine::SQLite, int(state.range(0)));
    FrmActAsuntoRespuesta f;
    const int oficial = f.cboFuncionario->findData(QStringLiteral("002"));
    f.cboFuncionario->setCurrentIndex(oficial);
    emit f.cboFuncionario->activated(oficial);
    f.CmdBuscar->click();
    for (auto _ : state) {
        f.cmdSelTodos->click();
        state.PauseTiming();
        state.counters["filas"] = f.lstImprime->count();
        f.lstImprime->clear();
        state.ResumeTiming();
    }
    Generales::sesion().Conexion = nullptr;
}

// "&Consultar" of the pending lists on "Todos" for an area that holds about a
// tenth of the matters: the time, and the memory the grid takes per row.
void listaDePendientes(benchmark::State& state)
{
    Generales::sesion().Conexion = &basePoblada(db::Engine::SQLite, int(state.range(0)));
    Generales::sesion().CveAreaSesion = QStringLiteral("002");
    for (auto _ : state) {
        state.PauseTiming();
        const long long antes = residenteTrasDevolver();
        auto ventana = std::make_unique<FrmAsuntosEnTramite>(nullptr);
        state.ResumeTiming();
        ventana->CmdConsultar->click();
        state.PauseTiming();
        const int filas = ventana->DataGrid1->model()->rowCount();
        state.counters["filas"] = filas;
        state.counters["bytes_por_fila"] = double(memoria::residente() - antes) / std::max(1, filas);
        ventana.reset();
        state.ResumeTiming();
    }
    Generales::sesion().Conexion = nullptr;
}

// The search window's "Buscar": no criteria, or a word most matters hold.
void busca(benchmark::State& state, db::Engine motor, const buscarReg::Criterios& cr)
{
    db::Connection& c = basePoblada(motor, int(state.range(0)));
    for (auto _ : state)
        state.counters["filas"] = buscarReg::busca(c, cr, 500 + 1).cuenta();
}

// Its floor: the query that answers (for a common word, the one over the newest matters).
void buscaCrudo(benchmark::State& state, db::Engine motor, const buscarReg::Criterios& cr)
{
    Crudo& crudo = basePobladaCruda(motor, int(state.range(0)));
    buscarReg::Consulta q = buscarReg::busqueda(cr, motor, 500 + 1);
    if (q.conTrigramas)
        q = buscarReg::entreLosRecientes(cr, buscarReg::kRecientesPrimero, 500 + 1);
    for (auto _ : state)
        state.counters["filas"] = crudo.ejecuta(q.texto, q.valores).cuantas;
}

buscarReg::Criterios palabraComun()
{
    buscarReg::Criterios cr;
    cr.textos[4] = {buscarReg::Operador::Contenga, QStringLiteral("solicitud")};
    return cr;
}

void buscaSinCriterios(benchmark::State& state, db::Engine motor)
{
    busca(state, motor, {});
}
void buscaSinCriteriosCrudo(benchmark::State& state, db::Engine motor)
{
    buscaCrudo(state, motor, {});
}
void buscaPalabraComun(benchmark::State& state, db::Engine motor)
{
    busca(state, motor, palabraComun());
}
void buscaPalabraComunCruda(benchmark::State& state, db::Engine motor)
{
    buscaCrudo(state, motor, palabraComun());
}

double megas(long long bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// A grid of every matter (what "Buscar" without criteria used to load),
// closed: how much of the process's memory is still taken afterwards.
void memoriaTrasCerrar(benchmark::State& state, db::Engine motor)
{
    db::Connection& c = basePoblada(motor, int(state.range(0)));
    const buscarReg::Consulta q = buscarReg::busqueda({}, motor, int(state.range(0)));
    for (auto _ : state) {
        const long long antes = residenteTrasDevolver();
        long long pico = 0;
        {
            ModeloDeFilas grid({{QStringLiteral("Folio"), QStringLiteral("Folio")}});
            grid.asigna(c.consulta(q.texto, q.valores));
            state.counters["filas"] = grid.rowCount();
            pico = memoria::residente();
        }
        const long long despues = residenteTrasDevolver();
        state.counters["antes_MB"] = megas(antes);
        state.counters["pico_MB"] = megas(pico);
        state.counters["despues_MB"] = megas(despues);
        state.counters["retenido_MB"] = megas(despues - antes);
    }
}

// Each program case and its floor on the same data, on each engine, as rows of the table.
const bool registrados = [] {
    using Cuerpo = void (*)(benchmark::State&, db::Engine);
    const struct {
        const char* nombre;
        Cuerpo programa;
        const char* nombrePiso;
        Cuerpo piso;
        int iteraciones;  // 0: as many as Google Benchmark wants
    } casos[] = {
        {"Imprimir 5 000 folios elegidos", &imprimeCincoMilFolios, "Su consulta con SQL crudo",
         &imprimeCincoMilFoliosCrudo, 0},
        {"Primera página del reporte por delegaciones de un año", &primeraPaginaDelegaciones,
         "Su consulta con SQL crudo por cursor, solo sus primeras 1 000 filas", &primeraPaginaDelegacionesCruda, 3},
        {"Buscar sin criterios", &buscaSinCriterios, "Su consulta con SQL crudo", &buscaSinCriteriosCrudo, 0},
        {"Buscar una palabra común", &buscaPalabraComun, "Su consulta con SQL crudo", &buscaPalabraComunCruda, 0},
        {"Memoria que queda tras cerrar la cuadrícula de todos", &memoriaTrasCerrar, nullptr, nullptr, 1},
    };
    const int total = banco::asuntosDelConjuntoGrande();
    const auto ajusta = [total](benchmark::internal::Benchmark* b, int iteraciones) {
        b->Arg(total)->Unit(benchmark::kMillisecond);
        if (iteraciones > 0)
            b->Iterations(iteraciones);
        else
            b->MinWarmUpTime(0.2);
    };
    for (const db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const QString donde =
            QStringLiteral(", %1, %2")
                .arg(motor == db::Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                     banco::asuntos(total));
        for (const auto& caso : casos) {
            const QString nombre = QString::fromUtf8(caso.nombre);
            const QString piso =
                caso.piso ? nombre + QStringLiteral(": ") + QString::fromUtf8(caso.nombrePiso) + donde : QString();
            ajusta(banco::caso(nombre + donde, piso, [=](benchmark::State& s) { caso.programa(s, motor); }),
                   caso.iteraciones);
            if (caso.piso)
                ajusta(banco::caso(piso, {}, [=](benchmark::State& s) { caso.piso(s, motor); }), caso.iteraciones);
        }
    }
    const QString donde = QStringLiteral(", SQLite, ") + banco::asuntos(total);
    ajusta(banco::caso(QStringLiteral("Seleccionar Todos de los asuntos de un funcionario") + donde, {},
                       &seleccionarTodos),
           5);
    ajusta(banco::caso(QStringLiteral("Lista de pendientes de todos los estados") + donde, {}, &listaDePendientes), 3);
    return true;
}();

}  // namespace
