#include "Tabla.h"
#include "platform/desktop/Reloj.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The report case measures text with real fonts, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    reloj::fijaZonaDelProceso();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    banco::Tabla tabla;
    benchmark::RunSpecifiedBenchmarks(&tabla);
    benchmark::Shutdown();
    return 0;
}
