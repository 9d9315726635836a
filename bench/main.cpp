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
    // A filtered run also measures the floors of the cases it chooses.
    const std::string opcion = "--benchmark_filter=";
    std::vector<std::string> ampliados;
    ampliados.reserve(size_t(argc));  // the arguments point into it
    std::vector<char*> argumentos(argv, argv + argc);
    for (char*& a : argumentos)
        if (std::string_view(a).starts_with(opcion))
            a = ampliados.emplace_back(opcion + banco::conSusPisos(a + opcion.size())).data();
    benchmark::Initialize(&argc, argumentos.data());
    banco::Tabla tabla;
    benchmark::RunSpecifiedBenchmarks(&tabla);
    benchmark::Shutdown();
    return 0;
}
