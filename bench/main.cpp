#include "Tabla.h"
#include "platform/desktop/Reloj.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The report cases measure text with real fonts and the screens' cases
    // build their widgets, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    reloj::fijaZonaDelProceso();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    banco::Tabla tabla;
    benchmark::RunSpecifiedBenchmarks(&tabla);
    benchmark::Shutdown();
    return 0;
}
