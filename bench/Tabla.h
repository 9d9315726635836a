#pragma once
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

// The benchmark's cases and the one table a run prints at its end.
namespace banco {

// The quick check (TRAMIQ_BANCO_RAPIDO set): one data set of 100 000 matters
// and shorter cases; otherwise the full run.
bool rapido();

// "100 000 asuntos".
QString asuntos(int cuantos);

// Registers a case under its title, the table's row. `piso` is the title of
// the case it is measured against (the same work with nothing of the program
// in between, or an outside measure such as pgbench), registered as a case of
// its own with an empty `piso`. A case that sets items processed is read as a
// rate (more is better), any other as the time of one iteration (less is better).
//
//   banco::caso("Búsqueda por texto, SQLite, 100 000 asuntos", "Su consulta cruda, SQLite, 100 000 asuntos", ...)
benchmark::internal::Benchmark* caso(const QString& titulo, const QString& piso,
                                     std::function<void(benchmark::State&)> cuerpo);

// Google Benchmark's filter (a regular expression on the cases' names) widened
// so that every case it chooses also brings its floor: "Capturas" runs the
// captures and what they are measured against. A negative filter ("-…") is
// given back as it is.
std::string conSusPisos(const std::string& filtro);

// Writes a line per finished case to the error stream while the run goes, and
// at the end one table: each case with its floor beneath it, the ratio, the
// machine's load when each ended and the mean time PostgreSQL waited for each
// flush of its log during it (TRAMIQ_PG_HOST's cluster, with track_wal_io_timing).
class Tabla : public benchmark::BenchmarkReporter {
public:
    Tabla();
    ~Tabla() override;
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace banco
