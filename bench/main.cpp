#include "Rondas.h"
#include "Tabla.h"
#include "platform/desktop/Reloj.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // The report cases measure text with real fonts and the screens' cases
    // build their widgets, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    reloj::fijaZonaDelProceso();
    QApplication app(argc, argv);
    // The repetitions are our rounds: Google Benchmark would repeat a case
    // back to back, away from its floor.
    const std::string_view repeticiones = "--benchmark_repetitions=";
    int rondas = 3;
    bool lista = false;
    std::vector<char*> argumentos;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a.starts_with(repeticiones)) {
            rondas = std::max(1, std::stoi(std::string(a.substr(repeticiones.size()))));
            continue;
        }
        lista = lista || a.starts_with("--benchmark_list_tests");
        argumentos.push_back(argv[i]);
    }
    int cuantos = int(argumentos.size());
    benchmark::Initialize(&cuantos, argumentos.data());
    banco::Tabla tabla;
    if (lista)
        benchmark::RunSpecifiedBenchmarks(&tabla);
    else
        banco::corre(tabla, benchmark::GetBenchmarkFilter(), rondas);
    benchmark::Shutdown();
    return 0;
}
