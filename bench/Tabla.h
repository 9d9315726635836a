#pragma once
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The benchmark's cases and the one table a run prints at its end.
namespace banco {

// The quick check (TRAMIQ_BANCO_RAPIDO set): one data set of 100 000 matters
// and shorter cases; otherwise the full run.
bool rapido();

// The matters of the large data set, which the clerk's heavy actions and the
// freezes run on: 1 000 000, or the quick run's 100 000.
int asuntosDelConjuntoGrande();

// What the quick run leaves out or shortens, one line each; empty in the full run.
QStringList omitidoEnLaRapida();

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

// Also shows beneath the case `titulo` the registered case `piso`: one more
// floor, run and compared with the case as the first.
void piso(const QString& titulo, const QString& piso);

// Also shows beneath the case `titulo` the registered case `referencia`: an
// outside measure of comparable work that the case is compared with but not
// expected to reach.
void referencia(const QString& titulo, const QString& referencia);

// Also shows beneath the case `titulo` the registered case `parte`: one step
// of the case's own work, with the share of the case's time it takes.
void parte(const QString& titulo, const QString& parte);

// The case runs in the first round only: a check that takes minutes.
void unaRonda(const QString& titulo);

// How a case beneath another is read.
enum class Vinculo { Piso, Referencia, Parte };

struct Registro {
    QString titulo;
    std::vector<std::pair<Vinculo, QString>> debajo;
    bool unaRonda = false;
};

// Every case registered, in the order of registration.
const std::vector<Registro>& registrados();

// Writes a line per finished case to the error stream while the run goes, and
// at the end (imprime) one table: each case with the cases beneath it, each
// row the median of its rounds and their spread, the ratio of each round's
// pair, the machine's load and the mean time PostgreSQL waited for each flush
// of its log during the case (TRAMIQ_PG_HOST's cluster, with track_wal_io_timing).
class Tabla : public benchmark::BenchmarkReporter {
public:
    Tabla();
    ~Tabla() override;
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override {}

    // The rounds the run makes, for the table's heading.
    void rondas(int cuantas);
    // The last measures of the case and of one beneath it, taken one after
    // the other, as a pair.
    void empareja(const QString& caso, const QString& debajo);
    void imprime();

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace banco
